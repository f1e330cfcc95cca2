#include "ui/content/content_switches.h"

#include "core/app/action_ids.h"
#include "core/app/general_settings.h"
#include "core/app/settings_keys.h"
#include "core/content/download_flags.h"
#include "ui/base/action_registry.h"
#include "ui/base/applied_settings.h"
#include "ui/base/page_list.h"
#include "ui/engine/web_control.h"
#include "ui/pages/page.h"

namespace pelto::ui {

namespace {

struct Switch {
    std::string_view action;
    bool core::GeneralSettings::*field;
    std::string_view key;
};

// In the order of the Tools menu.
constexpr Switch kSwitches[] = {
    {core::act::actAllowPictures, &core::GeneralSettings::ShowPictures, core::key::ShowPictures},
    {core::act::actAllowFlash, &core::GeneralSettings::AllowFlash, core::key::AllowFlash},
    {core::act::actAllowSounds, &core::GeneralSettings::PlaySounds, core::key::PlaySounds},
    {core::act::actAllowVideos, &core::GeneralSettings::PlayVideos, core::key::PlayVideos},
    {core::act::actEnableActiveX, &core::GeneralSettings::EnableActiveX, core::key::EnableActiveX},
    {core::act::actEnableScripts, &core::GeneralSettings::EnableScripts, core::key::EnableScripts},
    {core::act::actEnableJavaApplets, &core::GeneralSettings::EnableJavaApplets, core::key::EnableJavaApplets},
};

}  // namespace

ContentSwitches::ContentSwitches(PageList& pages, Services services)
    : m_pages(pages)
    , m_services(std::move(services))
{
}

void ContentSwitches::attach(ActionRegistry& actions)
{
    m_actions = &actions;
    for (const Switch& each : kSwitches) {
        QAction* action = actions.action(each.action);
        action->setCheckable(true);
        if (m_services.settings)
            action->setChecked(m_services.settings->settings().*each.field);
        actions.onTriggered(each.action, [this, action, each] { switchToggled(each.field, each.key, action->isChecked()); });
    }
}

void ContentSwitches::switchToggled(bool core::GeneralSettings::*field, std::string_view key, bool on)
{
    if (m_services.settings)
        m_services.settings->setSwitch(field, on);
    if (m_services.writeSwitch)
        m_services.writeSwitch(key, on);
    if (field == &core::GeneralSettings::AllowFlash) {
        if (on)
            StopFlashFilter();
        else
            StartFlashFilter();
        return;
    }
    if (m_services.settings)
        pushFlags(m_services.settings->settings(), false);
}

void ContentSwitches::apply(const core::GeneralSettings& settings)
{
    if (m_actions) {
        for (const Switch& each : kSwitches)
            m_actions->action(each.action)->setChecked(settings.*each.field);
    }
    m_rules.flashFilter = !settings.AllowFlash;
    pushFlags(settings, settings.contentChanged);
    for (TfrmPage* page : m_pages.pages())
        page->WB()->setFormsAutoComplete(settings.WebPageAutoComplete);
}

void ContentSwitches::pushFlags(const core::GeneralSettings& settings, bool reload)
{
    m_downloadFlags = core::DownloadFlagsFor(settings);
    m_rules.blockImages = (m_downloadFlags & core::kDownloadImages) == 0;
    m_rules.blockMedia = (m_downloadFlags & core::kDownloadVideos) == 0;
    pushRules();
    for (TfrmPage* page : m_pages.pages()) {
        WebControl* control = page->WB();
        control->setDownloadOptions(m_downloadFlags);
        if (reload && !control->LocationURL().isEmpty())
            control->Refresh();
    }
}

void ContentSwitches::StartFlashFilter()
{
    m_rules.flashFilter = true;
    pushRules();
}

bool ContentSwitches::StopFlashFilter()
{
    const bool wasOn = m_rules.flashFilter;
    m_rules.flashFilter = false;
    pushRules();
    return wasOn;
}

void ContentSwitches::setOffline(bool offline)
{
    m_rules.offline = offline;
    pushRules();
}

void ContentSwitches::setProxyUnusable(bool unusable)
{
    m_rules.proxyUnusable = unusable;
    pushRules();
}

void ContentSwitches::pushRules()
{
    if (m_services.setRequestRules)
        m_services.setRequestRules(m_rules);
}

}  // namespace pelto::ui

// The options dialog's commands and what the main window takes over after OK and Apply.
#include "ui/app/main_window.h"

#include "core/app/action_ids.h"
#include "core/app/product.h"
#include "core/app/settings_keys.h"
#include "core/app/settings_table.h"
#include "platform/default_browser.h"
#include "platform/settings_file.h"
#include "ui/base/action_registry.h"
#include "ui/collections/groups_controller.h"
#include "ui/collections/home_pages_controller.h"
#include "ui/collections/recent_pages_controller.h"
#include "ui/base/questions.h"
#include "ui/content/connection.h"
#include "ui/content/popup_blocker.h"
#include "ui/privacy/privacy_cleaner.h"
#include "ui/dialogs/minor_dialogs.h"
#include "ui/favorites/favorites_controller.h"
#include "ui/navigation/address_bar.h"
#include "ui/options/options_dialog.h"
#include "ui/engine/web_control.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/search/web_search.h"
#include "ui/sidebar/side_bar.h"

#include <QCoreApplication>

namespace pelto::ui {

void TfrmPeltoBrowser::buildOptions()
{
    m_actions->onTriggered(core::act::actPBrowserOptions, [this] { showOptions(core::kHomePageCategory); });
    m_actions->onTriggered(core::act::actCustomizeTrayIcon, [this] { showOptions(core::kTrayIconCategory); });
    // This desktop has no system-wide Internet Options: the connection settings are ours.
    m_actions->onTriggered(core::act::actInternetOptions, [this] { showOptions(core::kProxyCategory); });
    m_actions->onTriggered(core::act::actSearchOptions, [this] { showOptions(core::kSearchCategory); });
}

void TfrmPeltoBrowser::showOptions(int category)
{
    core::SettingsStore& store = m_context.settings->store();
    auto associations = std::make_unique<platform::XdgDefaultBrowser>(
        platform::XdgDefaultBrowser::forUser(*m_context.keyStore, QCoreApplication::applicationFilePath()));
    TfrmOptions::Services services;
    services.store = &store;
    services.keys = m_context.keyStore;
    services.associations = associations.get();
    services.defaults.kpSound = m_context.programFolder.toStdString() + std::string(core::kBlockedPopupSoundFile);
    services.defaults.searchEncode = WebSearch::defaultSearchEncoding();
    services.dataFolder = m_context.dataFolder;
    services.currentAddress = [this] {
        TfrmPage* page = m_pages->activePage();
        return page && page->WB() && page->WB()->hasDocument() ? page->WB()->LocationURL() : QString();
    };
    services.applySettings = [this] {
        ApplySettings();
        m_sideBar->hideSplitterChanged();
        m_search->readSearchSettings();
        m_groups->RefreshGroupMenus();
        m_favorites->LoadFavorites();
    };
    services.flush = [this] { return m_context.settings->FlushSettings(); };
    services.applyAfterFlush = [this] {
        LoadButtonSet();
        m_connection->BuildProxyMenu();
        m_connection->ApplyProxy();
        m_home->RefreshHomeMenu();
        m_recent->RefreshRecentMenu(m_settings.settings().EnableRecentPages, false);
    };
    services.askYesNo = [this](const ShownMessage& message) { return askYesNo(message); };
    services.inform = [this](const ShownMessage& message) { ShowInformation(this, message); };
    services.playSound = [this](const QString& file) { m_popupBlocker->trySound(file); };
    services.clearRecords = [this](std::vector<core::PrivacyRecord> records, std::function<void()> done) {
        m_privacy->clearRecords(std::move(records), [done](const std::vector<core::PrivacyRecord>&) { done(); });
    };
    // The menus follow a list's file at once, so that nothing writes the old list back.
    services.listChanged = [this](const QString& file) {
        if (file == QLatin1String("homepages.dat"))
            m_home->RefreshHomeMenu();
        else if (file == QLatin1String("recents.dat"))
            m_recent->RefreshRecentMenu(m_settings.settings().EnableRecentPages, false);
        else
            m_connection->BuildProxyMenu();
    };
    services.place = [&store](QDialog* dialog) {
        CentreOnScreenAt(dialog, QPoint(core::ReadNumberIfStored(store, core::key::Left),
                                        core::ReadNumberIfStored(store, core::key::Top)));
    };
    TfrmOptions dialog(std::move(services), this);
    dialog.setCategory(category);
    dialog.exec();
    m_addressBarControl->reloadTypedAddresses();
}

}  // namespace pelto::ui

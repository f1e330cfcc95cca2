#include "ui/custom/band_host.h"

#include "core/app/action_ids.h"
#include "core/app/settings_table.h"
#include "core/custom/toolbar_layout.h"
#include "ui/base/action_registry.h"
#include "ui/custom/toolbar_docks.h"

#include <QAction>
#include <QWidget>

namespace pelto::ui {

namespace {

struct BandBar {
    int tag;
    std::string_view action;
    core::SwitchKey key;
    const char* objectName;
};

const BandBar kBandBars[] = {
    {core::bar::RoboForm, core::act::actRoboFormBar, core::key::RoboFormBar, "tbtRoboForm"},
    {core::bar::Google, core::act::actGoogle, core::key::GoogleBar, "tbtGoogle"},
    {core::bar::Yahoo, core::act::actYahoo, core::key::YahooBar, "tbtYahoo"},
};

}  // namespace

BandHost::BandHost(BandClasses classes, ToolbarDocks& docks, ActionRegistry& actions, core::SettingsStore& store,
                   std::function<WebControl*()> activeControl, QObject* parent)
    : QObject(parent)
    , m_classes(std::move(classes))
    , m_docks(docks)
    , m_actions(actions)
    , m_store(store)
    , m_activeControl(std::move(activeControl))
{
    connect(&docks, &ToolbarDocks::barDockChanged, this, [this](int tag) {
        if (m_bands.count(tag))
            rebind(tag);
    });
}

BandHost::~BandHost() = default;

void BandHost::startUp()
{
    for (const BandBar& bar : kBandBars) {
        QAction* command = m_actions.action(bar.action);
        std::unique_ptr<ToolbarBand> band = m_classes ? m_classes(bar.tag) : nullptr;
        if (!band) {
            // Not installed here: no bar, no command; the stored key stays as it is.
            command->setVisible(false);
            continue;
        }
        QWidget* face = band->widget();
        face->setObjectName(QString::fromLatin1(bar.objectName));
        const bool shown = core::ReadSwitch(m_store, bar.key);
        face->setVisible(shown);
        command->setChecked(shown);
        m_docks.addBar(bar.tag, face, true);
        connect(command, &QAction::triggered, this, [this, bar, face](bool checked) {
            face->setVisible(checked);
            m_store.WriteSetting(bar.key.name(), core::BoolToYesNo(checked));
            if (checked)
                rebind(bar.tag);
        });
        connect(&m_docks, &ToolbarDocks::barShownChanged, command, [command, tag = bar.tag](int changed, bool shown) {
            if (changed == tag)
                command->setChecked(shown);
        });
        m_bands.emplace(bar.tag, std::move(band));
    }
}

void BandHost::rebindAll()
{
    for (const auto& [tag, band] : m_bands)
        rebind(tag);
}

void BandHost::rebind(int tag)
{
    const auto it = m_bands.find(tag);
    if (it == m_bands.end() || !m_docks.isShown(tag))
        return;
    it->second->bind(m_activeControl());
}

void BandHost::unloadAll()
{
    for (const auto& [tag, band] : m_bands)
        band->unload();
}

}  // namespace pelto::ui

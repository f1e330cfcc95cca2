#include "ui/custom/toolbar_commands.h"

#include "core/app/action_ids.h"
#include "core/app/menu_layout.h"
#include "core/app/settings_table.h"
#include "core/custom/toolbar_layout.h"
#include "ui/base/action_registry.h"
#include "ui/custom/toolbar_docks.h"

#include <QAction>
#include <QMenu>

namespace pelto::ui {

namespace {

// The bars the show/hide commands of this class serve, with their keys.
struct BarCommand {
    int tag;
    std::string_view action;
    core::SwitchKey key;
};

const BarCommand kBarCommands[] = {
    {core::bar::Buttons, core::act::actStandardButtons, core::key::ButtonsBar},
    {core::bar::Address, core::act::actAddressBar, core::key::AddressBar},
    {core::bar::Links, core::act::actLinksBar, core::key::Linksbar},
    {core::bar::Tabs, core::act::actTabsBar, core::key::TabsBar},
    {core::bar::Status, core::act::actStatusBar, core::key::StatusBar},
};

}  // namespace

ToolbarCommands::ToolbarCommands(ActionRegistry& actions, ToolbarDocks& docks, core::SettingsStore& store,
                                 QObject* parent)
    : QObject(parent)
    , m_actions(actions)
    , m_docks(docks)
    , m_store(store)
{
    for (const BarCommand& command : kBarCommands) {
        QAction* action = actions.action(command.action);
        connect(action, &QAction::triggered, this, [this, command](bool checked) {
            if (DockedBar* bar = m_docks.bar(command.tag))
                bar->content()->setVisible(checked);
            m_store.WriteSetting(command.key.name(), core::BoolToYesNo(checked));
        });
    }
    connect(actions.action(core::act::actLockToolbars), &QAction::triggered, this, [this](bool checked) {
        m_store.WriteSetting(core::key::LockToolbars, core::BoolToYesNo(checked));
        m_docks.setLocked(checked);
    });
    connect(&docks, &ToolbarDocks::barShownChanged, this, &ToolbarCommands::syncChecks);

    m_barMenu = new QMenu(docks.dock(core::DockSide::Top));
    const core::MenuDefinition& layout = core::BarMenuLayout();
    m_barMenu->setObjectName(QString::fromUtf8(layout.objectName));
    for (const core::MenuItem& item : layout.items) {
        if (item.kind == core::MenuItemKind::Separator)
            m_barMenu->addSeparator();
        else if (item.kind == core::MenuItemKind::Action)
            m_barMenu->addAction(actions.action(item.action));
        else if (item.kind == core::MenuItemKind::Submenu) {
            // A submenu the menu bar has already: the bar menu shows the same one.
            const QString name = QString::fromUtf8(item.submenu->objectName);
            if (auto* submenu = docks.dock(core::DockSide::Top)->window()->findChild<QMenu*>(name))
                m_barMenu->addMenu(submenu);
        }
    }
    docks.setBarMenu(m_barMenu);
}

void ToolbarCommands::applyStartSettings()
{
    for (const BarCommand& command : kBarCommands) {
        const bool shown = core::ReadSwitch(m_store, command.key);
        if (DockedBar* bar = m_docks.bar(command.tag))
            bar->content()->setVisible(shown);
        m_actions.action(command.action)->setChecked(shown);
    }
}

void ToolbarCommands::applyLock()
{
    const bool locked = core::ReadSwitch(m_store, core::key::LockToolbars);
    m_docks.setLocked(locked);
    m_actions.action(core::act::actLockToolbars)->setChecked(locked);
}

void ToolbarCommands::syncChecks(int tag, bool shown)
{
    for (const BarCommand& command : kBarCommands) {
        if (command.tag == tag)
            m_actions.action(command.action)->setChecked(shown);
    }
}

}  // namespace pelto::ui

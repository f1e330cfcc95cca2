#pragma once

#include <QObject>

#include <functional>

class QMenu;

namespace pelto::core {
class SettingsStore;
}

namespace pelto::ui {

class ActionRegistry;
class ToolbarDocks;

// The commands that show and hide the bars ("Standard Buttons", "Address Bar", "Links Bar",
// "Window Tabs", "Status Bar"), "Lock the Toolbars", and the bar menu that a right click on a
// dock or bar opens. Each show/hide command writes its bar's key; its check mark follows the
// bar, however the bar was shown or hidden.
class ToolbarCommands : public QObject {
    Q_OBJECT
public:
    ToolbarCommands(ActionRegistry& actions, ToolbarDocks& docks, core::SettingsStore& store, QObject* parent = nullptr);

    // Shows the bars whose keys say so (the menu bar and the window-control bar always show).
    void applyStartSettings();
    // Locks the docks when LockToolbars says so.
    void applyLock();
    QMenu* barMenu() const { return m_barMenu; }

private:
    void syncChecks(int tag, bool shown);

    ActionRegistry& m_actions;
    ToolbarDocks& m_docks;
    core::SettingsStore& m_store;
    QMenu* m_barMenu = nullptr;
};

}  // namespace pelto::ui

#pragma once

#include "core/system/tray_rules.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

class QMainWindow;
class QMenu;

namespace pelto::ui {

class ActionRegistry;

// The program's icon in the desktop's notification area and its hiding there: what the window's
// close and minimise buttons do, the icon's clicks and menu, and the way back.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    struct Host {
        QMainWindow* window = nullptr;
        // The tray switches as the settings and the desktop give them now.
        std::function<core::TraySwitches()> switches;
        // The program is hidden in the tray, and the way to say so.
        std::function<bool()> inTray;
        std::function<void(bool)> setInTray;
        // Run on the way into the tray (the tab bar stops laying out) and back out of it (the tab
        // bar lays out again, the bands follow the active page again).
        std::function<void()> hidden;
        std::function<void()> restored;
    };

    TrayIcon(Host host, ActionRegistry& actions, QObject* parent = nullptr);

    // Shows or hides the icon as the switches say; run whenever the settings change.
    void applySettings();
    // What the window's close or minimise button does: true when it hid the program in the tray,
    // false when the button should act as usual.
    bool windowButton(core::WindowButton button);
    // Hides the program to the tray, and shows it again.
    void HideToTray();
    void RestoreFromTray();
    // The close procedure's end: no menu, hidden, disabled.
    void closeDown();

    QSystemTrayIcon& icon() { return m_icon; }
    QMenu* menu() const { return m_menu; }
    // What a click, a double click or "Show / Hide" does.
    void trayInput(core::TrayInput input);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggle();

    Host m_host;
    QSystemTrayIcon m_icon;
    QMenu* m_menu = nullptr;
};

}  // namespace pelto::ui

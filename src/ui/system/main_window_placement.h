#pragma once

#include <QObject>

#include <functional>

class QMainWindow;

namespace pelto::core {
class SettingsStore;
}

namespace pelto::ui {

// Where the main window stands: its first placement from the stored bounds on the monitor
// nearest to them, the bounds and maximised state it stores as they change, and its way back
// from the minimised state into the state it had before.
class MainWindowPlacement : public QObject {
    Q_OBJECT
public:
    // exiting tells when the window's state changes no longer count (the close has begun).
    MainWindowPlacement(QMainWindow& window, core::SettingsStore& store, std::function<bool()> exiting);

    // Places the window from "Left", "Top", "Height" and "Width" (recording the defaults of the
    // primary screen when they are missing) and maximises it when "Maximized" says so.
    void place();
    // Brings a minimised window back, maximised when it was maximised before.
    void bringBack();
    // Records the state the window ends in and its bounds; run by the close.
    void saveAtClose();
    // While held() is true the window's bounds and state are a display mode's, not the user's:
    // nothing is recorded, and the close keeps what was recorded before.
    void setHeld(std::function<bool()> held) { m_held = std::move(held); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Stores the bounds the window has, or returns to when maximised, unless it is minimised or
    // full screen.
    void saveBounds(Qt::WindowStates state);

    QMainWindow& m_window;
    core::SettingsStore& m_store;
    std::function<bool()> m_exiting;
    std::function<bool()> m_held;
    bool m_maximizedBeforeMinimize = false;
};

}  // namespace pelto::ui

#pragma once

#include "core/system/tray_rules.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>
#include <string_view>

class QMainWindow;
class QWidget;

namespace pelto::ui {

class ActionRegistry;

// Full Screen and Full Desktop: the main window without its frame over the whole monitor or its
// work area, one mode at a time, with the top and bottom bars sliding out of view when the
// settings ask for it. The modes are set by the window's bounds, not by the toolkit's full-screen
// state, which needs a window manager's help and hides the desktop's panels in both modes.
class DisplayModes : public QObject {
    Q_OBJECT
public:
    struct Host {
        QMainWindow* window = nullptr;
        // The stored window position ("Left", "Top"): the mode takes the monitor nearest to it.
        std::function<QPoint()> storedPosition;
        // Writes FullScreen or FullDesktop.
        std::function<void(std::string_view key, bool on)> writeSwitch;
        // AutoHideTop and AutoHideBottom.
        std::function<bool()> autoHideTop;
        std::function<bool()> autoHideBottom;
        // The bars of the top and bottom panels that are shown now.
        std::function<QList<QWidget*>()> topBars;
        std::function<QList<QWidget*>()> bottomBars;
        // Whether a drop-down list of the address or search box is open.
        std::function<bool()> dropDownOpen;
        // Whether the active page shows a PDF.
        std::function<bool()> pageShowsPdf;
    };

    DisplayModes(Host host, ActionRegistry& actions, QObject* parent = nullptr);

    // DisplayModeActive: Full Screen or Full Desktop is on.
    bool active() const { return m_mode != core::DisplayMode::None; }
    core::DisplayMode mode() const { return m_mode; }
    // Re-enters the mode stored at the last run; run once the window shows at start.
    void enterStoredMode(bool fullScreen, bool fullDesktop);
    // Slides the floating bars as the mouse, in the window's coordinates, comes near the edges.
    void panelsFollowMouse(QPoint position);

private:
    void commandToggled(core::DisplayMode mode, bool checked);
    void enter(core::DisplayMode mode);
    void leave(core::DisplayMode mode);
    void detachPanels();
    void attachPanels();
    void showBars(const QList<QPointer<QWidget>>& bars, bool shown);

    Host m_host;
    ActionRegistry& m_actions;
    core::DisplayMode m_mode = core::DisplayMode::None;
    Qt::WindowStates m_stateBefore;
    QRect m_normalBefore;
    QList<QPointer<QWidget>> m_topBars;  // floating while not empty
    QList<QPointer<QWidget>> m_bottomBars;
    bool m_topShown = true;
    bool m_bottomShown = true;
    bool m_switching = false;
};

}  // namespace pelto::ui

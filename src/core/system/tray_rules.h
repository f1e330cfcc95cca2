#pragma once

#include "core/app/window_placement.h"

namespace pelto::core {

// The tray switches as the settings and the desktop give them.
struct TraySwitches {
    bool enableTrayIcon = true;   // EnableTrayIcon
    bool minimizeToTray = false;  // MinimizeToTray
    bool closeToTray = true;      // CloseToTray
    bool showInTaskBar = true;    // ShowInTaskBar
    // The desktop has a notification area to show the icon in. Without one the program behaves
    // as if the tray icon were off: nothing could bring a hidden window back.
    bool trayAvailable = true;
};

// The window's close and minimise buttons.
enum class WindowButton { Close, Minimize };

// What a close or minimise button does: hide to the tray, or close / minimise as usual.
enum class WindowButtonOutcome { HideToTray, Default };

// Close hides to the tray when the tray icon is on and CloseToTray; minimise hides when the tray
// icon is on and either MinimizeToTray or the program has no taskbar button.
WindowButtonOutcome DecideWindowButton(WindowButton button, const TraySwitches& switches);

// Whether the tray icon shows: when it is on (and the desktop has a tray), or while the program
// is hidden in the tray.
bool TrayIconShown(const TraySwitches& switches, bool inTray);

// The ways the user reaches the tray icon.
enum class TrayInput { Click, DoubleClick, ShowHideCommand };

// What the icon does: nothing, toggle between the tray and the window, or bring the program to
// the front.
enum class TrayOutcome { Nothing, Toggle, BringToFront };

// With a taskbar button a click toggles and a double click does nothing; without one a click
// brings the program to the front and a double click toggles. "Show / Hide" always toggles.
TrayOutcome DecideTrayInput(TrayInput input, bool showInTaskBar);

// Full Screen covers the whole monitor, Full Desktop its work area.
enum class DisplayMode { None, FullScreen, FullDesktop };

// The bounds of the main window in a display mode: the area widened by a pixel on the left and
// right, two above and one below, so that no edge of the window shows.
Rect DisplayModeBounds(DisplayMode mode, const Rect& monitor, const Rect& workArea);

}  // namespace pelto::core

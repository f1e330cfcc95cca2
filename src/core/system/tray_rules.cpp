#include "core/system/tray_rules.h"

namespace pelto::core {

namespace {

bool trayUsable(const TraySwitches& switches)
{
    return switches.enableTrayIcon && switches.trayAvailable;
}

}  // namespace

WindowButtonOutcome DecideWindowButton(WindowButton button, const TraySwitches& switches)
{
    if (!trayUsable(switches))
        return WindowButtonOutcome::Default;
    const bool hide = button == WindowButton::Close ? switches.closeToTray
                                                    : (switches.minimizeToTray || !switches.showInTaskBar);
    return hide ? WindowButtonOutcome::HideToTray : WindowButtonOutcome::Default;
}

bool TrayIconShown(const TraySwitches& switches, bool inTray)
{
    return trayUsable(switches) || inTray;
}

TrayOutcome DecideTrayInput(TrayInput input, bool showInTaskBar)
{
    switch (input) {
    case TrayInput::Click:
        return showInTaskBar ? TrayOutcome::Toggle : TrayOutcome::BringToFront;
    case TrayInput::DoubleClick:
        return showInTaskBar ? TrayOutcome::Nothing : TrayOutcome::Toggle;
    case TrayInput::ShowHideCommand:
        return TrayOutcome::Toggle;
    }
    return TrayOutcome::Nothing;
}

Rect DisplayModeBounds(DisplayMode mode, const Rect& monitor, const Rect& workArea)
{
    if (mode == DisplayMode::None)
        return monitor;
    const Rect& area = mode == DisplayMode::FullScreen ? monitor : workArea;
    return {area.left - 1, area.top - 2, area.width + 2, area.height + 3};
}

}  // namespace pelto::core

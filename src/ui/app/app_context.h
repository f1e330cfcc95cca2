#pragma once

#include "ui/custom/band_host.h"

#include <QString>

class QDialog;
class QWidget;

#include <functional>
#include <string>
#include <vector>

namespace pelto::core {
class PendingOpens;
}
namespace pelto::platform {
class HandOverServer;
class KeyStore;
class SettingsFile;
}  // namespace pelto::platform
namespace pelto::ui {
class BrowsingData;
class WebControlFactory;
}

namespace pelto::ui {

// What the start sequence hands the main window: the process-wide values it created.
struct AppContext {
    platform::SettingsFile* settings = nullptr;
    platform::KeyStore* keyStore = nullptr;
    platform::HandOverServer* instanceServer = nullptr;  // null when another user's socket blocked us
    core::PendingOpens* pendingOpens = nullptr;
    WebControlFactory* webControls = nullptr;  // makes the pages' web controls
    BrowsingData* browsingData = nullptr;      // what the engine keeps of the browsing; may be null
    QString programFolder;  // with a trailing slash
    QString dataFolder;     // with a trailing slash
    std::vector<std::string> commandLineTexts;  // what the command line opens, one page each
    // The pages draw through OpenGL (the web engine's views): the window is made ready for them
    // before it first shows.
    bool texturePages = false;
    bool showInTaskBar = true;
    // The default of `LangFile` for this system (English until start-up chooses).
    std::string languageFile = "eng.lng";
    // The splash shown while the program starts, or null; the main window lets it go once it
    // has initialised.
    QWidget* splash = nullptr;
    // Shows a dialog the start brings up (the tips, the donation appeal) and waits for it.
    // Unset: the dialog runs modally.
    std::function<void(QDialog&)> runStartDialog;
    // The outside toolbar bands installed on this system (none when unset).
    BandClasses bandClasses;
    // Whether the desktop has a notification area for the tray icon; empty: ask the desktop.
    std::function<bool()> trayAvailable;
};

}  // namespace pelto::ui

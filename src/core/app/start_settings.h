#pragma once

#include <string>
#include <string_view>

#include "core/app/settings_store.h"

namespace pelto::core {

// What the start sequence takes from the settings before the main window exists.
struct StartSettings {
  // The program has a taskbar button. At start only "no" takes it away: a hand-written "Yes"
  // keeps the button, although the switch the options and the tray read is off for it.
  bool showInTaskBar = true;
  // The interface language file.
  std::string languageFile;
  // The folder the last download went to.
  std::string lastDownloadFolder;
};

// Reads ShowInTaskBar, LangFile (with defaultLanguageFile, derived from the
// system language), CheckDefault, ShowSplash and LastDownloadFolder in this
// order, so that a fresh file records them in it.
StartSettings ReadStartSettings(SettingsStore& store, std::string_view defaultLanguageFile);

}  // namespace pelto::core

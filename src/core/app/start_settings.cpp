#include "core/app/start_settings.h"

#include "core/app/settings_table.h"

namespace pelto::core {

StartSettings ReadStartSettings(SettingsStore& store, std::string_view defaultLanguageFile) {
  StartSettings start;
  start.showInTaskBar = ReadSetting(store, key::ShowInTaskBar) != "no";
  start.languageFile = ReadSetting(store, key::LangFile, defaultLanguageFile);
  // Nothing acts on these yet; they are recorded at their place in the file.
  ReadSwitch(store, key::CheckDefault);
  ReadSwitch(store, key::ShowSplash);
  start.lastDownloadFolder = ReadSetting(store, key::LastDownloadFolder);
  return start;
}

}  // namespace pelto::core

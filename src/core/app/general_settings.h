#pragma once

#include <string>

#include "core/app/settings_table.h"

namespace pelto::core {

// The general settings that the main window holds, one field per key and
// named as the key: a switch as bool (on only for "yes"), a number as int, a
// text as string. A default-constructed value holds the settings table's
// defaults (KPSound, which depends on the program folder, is empty).
struct GeneralSettings {
  bool ConfirmCloseAll = SwitchDefault(key::ConfirmCloseAll);
  bool ConfirmCloseExcept = SwitchDefault(key::ConfirmCloseExcept);
  bool OButton1 = SwitchDefault(key::OButton1);
  bool EnableBFGestures = SwitchDefault(key::EnableBFGestures);
  bool EnableMOpen = SwitchDefault(key::EnableMOpen);
  bool sMOpenBackG = SwitchDefault(key::sMOpenBackG);
  bool StartsWithHomePage = SwitchDefault(key::StartsWithHomePage);
  bool StartsWithExtraHomePage = SwitchDefault(key::StartsWithExtraHomePage);
  int StartupMode = NumberDefault(key::StartupMode);
  bool StopAutoPopup = SwitchDefault(key::StopAutoPopup);
  int DefaultNewPage = NumberDefault(key::DefaultNewPage);
  int ActionWhenExit = NumberDefault(key::ActionWhenExit);
  bool NewFavorite = SwitchDefault(key::NewFavorite);
  bool NewHistory = SwitchDefault(key::NewHistory);
  bool NewAddress = SwitchDefault(key::NewAddress);
  bool NewSearch = SwitchDefault(key::NewSearch);
  bool PopupForeground = SwitchDefault(key::PopupForeground);
  bool MClickClose = SwitchDefault(key::MClickClose);
  bool LDbClickClose = SwitchDefault(key::LDbClickClose);
  bool EnableRecentPages = SwitchDefault(key::EnableRecentPages);

  bool WebPageAutoComplete = SwitchDefault(key::WebPageAutoComplete);
  bool ShowPictures = SwitchDefault(key::ShowPictures);
  bool AllowFlash = SwitchDefault(key::AllowFlash);
  bool PlayVideos = SwitchDefault(key::PlayVideos);
  bool PlaySounds = SwitchDefault(key::PlaySounds);
  bool EnableActiveX = SwitchDefault(key::EnableActiveX);
  bool EnableScripts = SwitchDefault(key::EnableScripts);
  bool EnableJavaApplets = SwitchDefault(key::EnableJavaApplets);

  bool EnableTrayIcon = SwitchDefault(key::EnableTrayIcon);
  bool MinimizeToTray = SwitchDefault(key::MinimizeToTray);
  bool CloseToTray = SwitchDefault(key::CloseToTray);
  std::string EMailClient{DefaultText(key::EMailClient)};
  bool ProgramEMailClient = SwitchDefault(key::ProgramEMailClient);
  bool AlwaysClearWhenExit = SwitchDefault(key::AlwaysClearWhenExit);
  bool ClearAddress = SwitchDefault(key::ClearAddress);
  bool ClearRecent = SwitchDefault(key::ClearRecent);
  bool ClearPasswords = SwitchDefault(key::ClearPasswords);
  bool ClearCoockies = SwitchDefault(key::ClearCoockies);
  bool ClearHistory = SwitchDefault(key::ClearHistory);
  bool ClearTemp = SwitchDefault(key::ClearTemp);
  bool ClearSearchKeywords = SwitchDefault(key::ClearSearchKeywords);
  bool OpenMax = SwitchDefault(key::OpenMax);
  bool HideSplitter = SwitchDefault(key::HideSplitter);
  std::string KPSound;
  bool ShowInTaskBar = SwitchDefault(key::ShowInTaskBar);
  bool KPPlaySound = SwitchDefault(key::KPPlaySound);
  bool SortFA = SwitchDefault(key::SortFA);
  bool EnableOpenIdvGroup = SwitchDefault(key::EnableOpenIdvGroup);
  bool EnableOpenAllGroup = SwitchDefault(key::EnableOpenAllGroup);
  bool EnableOpenAllFavo = SwitchDefault(key::EnableOpenAllFavo);
  bool EnableOpenAllRecent = SwitchDefault(key::EnableOpenAllRecent);
  bool EnableClearRecent = SwitchDefault(key::EnableClearRecent);
  bool EnableOpenAllHome = SwitchDefault(key::EnableOpenAllHome);
  bool AutoHideTop = SwitchDefault(key::AutoHideTop);
  bool AutoHideBottom = SwitchDefault(key::AutoHideBottom);
  std::string SearchServer{DefaultText(key::SearchServer)};
  std::string SearchPage{DefaultText(key::SearchPage)};
  bool OpenNewforSearch = SwitchDefault(key::OpenNewforSearch);
  std::string Proxy{DefaultText(key::Proxy)};

  // Whether a stored content switch (all but AllowFlash) differs from the
  // values the window held before, so that open pages must be reloaded.
  bool contentChanged = false;

  // Field by field, contentChanged included.
  bool operator==(const GeneralSettings&) const = default;
};

// The defaults that depend on the machine.
struct GeneralDefaults {
  // Default of KPSound: the program folder followed by kBlockedPopupSoundFile.
  std::string kpSound;
};

// Reads the general settings in the order the main window applies them, each
// with its default (recording the defaults of absent keys). Before the content
// switches are read, their stored values are compared with previous, the
// settings the window holds now, to set contentChanged; with no previous
// settings (the first apply, when no page is open yet) it stays false.
GeneralSettings ReadGeneralSettings(SettingsStore& store, const GeneralDefaults& env,
                                    const GeneralSettings* previous = nullptr);

}  // namespace pelto::core

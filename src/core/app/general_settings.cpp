#include "core/app/general_settings.h"

namespace pelto::core {

namespace {

// Whether any content switch that takes part in the reload test is stored
// with another value than the window holds. AllowFlash takes no part.
bool contentSwitchesChanged(SettingsStore& store, const GeneralSettings* previous) {
  struct Switch {
    SwitchKey key;
    bool GeneralSettings::*field;
  };
  static constexpr Switch kSwitches[] = {
      {key::WebPageAutoComplete, &GeneralSettings::WebPageAutoComplete},
      {key::ShowPictures, &GeneralSettings::ShowPictures},
      {key::PlayVideos, &GeneralSettings::PlayVideos},
      {key::PlaySounds, &GeneralSettings::PlaySounds},
      {key::EnableActiveX, &GeneralSettings::EnableActiveX},
      {key::EnableScripts, &GeneralSettings::EnableScripts},
      {key::EnableJavaApplets, &GeneralSettings::EnableJavaApplets},
  };
  bool changed = false;
  // Every switch is read, even after a difference is found, so that a fresh
  // store records them all in this order.
  for (const Switch& s : kSwitches) {
    const bool stored = ReadSwitch(store, s.key);
    if (previous != nullptr && stored != previous->*s.field) changed = true;
  }
  return changed;
}

}  // namespace

GeneralSettings ReadGeneralSettings(SettingsStore& store, const GeneralDefaults& env,
                                    const GeneralSettings* previous) {
  GeneralSettings s;
  // The order of the reads is the order in which a fresh file records the keys.
  s.ConfirmCloseAll = ReadSwitch(store, key::ConfirmCloseAll);
  s.ConfirmCloseExcept = ReadSwitch(store, key::ConfirmCloseExcept);
  s.OButton1 = ReadSwitch(store, key::OButton1);
  s.EnableBFGestures = ReadSwitch(store, key::EnableBFGestures);
  s.EnableMOpen = ReadSwitch(store, key::EnableMOpen);
  s.sMOpenBackG = ReadSwitch(store, key::sMOpenBackG);
  s.StartsWithHomePage = ReadSwitch(store, key::StartsWithHomePage);
  s.StartsWithExtraHomePage =
      ReadSwitch(store, key::StartsWithExtraHomePage);
  s.StartupMode = ReadNumber(store, key::StartupMode);
  s.StopAutoPopup = ReadSwitch(store, key::StopAutoPopup);
  s.DefaultNewPage = ReadNumber(store, key::DefaultNewPage);
  s.ActionWhenExit = ReadNumber(store, key::ActionWhenExit);
  s.NewFavorite = ReadSwitch(store, key::NewFavorite);
  s.NewHistory = ReadSwitch(store, key::NewHistory);
  s.NewAddress = ReadSwitch(store, key::NewAddress);
  s.NewSearch = ReadSwitch(store, key::NewSearch);
  s.PopupForeground = ReadSwitch(store, key::PopupForeground);
  s.MClickClose = ReadSwitch(store, key::MClickClose);
  s.LDbClickClose = ReadSwitch(store, key::LDbClickClose);
  s.EnableRecentPages = ReadSwitch(store, key::EnableRecentPages);

  // The reload test looks at the stored values before the switches take them.
  s.contentChanged = contentSwitchesChanged(store, previous);
  s.WebPageAutoComplete =
      ReadSwitch(store, key::WebPageAutoComplete);
  s.ShowPictures = ReadSwitch(store, key::ShowPictures);
  s.AllowFlash = ReadSwitch(store, key::AllowFlash);
  s.PlayVideos = ReadSwitch(store, key::PlayVideos);
  s.PlaySounds = ReadSwitch(store, key::PlaySounds);
  s.EnableActiveX = ReadSwitch(store, key::EnableActiveX);
  s.EnableScripts = ReadSwitch(store, key::EnableScripts);
  s.EnableJavaApplets = ReadSwitch(store, key::EnableJavaApplets);

  s.EnableTrayIcon = ReadSwitch(store, key::EnableTrayIcon);
  s.MinimizeToTray = ReadSwitch(store, key::MinimizeToTray);
  s.CloseToTray = ReadSwitch(store, key::CloseToTray);
  s.EMailClient = ReadSetting(store, key::EMailClient);
  s.ProgramEMailClient = ReadSwitch(store, key::ProgramEMailClient);
  s.AlwaysClearWhenExit =
      ReadSwitch(store, key::AlwaysClearWhenExit);
  s.ClearAddress = ReadSwitch(store, key::ClearAddress);
  s.ClearRecent = ReadSwitch(store, key::ClearRecent);
  s.ClearPasswords = ReadSwitch(store, key::ClearPasswords);
  s.ClearCoockies = ReadSwitch(store, key::ClearCoockies);
  s.ClearHistory = ReadSwitch(store, key::ClearHistory);
  s.ClearTemp = ReadSwitch(store, key::ClearTemp);
  s.ClearSearchKeywords =
      ReadSwitch(store, key::ClearSearchKeywords);
  s.OpenMax = ReadSwitch(store, key::OpenMax);
  s.HideSplitter = ReadSwitch(store, key::HideSplitter);
  s.KPSound = ReadSetting(store, key::KPSound, env.kpSound);
  s.ShowInTaskBar = ReadSwitch(store, key::ShowInTaskBar);
  s.KPPlaySound = ReadSwitch(store, key::KPPlaySound);
  s.SortFA = ReadSwitch(store, key::SortFA);
  s.EnableOpenIdvGroup = ReadSwitch(store, key::EnableOpenIdvGroup);
  s.EnableOpenAllGroup = ReadSwitch(store, key::EnableOpenAllGroup);
  s.EnableOpenAllFavo = ReadSwitch(store, key::EnableOpenAllFavo);
  s.EnableOpenAllRecent =
      ReadSwitch(store, key::EnableOpenAllRecent);
  s.EnableClearRecent = ReadSwitch(store, key::EnableClearRecent);
  s.EnableOpenAllHome = ReadSwitch(store, key::EnableOpenAllHome);
  s.AutoHideTop = ReadSwitch(store, key::AutoHideTop);
  s.AutoHideBottom = ReadSwitch(store, key::AutoHideBottom);
  s.SearchServer = ReadSetting(store, key::SearchServer);
  s.SearchPage = ReadSetting(store, key::SearchPage);
  s.OpenNewforSearch = ReadSwitch(store, key::OpenNewforSearch);
  s.Proxy = ReadSetting(store, key::Proxy);
  return s;
}

}  // namespace pelto::core

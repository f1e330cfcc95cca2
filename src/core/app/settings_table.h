#pragma once

#include <string>
#include <string_view>

#include "core/app/product.h"
#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"

namespace pelto::core {

// How a key's value is written: a switch as "yes" or "no", a number as
// decimal text, a text as it is.
enum class SettingKind { Switch, Number, Text };

// Where a key's default comes from: this table, or the machine (the screen,
// the system language, the program folder), in which case the reader supplies
// it.
enum class DefaultFrom { Table, Machine };

// One key of section "Pelto Browser Settings".
struct SettingEntry {
  std::string_view key;
  SettingKind kind;
  // The default as stored; empty for keys whose default comes from the machine.
  std::string_view defaultText;
  DefaultFrom from = DefaultFrom::Table;
};

// Every fixed key of the settings section with its kind and default. The
// toolbar keys and key families are not here: their values come from the
// toolbar layout and button sets.
inline constexpr SettingEntry kSettingsTable[] = {
    // Main window bounds: the default is derived from the primary screen.
    {key::Left, SettingKind::Number, "", DefaultFrom::Machine},
    {key::Top, SettingKind::Number, "", DefaultFrom::Machine},
    {key::Width, SettingKind::Number, "", DefaultFrom::Machine},
    {key::Height, SettingKind::Number, "", DefaultFrom::Machine},
    {key::Maximized, SettingKind::Switch, "yes"},
    // Never read: every start writes this value.
    {key::VersionInfo, SettingKind::Text, kVersionText},
    {key::ProperlyClosed, SettingKind::Switch, "yes"},
    {key::ShowInTaskBar, SettingKind::Switch, "yes"},
    {key::ShowSplash, SettingKind::Switch, "yes"},
    {key::CheckDefault, SettingKind::Switch, "yes"},
    // Derived from the system language.
    {key::LangFile, SettingKind::Text, "", DefaultFrom::Machine},
    {key::OpenMax, SettingKind::Switch, "yes"},
    {key::PopupForeground, SettingKind::Switch, "yes"},
    {key::WebPageAutoComplete, SettingKind::Switch, "yes"},
    {key::MClickClose, SettingKind::Switch, "yes"},
    {key::LDbClickClose, SettingKind::Switch, "yes"},
    {key::ConfirmCloseAll, SettingKind::Switch, "yes"},
    {key::ConfirmCloseExcept, SettingKind::Switch, "yes"},
    {key::EnableBFGestures, SettingKind::Switch, "yes"},
    {key::EnableMOpen, SettingKind::Switch, "yes"},
    {key::sMOpenBackG, SettingKind::Switch, "yes"},
    {key::AutoHideTop, SettingKind::Switch, "yes"},
    {key::AutoHideBottom, SettingKind::Switch, "yes"},
    {key::StopAutoPopup, SettingKind::Switch, "yes"},
    {key::KPPlaySound, SettingKind::Switch, "yes"},
    // The program folder followed by kBlockedPopupSoundFile.
    {key::KPSound, SettingKind::Text, "", DefaultFrom::Machine},
    {key::NewAddress, SettingKind::Switch, "no"},
    {key::OButton1, SettingKind::Switch, "yes"},
    {key::DefaultNewPage, SettingKind::Number, "1"},
    {key::EnableOpenIdvGroup, SettingKind::Switch, "yes"},
    {key::EnableOpenAllGroup, SettingKind::Switch, "yes"},
    {key::EnableRecentPages, SettingKind::Switch, "yes"},
    {key::EnableOpenAllRecent, SettingKind::Switch, "yes"},
    {key::EnableClearRecent, SettingKind::Switch, "yes"},
    {key::ActionWhenExit, SettingKind::Number, "0"},
    {key::StartsWithHomePage, SettingKind::Switch, "yes"},
    {key::StartsWithExtraHomePage, SettingKind::Switch, "no"},
    {key::EnableOpenAllHome, SettingKind::Switch, "yes"},
    {key::StartupMode, SettingKind::Number, "0"},
    {key::SideBar, SettingKind::Switch, "no"},
    {key::SideWidth, SettingKind::Number, "200"},
    {key::FavoritesBand, SettingKind::Switch, "no"},
    {key::HistoryBand, SettingKind::Switch, "no"},
    {key::SearchBand, SettingKind::Switch, "no"},
    {key::HideSplitter, SettingKind::Switch, "yes"},
    {key::NewFavorite, SettingKind::Switch, "no"},
    {key::SortFA, SettingKind::Switch, "no"},
    {key::EnableOpenAllFavo, SettingKind::Switch, "yes"},
    {key::NewHistory, SettingKind::Switch, "no"},
    {key::HistoryView, SettingKind::Number, "0"},
    {key::HistoryDays, SettingKind::Number, "20"},
    {key::NewSearch, SettingKind::Switch, "no"},
    {key::OpenNewforSearch, SettingKind::Switch, "yes"},
    // The Google web search host, first of the options dialog's server list.
    {key::SearchServer, SettingKind::Text, "www.google.com"},
    {key::SearchLang, SettingKind::Number, "18"},
    // Derived from the system's code page.
    {key::SearchEncode, SettingKind::Number, "", DefaultFrom::Machine},
    {key::SearchPage, SettingKind::Text, "dxtsSearchNormal"},
    {key::ShowPictures, SettingKind::Switch, "yes"},
    {key::PlayVideos, SettingKind::Switch, "yes"},
    {key::PlaySounds, SettingKind::Switch, "yes"},
    {key::EnableActiveX, SettingKind::Switch, "yes"},
    {key::EnableScripts, SettingKind::Switch, "yes"},
    {key::EnableJavaApplets, SettingKind::Switch, "yes"},
    {key::AllowFlash, SettingKind::Switch, "yes"},
    {key::Proxy, SettingKind::Text, ""},
    {key::AlwaysClearWhenExit, SettingKind::Switch, "no"},
    {key::ClearAddress, SettingKind::Switch, "no"},
    {key::ClearRecent, SettingKind::Switch, "no"},
    {key::ClearPasswords, SettingKind::Switch, "no"},
    {key::ClearCoockies, SettingKind::Switch, "no"},
    {key::ClearHistory, SettingKind::Switch, "no"},
    {key::ClearTemp, SettingKind::Switch, "no"},
    {key::ClearSearchKeywords, SettingKind::Switch, "no"},
    {key::EnableTrayIcon, SettingKind::Switch, "yes"},
    {key::MinimizeToTray, SettingKind::Switch, "no"},
    {key::CloseToTray, SettingKind::Switch, "yes"},
    {key::FullScreen, SettingKind::Switch, "no"},
    {key::FullDesktop, SettingKind::Switch, "no"},
    {key::ProgramEMailClient, SettingKind::Switch, "yes"},
    {key::EMailClient, SettingKind::Text, "msimn.exe"},
    {key::LastCheckNew, SettingKind::Text, ""},
    {key::LastDownloadFolder, SettingKind::Text, ""},
    {key::ButtonsBar, SettingKind::Switch, "yes"},
    {key::AddressBar, SettingKind::Switch, "yes"},
    {key::Linksbar, SettingKind::Switch, "no"},
    {key::SearchBar, SettingKind::Switch, "yes"},
    {key::TabsBar, SettingKind::Switch, "yes"},
    {key::StatusBar, SettingKind::Switch, "yes"},
    {key::LockToolbars, SettingKind::Switch, "no"},
    {key::Skin, SettingKind::Text, "Nexos"},
    {key::RoboFormBar, SettingKind::Switch, "yes"},
    {key::GoogleBar, SettingKind::Switch, "no"},
    {key::YahooBar, SettingKind::Switch, "no"},
    {key::ShowTips, SettingKind::Switch, "yes"},
    {key::TipVersion, SettingKind::Text, ""},
    {key::LastTip, SettingKind::Number, "-1"},
    {key::ShowDonations, SettingKind::Switch, "yes"},
    {key::DFlag, SettingKind::Text, ""},
    {key::DonateVerion, SettingKind::Text, ""},
};

// The table's entry for key (matched as spelled), or nullptr.
constexpr const SettingEntry* FindSetting(std::string_view key) {
  for (const SettingEntry& entry : kSettingsTable) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

// What a reader may do with a key; checked when the program is compiled.
enum class KeyUse {
  Table,    // any kind, default from the table
  Switch,   // a switch, default from the table
  Number,   // a number, default from the table
  Machine,  // any kind, default supplied by the reader
};

// A key of the table that fits its use. Made from a key name at compile time:
// a name that is not in the table, or a use that does not fit its entry, does
// not compile.
template <KeyUse Use>
class SettingKey {
 public:
  consteval SettingKey(std::string_view key) : m_entry(FindSetting(key)) {
    if (m_entry == nullptr) throw "not a key of the settings table";
    const bool machine = m_entry->from == DefaultFrom::Machine;
    if ((Use == KeyUse::Machine) != machine) throw "the key's default comes from elsewhere";
    if (Use == KeyUse::Switch && m_entry->kind != SettingKind::Switch) throw "not a switch";
    if (Use == KeyUse::Number && m_entry->kind != SettingKind::Number) throw "not a number";
  }
  constexpr const SettingEntry& entry() const { return *m_entry; }
  constexpr std::string_view name() const { return m_entry->key; }

 private:
  const SettingEntry* m_entry;
};

using TableKey = SettingKey<KeyUse::Table>;
using SwitchKey = SettingKey<KeyUse::Switch>;
using NumberKey = SettingKey<KeyUse::Number>;
using MachineKey = SettingKey<KeyUse::Machine>;

// The table's default of a switch.
bool SwitchDefault(SwitchKey key);
// The table's default of a number.
int NumberDefault(NumberKey key);
// The table's default text of a key, as a fresh file records it.
constexpr std::string_view DefaultText(TableKey key) { return key.entry().defaultText; }

// The stored text of key, or the table's default, which is then recorded.
std::string ReadSetting(SettingsStore& store, TableKey key);
// The stored text of key, or machineDefault, which is then recorded.
std::string ReadSetting(SettingsStore& store, MachineKey key, std::string_view machineDefault);
// Whether the switch is on: its stored text, or the table's default, is exactly "yes".
bool ReadSwitch(SettingsStore& store, SwitchKey key);
// The stored number, or the table's default when it is absent or not a number.
int ReadNumber(SettingsStore& store, NumberKey key);
// The stored number, or machineDefault when it is absent or not a number.
int ReadNumber(SettingsStore& store, MachineKey key, int machineDefault);
// The stored number of key without recording anything: 0 when it is absent or
// not a number. Dialogs place themselves by the stored window position this way.
int ReadNumberIfStored(SettingsStore& store, MachineKey key);

}  // namespace pelto::core

#include "core/app/settings_table.h"

#include "core/app/general_settings.h"
#include "core/app/start_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>

using namespace pelto::core;

namespace {

std::string lower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

TEST(SettingsTableTest, KeysAreUniqueAndDefaultsFitTheirKind) {
  // The file matches keys whatever their case, so two spellings of one name would be one key.
  std::set<std::string> seen;
  for (const SettingEntry& entry : kSettingsTable) {
    SCOPED_TRACE(std::string(entry.key));
    EXPECT_FALSE(entry.key.empty());
    EXPECT_TRUE(seen.insert(lower(entry.key)).second) << "twice in the table";
    if (entry.from == DefaultFrom::Machine) {
      EXPECT_EQ(entry.defaultText, "") << "the reader supplies this default";
      continue;
    }
    switch (entry.kind) {
      case SettingKind::Switch:
        EXPECT_TRUE(entry.defaultText == "yes" || entry.defaultText == "no");
        break;
      case SettingKind::Number:
        EXPECT_TRUE(ParseDecimal(entry.defaultText).has_value());
        break;
      case SettingKind::Text:
        break;
    }
  }
}

TEST(SettingsTableTest, ReadersTakeTheTablesDefaultAndRecordIt) {
  SettingsStore store;
  store.open("");
  EXPECT_TRUE(ReadSwitch(store, key::Maximized));
  EXPECT_FALSE(ReadSwitch(store, key::SideBar));
  EXPECT_EQ(ReadNumber(store, key::LastTip), -1);
  EXPECT_EQ(ReadSetting(store, key::Skin), "Nexos");
  EXPECT_EQ(ReadNumber(store, key::Left, 128), 128);
  EXPECT_EQ(ReadSetting(store, key::KPSound, "/opt/kpp.wav"), "/opt/kpp.wav");
  EXPECT_EQ(store.serialize(),
            "[Pelto Browser Settings]\nMaximized=yes\nSideBar=no\nLastTip=-1\nSkin=Nexos\n"
            "Left=128\nKPSound=/opt/kpp.wav\n");
}

TEST(SettingsTableTest, StoredValuesWin) {
  SettingsStore store;
  store.open("[Pelto Browser Settings]\nsidebar=yes\nSideWidth=wide\nSkin=\nTop=40\n");
  EXPECT_TRUE(ReadSwitch(store, key::SideBar));
  EXPECT_EQ(ReadNumber(store, key::SideWidth), 200);  // not a number: the default
  EXPECT_EQ(ReadSetting(store, key::Skin), "");       // stored empty is not absent
  EXPECT_EQ(ReadNumber(store, key::Top, 7), 40);
}

TEST(SettingsTableTest, NumberIfStoredNeverRecords) {
  SettingsStore store;
  store.open("[Pelto Browser Settings]\nLeft=300\n");
  EXPECT_EQ(ReadNumberIfStored(store, key::Left), 300);
  EXPECT_EQ(ReadNumberIfStored(store, key::Top), 0);
  EXPECT_FALSE(store.settingExists(key::Top));
}

TEST(StartSettingsTest, FreshStoreRecordsTheStartKeysInOrder) {
  SettingsStore store;
  store.open("");
  const StartSettings start = ReadStartSettings(store, "English.lng");
  EXPECT_TRUE(start.showInTaskBar);
  EXPECT_EQ(start.languageFile, "English.lng");
  EXPECT_EQ(store.serialize(),
            "[Pelto Browser Settings]\nShowInTaskBar=yes\nLangFile=English.lng\n"
            "CheckDefault=yes\nShowSplash=yes\nLastDownloadFolder=\n");
}

// The start and the general settings follow one rule for the taskbar button:
// on only for exactly "yes".
// The start keeps the taskbar button for every value but "no"; the switch the options and the
// tray read is on only for exactly "yes".
TEST(StartSettingsTest, TaskbarButtonAtStartUnlessNo) {
  const struct {
    std::optional<std::string> stored;  // nullopt: absent
    bool atStart;
    bool asSwitch;
  } cases[] = {
      {std::nullopt, true, true}, {"yes", true, true}, {"Yes", true, false}, {"YES", true, false},
      {"no", false, false},       {"", true, false},   {"1", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(absent)"));
    const std::string text =
        c.stored ? "[Pelto Browser Settings]\nShowInTaskBar=" + *c.stored + "\n" : std::string();
    SettingsStore store;
    store.open(text);
    EXPECT_EQ(ReadStartSettings(store, "").showInTaskBar, c.atStart);
    EXPECT_EQ(ReadGeneralSettings(store, GeneralDefaults{}).ShowInTaskBar, c.asSwitch);
  }
}

}  // namespace

#include "core/custom/button_set.h"

#include "core/app/bar_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pelto::core;

namespace {

SettingsStore openStore(const std::string& lines)
{
    SettingsStore store;
    store.open("[Pelto Browser Settings]\n" + lines);
    return store;
}

// A bar of five items: Back, Forward, Stop, a separator, New.
std::vector<ButtonSetItem> smallBar()
{
    return {{0, true}, {1, true}, {3, true}, {6, true}, {24, true}};
}

TEST(ButtonSetTest, StoredSetsReorderAndHideItems)
{
    struct Case {
        const char* what;
        std::string lines;
        std::vector<ButtonSetItem> items;
    };
    const Case cases[] = {
        {"New to the front, Stop hidden",
         "BtnsVersion=8.0\nButton0=24\nButtonV0=yes\nButton1=3\nButtonV1=no\n",
         {{24, true}, {3, false}, {0, true}, {1, true}, {6, true}}},
        {"a gap ends the list", "BtnsVersion=8.0\nButton0=1\nButton2=24\n",
         {{1, true}, {0, true}, {3, true}, {6, true}, {24, true}}},
        {"junk, -1 and tags the bar lacks are passed over",
         "BtnsVersion=8.0\nButton0=junk\nButton1=-1\nButton2=17\nButton3=0\nButtonV3=no\n",
         {{1, true}, {3, true}, {6, true}, {0, false}, {24, true}}},
        {"a duplicate tag: the later entry wins", "BtnsVersion=8.0\nButton0=24\nButton1=3\nButton2=24\nButtonV2=no\n",
         {{3, true}, {0, true}, {24, false}, {1, true}, {6, true}}},
        {"a place beyond the bar's end puts the item last", "BtnsVersion=8.0\nButton0=0\nButton1=1\nButton2=3\nButton3=6\nButton4=24\nButton5=0\n",
         {{1, true}, {3, true}, {6, true}, {24, true}, {0, true}}},
    };
    for (const Case& c : cases) {
        SettingsStore store = openStore(c.lines);
        std::vector<ButtonSetItem> items = smallBar();
        EXPECT_TRUE(ApplyStoredButtonSet(store, items)) << c.what;
        EXPECT_EQ(items, c.items) << c.what;
    }
}

TEST(ButtonSetTest, SetsOfAnotherVersionArePurgedAndTheBarKeepsItsOrder)
{
    SettingsStore store = openStore("Button0=24\nButtonV0=no\nButton1=3\nButton7=1\nButtonsBar=yes\nOButton1=no\nOButton16=no\n");
    std::vector<ButtonSetItem> items = smallBar();
    EXPECT_FALSE(ApplyStoredButtonSet(store, items));
    EXPECT_EQ(items, smallBar());
    EXPECT_EQ(ReadOtherButtons(store), std::nullopt);
    for (const char* gone : {"Button0", "ButtonV0", "Button1", "Button7", "OButton1", "OButton16"})
        EXPECT_FALSE(store.settingExists(gone)) << gone;
    // Keys that only begin like the families stay.
    EXPECT_TRUE(store.settingExists("ButtonsBar"));
}

TEST(ButtonSetTest, SavedSetsReadBack)
{
    SettingsStore store = openStore("");
    const std::vector<ButtonSetItem> saved = {{15, true}, {0, false}, {24, true}};
    SaveButtonSet(store, saved, 2, 0);
    std::vector<ButtonSetItem> items = {{0, true}, {15, true}, {24, true}};
    ASSERT_TRUE(ApplyStoredButtonSet(store, items));
    EXPECT_EQ(items, saved);
    EXPECT_EQ(store.ReadSetting("Button0", ""), "15");
    EXPECT_EQ(store.ReadSetting("BtnText", ""), "2");
    EXPECT_EQ(store.ReadSetting("BtnIcon", ""), "0");

    OtherButtonsChoice others;
    others.shown.fill(true);
    for (int n = 6; n <= 16; ++n)
        others.shown[n - 1] = false;
    others.labelMode = 1;
    SaveOtherButtons(store, others);
    const std::optional<OtherButtonsChoice> read = ReadOtherButtons(store);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->shown, others.shown);
    EXPECT_EQ(read->labelMode, 1);
    EXPECT_EQ(WindowControlWidth(*read), 0);
    others.shown[6] = true;
    EXPECT_EQ(WindowControlWidth(others), 21);
}

TEST(ButtonSetTest, ResetListsTheItemsInTagOrderWithProxyAndClearUnchecked)
{
    const std::vector<ButtonSetItem> reset = ResetButtonSet([](int) { return true; });
    ASSERT_EQ(reset.size(), 25u);
    for (int tag = 0; tag < 25; ++tag) {
        EXPECT_EQ(reset[tag].tag, tag);
        EXPECT_EQ(reset[tag].visible, tag != 17 && tag != 18) << tag;
    }
    // Only what the bar holds.
    EXPECT_EQ(ResetButtonSet([](int tag) { return tag == 24 || tag == 3; }),
              (std::vector<ButtonSetItem> {{3, true}, {24, true}}));
}

}  // namespace

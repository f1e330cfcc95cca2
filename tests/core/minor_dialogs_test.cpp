#include "core/dialogs/minor_dialogs.h"

#include "core/app/settings_keys.h"

#include <gtest/gtest.h>

using namespace pelto::core;

TEST(MinorDialogs, TipsWrapBothWays)
{
    struct Case {
        int index;
        int next;
        int previous;
    } const cases[] = {{-1, 0, 9}, {0, 1, 9}, {5, 6, 4}, {9, 0, 8}, {25, 0, 9}, {-7, 0, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(NextTip(c.index, 10), c.next) << c.index;
        EXPECT_EQ(PreviousTip(c.index, 10), c.previous) << c.index;
    }
    EXPECT_EQ(NextTip(3, 0), -1);
    EXPECT_EQ(PreviousTip(3, 0), -1);
    EXPECT_EQ(BuiltInTips().size(), 10u);
}

TEST(MinorDialogs, StartShowsTipsAndTheAppealByTheirKeys)
{
    // Each start of one settings file, in turn: whether the tips and the appeal come up.
    SettingsStore store;
    store.open("");
    struct Start {
        const char* before;  // a change the user made before this start ("key=value"), or ""
        bool tips;
        bool appeal;
    } const starts[] = {
        {"", true, false},                 // first start: the tips, no appeal yet
        {"ShowTips=no", false, true},      // second: the appeal
        {"", false, true},                 // and again while its switch stays on
        {"ShowDonations=no", false, false},
        {"TipVersion=1.0", true, false},   // another tips version turns the tips back on
        {"DonateVerion=7", true, false},   // a new appeal version waits one start again
        {"", true, true},
    };
    for (const Start& start : starts) {
        const std::string change = start.before;
        if (const auto equals = change.find('='); equals != std::string::npos)
            store.WriteSetting(change.substr(0, equals), change.substr(equals + 1));
        SCOPED_TRACE(change);
        EXPECT_EQ(TipsAtStart(store), start.tips);
        EXPECT_EQ(DonationAtStart(store), start.appeal);
    }
    EXPECT_EQ(store.ReadSetting(key::TipVersion, ""), "2.0");
    EXPECT_EQ(store.ReadSetting(key::DonateVerion, ""), "800200101");
}

TEST(MinorDialogs, DonationCurrencyByLanguage)
{
    EXPECT_EQ(DonationCurrencyFor(0x0407).code, "EUR");
    EXPECT_EQ(DonationCurrencyFor(0x0407).caption, "Paypal (Euros)...");
    EXPECT_EQ(DonationCurrencyFor(0x0809).code, "GBP");
    EXPECT_EQ(DonationCurrencyFor(0x0C0C).code, "CAD");
    EXPECT_EQ(DonationCurrencyFor(0x0411).code, "JPY");
    EXPECT_EQ(DonationCurrencyFor(0x0409).caption, "PayPal...");
    EXPECT_EQ(DonationAddress("http://127.0.0.1:8/give", "15", "USD"), "http://127.0.0.1:8/give?amount=15&currency=USD");
    EXPECT_EQ(DonationAddress("http://h/give?from=app", "any", "EUR"), "http://h/give?from=app&amount=any&currency=EUR");
}

#include "core/options/options_table.h"

#include "core/app/settings_keys.h"
#include "core/app/settings_table.h"

#include "../support/option_samples.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace pelto::core;

namespace {

OptionDefaults machine() { return {"/opt/pelto/kpp.wav", 6}; }

OptionValues samples()
{
    OptionValues values;
    for (std::string_view key : OptionKeys()) values[std::string(key)] = pelto::test::OptionSample(key);
    return values;
}

TEST(OptionsTableTest, FifteenPagesAndEveryKeyBoundOnceToATableKey)
{
    ASSERT_EQ(OptionPages().size(), 15u);
    std::set<std::string_view> keys;
    std::set<std::string_view> objects;
    for (const OptionControl& control : OptionControls()) {
        SCOPED_TRACE(std::string(control.object));
        EXPECT_GE(control.page, 0);
        EXPECT_LT(control.page, 15);
        EXPECT_TRUE(objects.insert(control.object).second) << "object named twice";
        for (const OptionChoice& choice : control.choices) {
            if (choice.object != control.object) { EXPECT_TRUE(objects.insert(choice.object).second); }
        }
    }
    for (std::string_view key : OptionKeys()) {
        SCOPED_TRACE(std::string(key));
        EXPECT_TRUE(keys.insert(key).second) << "key bound twice";
        EXPECT_NE(FindSetting(key), nullptr) << "not a settings key";
    }
    EXPECT_EQ(SearchServers().size(), 64u);
    EXPECT_EQ(SearchServers().front(), DefaultText(key::SearchServer));
    EXPECT_EQ(SearchLanguageNames().size(), 81u);
    EXPECT_EQ(SearchEncodingNames().size(), 15u);
}

TEST(OptionsTableTest, CheckBoxesAreNamedAfterTheirKeys)
{
    // The dialog names its check boxes "chb" or "cb" and the key, except these; a box bound to
    // its neighbour's key shows here.
    const std::map<std::string_view, std::string_view> others = {
        {"cbBFGestures", "EnableBFGestures"}, {"chbClearCookies", "ClearCoockies"},
        {"cbShowGoBtn", "OButton1"},          {"chbSplash", "ShowSplash"},
    };
    for (const OptionControl& control : OptionControls()) {
        if (control.kind != OptionKind::Check) continue;
        SCOPED_TRACE(std::string(control.object));
        const auto other = others.find(control.object);
        if (other != others.end()) {
            EXPECT_EQ(control.key, other->second);
            continue;
        }
        const std::string key(control.key);
        EXPECT_TRUE(control.object == "chb" + key || control.object == "cb" + key) << key;
    }
}

TEST(OptionsTableTest, NonDefaultValuesLoadAsStoredAndAreNotRewritten)
{
    const OptionValues stored = samples();
    const OptionValues loaded = LoadOptionValues(stored, machine());
    const OptionValues defaults = LoadOptionValues({}, machine());
    for (std::string_view key : OptionKeys()) {
        SCOPED_TRACE(std::string(key));
        const std::string& sample = stored.at(std::string(key));
        EXPECT_FALSE(sample.empty());
        EXPECT_NE(sample, defaults.at(std::string(key))) << "the sample is the default";
        EXPECT_EQ(loaded.at(std::string(key)), sample);
    }
    EXPECT_TRUE(OptionWrites(stored, loaded, loaded).empty());
}

TEST(OptionsTableTest, AbsentKeysLoadTheirDefaultsAndAreRecorded)
{
    const OptionValues loaded = LoadOptionValues({}, machine());
    EXPECT_EQ(loaded.at("KPSound"), "/opt/pelto/kpp.wav");
    EXPECT_EQ(loaded.at("SearchEncode"), "6");
    EXPECT_EQ(loaded.at("SearchLang"), "18");
    EXPECT_EQ(loaded.at("PopupForeground"), "yes");
    EXPECT_EQ(loaded.at("ClearCoockies"), "no");
    const auto writes = OptionWrites({}, loaded, loaded);
    EXPECT_EQ(writes.size(), OptionKeys().size());
}

TEST(OptionsTableTest, JunkLoadsAsDefaultAndStaysUnlessTouched)
{
    const std::string megabyte(1 << 20, 'x');
    struct Case {
        std::string key;
        std::string junk;
        std::string shown;
    };
    const Case cases[] = {
        {"StartupMode", "7", "0"},          {"StartupMode", "-1", "0"},
        {"SearchLang", "81", "18"},         {"SearchEncode", "15", "6"},
        {"SearchEncode", "abc", "6"},       {"DefaultNewPage", "3", "1"},
        {"ActionWhenExit", "-2", "0"},      {"ActionWhenExit", " 1", "0"},
        {"PopupForeground", "Yes", "no"},   {"ConfirmCloseAll", "", "no"},
        {"KPSound", megabyte, "/opt/pelto/kpp.wav"},
        {"EMailClient", "a\nb", "msimn.exe"},
        {"Proxy", megabyte, ""},            {"SearchServer", "evil host/", "www.google.com"},
        {"SearchServer", megabyte, "www.google.com"},
    };
    const OptionValues defaults = LoadOptionValues({}, machine());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + "=" + c.junk.substr(0, 20));
        const OptionValues stored = {{c.key, c.junk}};
        const OptionValues loaded = LoadOptionValues(stored, machine());
        EXPECT_EQ(loaded.at(c.key), c.shown);
        for (const auto& [key, value] : OptionWrites(stored, loaded, loaded))
            EXPECT_NE(key, c.key) << "untouched junk is rewritten";
        // The user changes the control to something else than what it showed.
        const std::string sample = pelto::test::OptionSample(c.key);
        const std::string touched = sample != c.shown ? sample : defaults.at(c.key);
        OptionValues edited = loaded;
        edited[c.key] = touched;
        bool written = false;
        for (const auto& [key, value] : OptionWrites(stored, loaded, edited))
            if (key == c.key) written = value == touched;
        EXPECT_TRUE(written) << "a touched control is not written";
    }
    // Numbers keep a stored spelling the control shows the same.
    const OptionValues stored = {{"ActionWhenExit", "02"}};
    EXPECT_EQ(LoadOptionValues(stored, machine()).at("ActionWhenExit"), "2");
}

TEST(OptionsTableTest, MailModesFollowTheSwitchAndTheClient)
{
    EXPECT_EQ(MailModeOf("yes", "msimn.exe"), MailMode::OutlookExpress);
    EXPECT_EQ(MailModeOf("yes", "/usr/bin/thunderbird"), MailMode::OtherProgram);
    EXPECT_EQ(MailModeOf("no", "msimn.exe"), MailMode::WebMail);
    EXPECT_EQ(MailKeysFor(MailMode::OutlookExpress, "ignored"), std::make_pair(std::string("yes"), std::string("msimn.exe")));
    EXPECT_EQ(MailKeysFor(MailMode::OtherProgram, "/bin/m"), std::make_pair(std::string("yes"), std::string("/bin/m")));
    EXPECT_EQ(MailKeysFor(MailMode::WebMail, "http://m/"), std::make_pair(std::string("no"), std::string("http://m/")));
}

}  // namespace

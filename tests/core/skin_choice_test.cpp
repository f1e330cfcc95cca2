#include "core/skins/skin_choice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace pelto::core;

TEST(SkinChoice, NameRules)
{
    // The Skins folder of the test holds "Blue.skn" and "Monai XP.skn".
    const std::set<std::string> files = {"Skins/Blue.skn", "Skins/Monai XP.skn"};
    const auto exists = [&](const std::string& file) { return files.contains(file); };
    struct Case {
        std::string name;
        SkinChoice expected;
    } cases[] = {
        {"Nexos", {"Nexos", "Nexos", "default.skn", false, false}},
        {"Default", {"Nexos", "Nexos", "default.skn", false, false}},
        {"Disable", {"Nexos", "Nexos", "default.skn", false, false}},
        {"Monai XP", {"Monai XP", "MonaiXP", "default.skn", false, false}},  // a built-in caption beats a file
        {"Office XP", {"Office XP", "OfficeXP", "default.skn", false, false}},
        {"Office Adaptive", {"Office Adaptive", "Office11Adaptive", "default.skn", false, false}},
        {"Tristan", {"Tristan", "Tristan2", "default.skn", false, false}},
        {"Stripes", {"Stripes", "OfficeXP", "default.skn", true, false}},
        {"Blue", {"Blue", "", "Skins/Blue.skn", true, true}},
        // A missing file, a name in another letter case, and names that cannot be files of the
        // folder: Monai XP's theme and file, the pictures through the bars.
        {"Gone", {"Monai XP", "MonaiXP", "default.skn", true, false}},
        {"blue", {"Monai XP", "MonaiXP", "default.skn", true, false}},
        {"nexos", {"Monai XP", "MonaiXP", "default.skn", true, false}},
        {"", {"Monai XP", "MonaiXP", "default.skn", true, false}},
        {"../Skins/Blue", {"Monai XP", "MonaiXP", "default.skn", true, false}},
        {"..\\Blue", {"Monai XP", "MonaiXP", "default.skn", true, false}},
    };
    for (const Case& c : cases) {
        const SkinChoice got = ChooseSkin(c.name, exists);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(got.name, c.expected.name);
        EXPECT_EQ(got.theme, c.expected.theme);
        EXPECT_EQ(got.file, c.expected.file);
        EXPECT_EQ(got.backgroundsOnBars, c.expected.backgroundsOnBars);
        EXPECT_EQ(got.themeFromFile, c.expected.themeFromFile);
    }
}

TEST(SkinChoice, FileCaptionDropsTheEnding)
{
    EXPECT_EQ(SkinFileCaption("Blue.skn"), "Blue");
    EXPECT_EQ(SkinFileCaption("a.b.skn"), "a.b");
    EXPECT_EQ(SkinFileCaption(".skn"), "");
}

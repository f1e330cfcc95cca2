#include "core/collections/favorites_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pelto::core;

namespace {

using Names = std::vector<std::string>;

// The names in the order SortFavorites gives.
Names sorted(const std::vector<FavoriteSortKey>& items, bool alphabetically)
{
    Names names;
    for (const std::size_t index : SortFavorites(items, alphabetically))
        names.push_back(items[index].name);
    return names;
}

}  // namespace

TEST(FavoritesOrder, SectionsAndValuesAreWrittenInTheStoredFormat)
{
    EXPECT_EQ(FavoritesOrderSection({}), "Favorites\\");
    EXPECT_EQ(FavoritesOrderSection({"News"}), "Favorites\\News\\");
    EXPECT_EQ(FavoritesOrderSection({"News", "Daily"}), "Favorites\\News\\Daily\\");
    EXPECT_EQ(FormatFavoritesOrder({"Mail.url", "Tools"}), ":0000000000:Mail.url::0000000001:Tools:");
    EXPECT_EQ(FormatFavoritesOrder({}), "");

    Names many;
    for (int i = 0; i < 12; ++i)
        many.push_back("f" + std::to_string(i) + ".url");
    const std::string value = FormatFavoritesOrder(many);
    EXPECT_NE(value.find(":0000000011:f11.url:"), std::string::npos);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(FavoriteOrderPosition(value, many[std::size_t(i)]), i) << many[std::size_t(i)];
}

TEST(FavoritesOrder, APositionIsTheTenDigitsBeforeTheFirstOccurrenceOfTheName)
{
    struct Case {
        const char* value;
        const char* name;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {":0000000000:Mail.url::0000000001:Tools:", "Tools", 1},
        {":0000000000:Mail.url::0000000001:Tools:", "Mail.url", 0},
        // Names are whole fields: the part of another name is not it.
        {":0000000000:Mail.url:", "ail.url", std::nullopt},
        {":0000000000:Mail.url:", "Mail", std::nullopt},
        // The first occurrence counts, even when a later one has other digits.
        {":0000000004:A::0000000001:A:", "A", 4},
        {":9999999999:Big:", "Big", 9999999999},
        // Fewer than ten characters, or not all digits, before the name: no position.
        {":12:Short:", "Short", std::nullopt},
        {":00000x0000:Bad:", "Bad", std::nullopt},
        {"", "Mail.url", std::nullopt},
        // A value written by hand with other text around still gives what it can.
        {"junk0000000003:Hand:", "Hand", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FavoriteOrderPosition(c.value, c.name), c.expected) << c.value << " / " << c.name;
}

TEST(FavoritesOrder, SectionsAreSavedReadBackAndErasedWithTheFoldersBelow)
{
    IniDocument settings = IniDocument::parse(
        "[Pelto Browser Settings]\r\nSortFA=no\r\n"
        "[Favorites\\]\r\nOrder=:0000000000:News:\r\n"
        "[Favorites\\News\\]\r\nOrder=:0000000000:a.url:\r\n"
        "[FAVORITES\\NEWS\\Daily\\]\r\nOrder=:0000000000:b.url:\r\n"
        "[Favorites\\Newsletter\\]\r\nOrder=:0000000000:c.url:\r\n"
        "[Favorites\\Empty\\]\r\nOrder=\r\n");
    EXPECT_EQ(ReadFavoritesOrder(settings, "Favorites\\News\\"), ":0000000000:a.url:");
    // An empty value is no order at all.
    EXPECT_EQ(ReadFavoritesOrder(settings, "Favorites\\Empty\\"), std::nullopt);
    EXPECT_EQ(ReadFavoritesOrder(settings, "Favorites\\Missing\\"), std::nullopt);

    SaveFavoritesOrder(settings, "Favorites\\Tools\\", {"z.url", "Sub", "a.url"});
    settings = IniDocument::parse(settings.serialize());
    EXPECT_EQ(ReadFavoritesOrder(settings, "Favorites\\Tools\\"), ":0000000000:z.url::0000000001:Sub::0000000002:a.url:");

    // News goes with the folders below it (whatever the case of their names), Newsletter stays.
    EXPECT_TRUE(EraseFavoritesOrder(settings, "Favorites\\News\\"));
    EXPECT_FALSE(settings.sectionExists("Favorites\\News\\"));
    EXPECT_FALSE(settings.sectionExists("Favorites\\News\\Daily\\"));
    EXPECT_TRUE(settings.sectionExists("Favorites\\Newsletter\\"));
    EXPECT_TRUE(settings.sectionExists("Favorites\\"));
    EXPECT_FALSE(EraseFavoritesOrder(settings, "Favorites\\News\\"));

    // The Favorites folder's own section takes every order with it, and nothing else.
    EXPECT_TRUE(EraseFavoritesOrder(settings, "Favorites\\"));
    EXPECT_EQ(settings.sectionNames(), (Names {"Pelto Browser Settings"}));
    EXPECT_EQ(settings.readValue("Pelto Browser Settings", "SortFA"), "no");
}

TEST(FavoritesOrder, ItemsAreShownInTheUsersOrderOrTheShellsOrder)
{
    struct Case {
        const char* what;
        std::vector<FavoriteSortKey> items;
        bool alphabetically;
        Names expected;
    };
    const Case cases[] = {
        {"the shell's order: folders first, then names without regard to case",
         {{false, "beta", -1}, {true, "Zeta", -1}, {false, "Alpha", -1}, {true, "apps", -1}, {false, "alpha", -1}},
         false,
         {"apps", "Zeta", "Alpha", "alpha", "beta"}},
        {"stored positions win over folders-first and names",
         {{true, "Folder", 2}, {false, "b", 0}, {false, "a", 1}},
         false,
         {"b", "a", "Folder"}},
        {"an item added since is placed by the shell's order against its neighbours",
         {{false, "m", -1}, {false, "z", 0}, {false, "c", 1}, {false, "a", 2}},
         false,
         {"m", "z", "c", "a"}},
        {"the same item placed before the first stored item it goes before",
         {{false, "z", 0}, {false, "c", 1}, {false, "b", -1}},
         false,
         {"b", "z", "c"}},
        {"SortFA ignores the stored positions",
         {{false, "b", 0}, {false, "a", 1}, {true, "Folder", 2}},
         true,
         {"Folder", "a", "b"}},
        {"equal positions (a hand-made value) fall back to the shell's order",
         {{false, "b", 3}, {true, "F", 3}, {false, "a", 1}},
         false,
         {"a", "F", "b"}},
        {"nothing to sort", {}, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sorted(c.items, c.alphabetically), c.expected) << c.what;
}

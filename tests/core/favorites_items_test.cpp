#include "core/app/ini_document.h"
#include "core/collections/favorites_items.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace pelto::core;

namespace pelto::core {

void PrintTo(const FavoriteMenuEntry& entry, std::ostream* out)
{
    *out << '{' << static_cast<int>(entry.kind) << ", " << entry.index << ", " << ::testing::PrintToString(entry.caption)
         << '}';
}

}  // namespace pelto::core

namespace {

bool validUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

TEST(FavoritesItems, NamesLoseTheCharactersFileNamesCannotHold)
{
    EXPECT_EQ(CleanFileName("a\"b*c/d:e<f>g?h\\i|j"), "abcdefghij");
    EXPECT_EQ(CleanFileName("What? Now: \"Yes\""), "What Now Yes");
    EXPECT_EQ(CleanFileName("\"*/:<>?\\|"), "");

    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"  Tom & Jerry: the show?  ", "Tom & Jerry the show"},
        {"line\none\ttab", "line one tab"},
        {"\"*/:<>?\\|", ""},
        {".", ""},
        {"..", ""},
        {" ... ", "..."},
        {".hidden", ".hidden"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FavoriteItemName(c.text), c.expected) << c.text;
    // A long title is cut without splitting a character.
    std::string accents;
    for (int i = 0; i < 200; ++i)
        accents += "\xC3\xA9";
    const std::string cut = FavoriteItemName(accents);
    EXPECT_LE(cut.size(), kMaxFavoriteNameBytes);
    EXPECT_GE(cut.size(), kMaxFavoriteNameBytes - 1);
    EXPECT_TRUE(validUtf8(cut));
}

TEST(FavoritesItems, ARenameKeepsTheShortcutsExtensionAndRefusesWhatNoFileNameHolds)
{
    EXPECT_EQ(RenamedFavoriteFileName("Mail.url", false, "Post"), "Post.url");
    EXPECT_EQ(RenamedFavoriteFileName("Mail.URL", false, "Post"), "Post.URL");
    EXPECT_EQ(RenamedFavoriteFileName("News", true, "Daily News"), "Daily News");
    EXPECT_EQ(RenamedFavoriteFileName("News", true, "v1.2"), "v1.2");
    for (const char* refused : {"", ".", "..", "a/b", "a:b", "why?", "tab\there", "a\\b", "a|b"})
        EXPECT_EQ(RenamedFavoriteFileName("News", true, refused), std::nullopt) << refused;

    const std::set<std::string> taken = {"New Folder", "New Folder (1)"};
    const auto isTaken = [&](const std::string& name) { return taken.contains(name); };
    EXPECT_EQ(FirstFreeFavoriteName("New Folder", "", isTaken), "New Folder (2)");
    EXPECT_EQ(FirstFreeFavoriteName("Other", ".url", isTaken), "Other.url");
    EXPECT_EQ(FavoriteDisplayName("Mail.URL", false), "Mail");
    EXPECT_EQ(FavoriteDisplayName("Old.url", true), "Old.url");
    EXPECT_EQ(FavoriteDisplayName(".url", false), "");
    EXPECT_TRUE(IsShortcutFileName("a.Url"));
    EXPECT_FALSE(IsShortcutFileName("a.lnk"));
    EXPECT_FALSE(IsShortcutFileName("url"));
}

TEST(FavoritesItems, AShortcutFileGivesItsAddressWhateverElseItHolds)
{
    static constexpr char kBinary[] = "\x00\x01\xFF[Internet\x00Shortcut]\x00URL=\x02\xFE\xFF";
    struct Case {
        const char* what;
        std::string text;
        std::string address;
    };
    const Case cases[] = {
        {"as written by the shell", "[InternetShortcut]\r\nURL=http://example.com/\r\nIconIndex=0\r\n",
         "http://example.com/"},
        {"other sections first, any case", "[DEFAULT]\nBASEURL=http://x/\n[internetshortcut]\nurl=http://y/\n", "http://y/"},
        {"no URL", "[InternetShortcut]\r\nIconFile=x.ico\r\n", ""},
        {"an empty URL", "[InternetShortcut]\r\nURL=\r\n", ""},
        {"the URL in another section only", "[Other]\r\nURL=http://z/\r\n", ""},
        {"binary", std::string(kBinary, sizeof kBinary - 1), ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortcutAddress(c.text), c.address) << c.what;

    // A huge file with the address near its end still parses.
    std::string huge(3 * 1024 * 1024, 'x');
    huge += "\n[InternetShortcut]\nURL=http://end.example/\n";
    EXPECT_EQ(ShortcutAddress(huge), "http://end.example/");

    // Writing keeps every other line and reads back.
    const std::string written =
        WriteShortcutAddress("[InternetShortcut]\r\nURL=http://old/\r\nIconIndex=1\r\n[Other]\r\nX=1\r\n", "http://new/");
    EXPECT_EQ(ShortcutAddress(written), "http://new/");
    const IniDocument document = IniDocument::parse(written);
    EXPECT_EQ(document.readValue("InternetShortcut", "IconIndex"), "1");
    EXPECT_EQ(document.readValue("Other", "X"), "1");
    EXPECT_EQ(WriteShortcutAddress("", "http://a/"), "[InternetShortcut]\nURL=http://a/\n");
}

TEST(FavoritesItems, ScriptAddressesDoNotOpenAndEverythingElseDoes)
{
    for (const char* refused : {"", "   ", "javascript:alert(1)", " JavaScript:void(0)", "java\tscript:x", "\x01javascript:x",
                                "VBScript:msgbox", "javascript:"})
        EXPECT_FALSE(FavoriteAddressOpens(refused)) << refused;
    for (const char* opens : {"http://example.com/", "https://a.b/c?d#e", "file:///home/user/x.html", "ftp://h/",
                              "example.com", "about:blank", "javascriptish.example/", "data:text/plain,x"})
        EXPECT_TRUE(FavoriteAddressOpens(opens)) << opens;
}

TEST(FavoritesItems, ADropLandsBesideOrInsideTheTarget)
{
    using P = FavoriteDropPosition;
    using A = FavoriteAttach;
    struct Case {
        const char* what;
        FavoriteDropInput input;
        A expected;
    };
    const Case cases[] = {
        {"above", {P::Above, false, false, 3, 1}, A::Before},
        {"below", {P::Below, true, false, 0, 4}, A::After},
        {"on a folder", {P::OnItem, true, false, 0, 2}, A::FirstChild},
        {"on its own folder", {P::OnItem, true, true, 0, 2}, A::Nothing},
        {"on a shortcut further down", {P::OnItem, false, false, 1, 3}, A::After},
        {"on a shortcut further up", {P::OnItem, false, false, 3, 1}, A::Before},
        {"on the empty part", {P::Elsewhere, true, false, 0, 0}, A::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideFavoriteDrop(c.input), c.expected) << c.what;

    EXPECT_TRUE(DropsIntoItself("/f/A", "/f/A"));
    EXPECT_TRUE(DropsIntoItself("/f/A", "/f/A/B/C"));
    EXPECT_FALSE(DropsIntoItself("/f/A", "/f/AB"));
    EXPECT_FALSE(DropsIntoItself("/f/A/B", "/f/A"));
}

TEST(FavoritesItems, AFolderMenuListsItsItemsAfterOpenAllOrSaysEmpty)
{
    using K = FavoriteMenuEntry::Kind;
    EXPECT_EQ(FavoriteFolderMenu({}, true), (std::vector<FavoriteMenuEntry> {{K::Empty, 0, {}}}));
    const std::string longName(40, 'x');
    EXPECT_EQ(FavoriteFolderMenu({"Tom & Jerry", longName}, true),
              (std::vector<FavoriteMenuEntry> {{K::OpenAll, 0, {}},
                                               {K::Separator, 0, {}},
                                               {K::Item, 0, "Tom && Jerry"},
                                               {K::Item, 1, std::string(30, 'x') + "..."}}));
    EXPECT_EQ(FavoriteFolderMenu({"A"}, false), (std::vector<FavoriteMenuEntry> {{K::Item, 0, "A"}}));
}

#include "core/app/action_table.h"
#include "core/search/search_address.h"
#include "core/search/search_tables.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>

using namespace pelto::core;
using namespace std::string_literals;

namespace {

SearchSettings settingsFor(std::string host, int language = 18, int charset = 6)
{
    return SearchSettings {std::move(host), language, charset};
}

// A stand-in for the library's converter: Latin-1 for the characters it holds (é, ü), nothing
// for the rest, and a count of the calls.
struct Latin1Converter {
    int* calls;
    std::optional<std::string> operator()(std::string_view utf8) const
    {
        ++*calls;
        static const std::map<std::string, char> known = {{"\xc3\xa9", '\xe9'}, {"\xc3\xbc", '\xfc'}};
        std::string out;
        for (std::size_t at = 0; at < utf8.size(); at += 2) {
            const auto it = known.find(std::string(utf8.substr(at, 2)));
            if (it == known.end())
                return std::nullopt;
            out += it->second;
        }
        return out;
    }
};

}  // namespace

TEST(SearchAddress, EveryCategoryBuildsItsAddressFromTheHostLanguageAndCharset)
{
    const SearchSettings settings = settingsFor("h.example");
    const std::string parameters = "hl=en&ie=utf-8&oe=utf-8&q=";
    EXPECT_EQ(SearchParameters(settings), parameters);
    const std::map<SearchCategory, std::string> expected = {
        {SearchCategory::Web, "http://h.example/search?" + parameters},
        {SearchCategory::Images, "http://h.example/images?" + parameters},
        {SearchCategory::Groups, "http://h.example/groups?" + parameters},
        {SearchCategory::Directories, "http://h.example/search?&cat=gwd%2FTop&" + parameters},
        {SearchCategory::News, "http://h.example/news?" + parameters},
        {SearchCategory::Lyrics, std::string(kLyricsSearchAddress)},
        {SearchCategory::Software, std::string(kSoftwareSearchAddress)},
    };
    for (const auto& [category, address] : expected)
        EXPECT_EQ(SearchUrl(category, settings), address) << static_cast<int>(category);
    EXPECT_TRUE(kLyricsSearchAddress.ends_with("/a/search/?q="));
    EXPECT_TRUE(kSoftwareSearchAddress.ends_with("/search.asp?qu="));

    // The language and the character set by their indexes; out of range, English and UTF-8.
    EXPECT_EQ(SearchParameters(settingsFor("h", 38, 9)), "hl=ja&ie=euc-jp&oe=euc-jp&q=");
    EXPECT_EQ(SearchParameters(settingsFor("h", 12, 14)), "hl=zh-CN&ie=Windows-1252&oe=Windows-1252&q=");
    EXPECT_EQ(SearchParameters(settingsFor("h", 81, 15)), parameters);
    EXPECT_EQ(SearchParameters(settingsFor("h", -1, -1)), parameters);
    // A test server's host and port; a host given with its own scheme keeps it.
    EXPECT_EQ(SearchUrl(SearchCategory::Web, settingsFor("127.0.0.1:8080")), "http://127.0.0.1:8080/search?" + parameters);
    EXPECT_EQ(SearchUrl(SearchCategory::Web, settingsFor("https://h.example/")), "https://h.example/search?" + parameters);
}

TEST(SearchAddress, KeywordsAreEncodedAsTheSearchFormSendsThem)
{
    const struct Case {
        std::string typed;
        std::string sent;
    } cases[] = {
        {"a b", "a+b"},
        {"a+b & c", "a%2Bb+%26+c"},
        {"a  b", "a++b"},
        {"say \"hi\"", "say+%22hi%22"},
        {"  \t padded \r\n", "padded"},
        {"\x01\x7f", ""},
        {"", ""},
        // Inside the text, control characters are escaped rather than dropped.
        {"a\tb", "a%09b"},
        // "%" and "#" would change what the address means.
        {"100% C#", "100%25+C%23"},
        {"a=b/c?d", "a=b/c?d"},
        // UTF-8: every byte of a letter outside ASCII escaped.
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"\xe6\x97\xa5\xe6\x9c\xac", "%E6%97%A5%E6%9C%AC"},
        // Bytes that are not UTF-8 count as the replacement character.
        {"a\xff" "b", "a%EF%BF%BDb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeSearchText(c.typed, {}), c.sent) << c.typed;

    const std::string web = "http://h/search?hl=en&ie=utf-8&oe=utf-8&q=";
    EXPECT_EQ(SearchAddress(SearchCategory::Web, "a b", settingsFor("h"), {}), web + "a+b");
}

TEST(SearchAddress, LettersTheCharsetLacksAreSentAsNumericReferences)
{
    int calls = 0;
    const CharsetConverter latin1 = Latin1Converter {&calls};
    EXPECT_EQ(EncodeSearchText("caf\xc3\xa9 m\xc3\xbc" "de", latin1), "caf%E9+m%FCde");
    EXPECT_EQ(calls, 2);
    // The euro sign is not in the set: its reference, encoded; the é beside it still converts.
    EXPECT_EQ(EncodeSearchText("5\xe2\x82\xac\xc3\xa9", latin1), "5%26%238364%3B%E9");
    EXPECT_EQ(EncodeSearchText("\xf0\x9f\x98\x80", latin1), "%26%23128512%3B");
    EXPECT_EQ(EncodeSearchText("\xff", latin1), "%26%2365533%3B");
}

TEST(SearchAddress, LongKeywordsAreEncodedInLinearTime)
{
    // 100 KB of keywords, half of them letters the set lacks, each sent as a reference.
    std::string text;
    while (text.size() < 100 * 1024)
        text += "ab \xe2\x82\xac\xc3\xa9 ";
    int calls = 0;
    const auto start = std::chrono::steady_clock::now();
    const std::string sent = EncodeSearchText(text, Latin1Converter {&calls});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_EQ(sent.substr(0, 28), "ab+%26%238364%3B%E9+ab+%26%2");
    EXPECT_EQ(sent.find_first_of(" \"#&\r\n"), std::string::npos);
}

TEST(SearchAddress, AdvancedSearchPutsEachBoxInItsParameter)
{
    const AdvancedKeywords keywords {"red car", "", "a+b", "\"x\""};
    EXPECT_EQ(AdvancedSearchAddress(SearchCategory::Images, keywords, settingsFor("h"), {}),
              "http://h/images?hl=en&ie=utf-8&oe=utf-8&q=&as_q=red+car&btnG=Google+Search&as_epq=&as_oq=a%2Bb&as_eq=%22x%22");
}

TEST(SearchAddress, SiteSearchFollowsTheAddressAndTheSearchBar)
{
    const SearchSettings settings = settingsFor("www.google.com");
    const std::string web = "http://www.google.com/search?hl=en&ie=utf-8&oe=utf-8&q=";
    const std::string siteSearch = web + "site:www.b.example+old+words";
    const struct Case {
        std::string address;
        std::string searchText;
        bool enabled;
        std::optional<std::string> opens;
    } cases[] = {
        {"http://www.b.example/a/b.html", "new words", true, web + "site:www.b.example+new+words"},
        {"http://www.b.example/", "", false, std::nullopt},
        // A page of the search service that is no site search.
        {web + "plain", "x", false, web + "site:www.google.com+x"},
        {"http://www.google.de/", "x", false, web + "site:www.google.de+x"},
        // On a site search's result, the new keywords take the old ones' place.
        {siteSearch, "new", true, web + "site:www.b.example+new"},
        {"HTTP://WWW.GOOGLE.COM/SEARCH?HL=EN&IE=UTF-8&OE=UTF-8&Q=SITE:x.y+z", "new",
         true, "HTTP://WWW.GOOGLE.COM/SEARCH?HL=EN&IE=UTF-8&OE=UTF-8&Q=SITE:x.y+new"},
        // A site search without keywords has no "+" to put them after.
        {web + "site:x.y", "new", false, web + "site:www.google.com+new"},
        // No host: local files (with a dot in their name), a single word.
        {"file:///home/a/page.html", "x", false, std::nullopt},
        {"C:\\dir\\page.html", "x", false, std::nullopt},
        {"/home/a/page.html", "x", false, std::nullopt},
        {"localhost/a", "x", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(SearchSiteEnabled(c.address, c.searchText, settings), c.enabled);
        EXPECT_EQ(SiteSearchAddress(c.address, c.searchText, settings, {}), c.opens);
    }
    EXPECT_TRUE(IsSiteSearchAddress(siteSearch, settings));
    EXPECT_FALSE(IsSiteSearchAddress(web + "site:x", settings));

    // The configured search host counts as the search service, so that its own result pages
    // are treated alike.
    const SearchSettings local = settingsFor("127.0.0.1:8080");
    EXPECT_FALSE(SearchSiteEnabled("http://127.0.0.1:8080/search?q=a", "x", local));
    EXPECT_TRUE(SearchSiteEnabled("http://127.0.0.1:9090/a", "x", local));
}

TEST(SearchAddress, PanelSearchesOpenInANewPageByTheirCheckBoxOrForLackOfAPage)
{
    EXPECT_TRUE(PanelSearchOpensNewPage(true, true));
    EXPECT_TRUE(PanelSearchOpensNewPage(false, false));
    EXPECT_FALSE(PanelSearchOpensNewPage(false, true));
}

TEST(SearchTables, CategoriesLanguagesAndCharsets)
{
    ASSERT_EQ(SearchCategories().size(), 7u);
    std::set<std::string_view> actions;
    for (int id = 1; id <= 7; ++id) {
        const SearchCategoryEntry* entry = SearchCategoryAt(id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(static_cast<int>(entry->category), id);
        EXPECT_NE(FindAction(entry->action), nullptr) << entry->action;
        actions.insert(entry->action);
    }
    EXPECT_EQ(actions.size(), 7u);
    EXPECT_EQ(SearchCategoryAt(0), nullptr);
    EXPECT_EQ(SearchCategoryAt(8), nullptr);

    ASSERT_EQ(SearchLanguages().size(), 81u);
    EXPECT_EQ(SearchLanguages()[0].name, "Afrikaans");
    EXPECT_EQ(SearchLanguages()[18].name, "English");
    EXPECT_EQ(SearchLanguages()[30].code, "iw");
    EXPECT_EQ(SearchLanguages()[57].code, "pt-PT");
    EXPECT_EQ(SearchLanguages()[80].name, "Welsh");
    EXPECT_EQ(SearchLanguageCode(80), "cy");

    const std::string charsets[] = {"windows-1256", "windows-1257", "windows-1250", "gb2312", "big5",
                                    "windows-1251", "utf-8", "windows-1253", "windows-1255", "euc-jp",
                                    "euc-kr", "windows-874", "windows-1254", "windows-1258", "Windows-1252"};
    for (int index = 0; index < 15; ++index)
        EXPECT_EQ(SearchCharset(index), charsets[index]);
    EXPECT_EQ(SearchCharset(15), "utf-8");
}

TEST(SearchTables, DefaultEncodingFollowsTheSystemLanguage)
{
    const struct Case {
        std::uint16_t langId;
        bool cp936;
        bool cp950;
        int index;
    } cases[] = {
        {0x0411, true, true, 9},    // Japanese: euc-jp
        {0x0401, true, true, 0},    {0x4001, true, true, 0},
        {0x0426, true, true, 1},    {0x0415, true, true, 2},
        {0x0804, true, false, 3},   {0x1004, false, true, 6},
        {0x0404, false, true, 4},   {0x0C04, true, false, 6},
        {0x0419, true, true, 5},    {0x0408, true, true, 7},
        {0x040D, true, true, 8},    {0x0812, true, true, 10},
        {0x041E, true, true, 11},   {0x041F, true, true, 12},
        {0x042A, true, true, 13},   {0x0407, true, true, 14},
        {0x500A, true, true, 14},   {0x0438, true, true, 14},
        {0x0409, true, true, 6},    {0x0000, true, true, 6},
        {0xFFFF, true, true, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultSearchEncoding(c.langId, c.cp936, c.cp950), c.index) << std::hex << c.langId;
}

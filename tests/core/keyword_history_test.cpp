#include "core/search/keyword_highlight.h"
#include "core/search/keyword_history.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using namespace pelto::core;
using namespace std::string_literals;

namespace {

using Words = std::vector<std::string>;

// Folds the two-byte Latin letters the tests use, as the front end's Unicode comparison does.
bool sameLatin(std::string_view a, std::string_view b)
{
    const auto fold = [](std::string text) {
        for (std::size_t at = 0; (at = text.find("\xc3\x9c", at)) != std::string::npos;)
            text.replace(at, 2, "\xc3\xbc");
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    return fold(std::string(a)) == fold(std::string(b));
}

}  // namespace

TEST(KeywordHistory, AddingAppendsNewKeywordsOnlyAndKeepsTheFileAsItWas)
{
    const struct Case {
        const char* name;
        std::string file;
        std::string typed;
        std::optional<std::string> written;
    } cases[] = {
        {"first keyword", "", "red car", "red car\r\n"},
        {"appended last", "a\r\nb\r\n", "c", "a\r\nb\r\nc\r\n"},
        {"known in capitals", "Red Car\r\n", "red car", std::nullopt},
        {"known, other letters folded by the front end", "M\xc3\x9cller\r\n", "m\xc3\xbcller", std::nullopt},
        {"a file without its last break", "a", "b", "a\r\nb\r\n"},
        {"lines of other programs kept byte for byte", "a\nb\r\xff\x00\r\n"s, "c", "a\nb\r\xff\x00\r\nc\r\n"s},
        {"empty", "a\r\n", "", std::nullopt},
        {"blank", "a\r\n", "   ", std::nullopt},
        // A line break inside would split the keyword into two lines.
        {"control characters", "", "two\r\nlines\t!", "two  lines !\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddKeyword(c.file, c.typed, sameLatin), c.written);
    }
    EXPECT_FALSE(SameKeyword("M\xc3\x9cller", "m\xc3\xbcller", {}));
    EXPECT_TRUE(SameKeyword("ABC", "abc", {}));
}

TEST(KeywordHistory, TheListsShowTheValidKeywordsMostRecentlyAdded)
{
    const struct Case {
        const char* name;
        std::string file;
        Words shown;
    } cases[] = {
        {"crlf", "b\r\na\r\n", {"b", "a"}},
        {"cr and lf alone, no final break", "a\rb\nc", {"a", "b", "c"}},
        {"blank lines", "\r\n  \r\na\r\n\r\n", {"a"}},
        {"spaces kept", " a \r\n", {" a "}},
        {"junk left out", "good\r\n\x00\x01zz\r\n\xff\xfe\r\nok \xc3\xa9\r\n"s, {"good", "ok \xc3\xa9"}},
        {"empty", "", {}},
        {"only breaks", "\r\n\n\r", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeywordsToShow(c.file), c.shown);
    }
    const std::string tooLong(kMaxShownKeywordBytes + 1, 'x');
    EXPECT_EQ(KeywordsToShow("a\r\n" + tooLong + "\r\nb"), (Words {"a", "b"}));
}

TEST(KeywordHistory, AMillionLinesStayQuickAndTheListsBounded)
{
    std::string file;
    for (int line = 0; line < 1000000; ++line)
        file += "keyword " + std::to_string(line) + "\r\n";
    const auto start = std::chrono::steady_clock::now();
    const Words shown = KeywordsToShow(file);
    const std::optional<std::string> added = AddKeyword(file, "one more", sameLatin);
    const std::optional<std::string> known = AddKeyword(file, "KEYWORD 999999", sameLatin);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    ASSERT_EQ(shown.size(), kMaxShownKeywords);
    EXPECT_EQ(shown.front(), "keyword 999000");
    EXPECT_EQ(shown.back(), "keyword 999999");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->size(), file.size() + 10);
    EXPECT_FALSE(known);
}

TEST(KeywordHighlight, SearchBarTextSplitsIntoWords)
{
    const struct Case {
        std::string text;
        Words words;
    } cases[] = {
        {"red \"car\" blue", {"red", "car", "blue"}},
        {"  one  ", {"one"}},
        {"\"single\"", {"single"}},
        // Quotes are looked at after the cut: a phrase in quotes keeps them on its ends.
        {"\"red car\"", {"\"red", "car\""}},
        // Two spaces in a row leave the rest as one word, its space kept.
        {"a  b c", {"a", " b c"}},
        {"\"\" x \"", {"x", "\""}},
        {"", {}},
        {"\t\r\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitHighlightWords(c.text), c.words) << c.text;
}

TEST(KeywordHighlight, ColoursRepeatAndASecondUseTakesTheMarksAway)
{
    const std::vector<std::string_view> colours = {"yellow", "Red", "Aqua", "Fuchsia", "Blue", "Lime", "yellow"};
    for (std::size_t index = 0; index < colours.size(); ++index)
        EXPECT_EQ(HighlightColour(index), colours[index]) << index;

    const struct Case {
        Words marked;
        Words typed;
        bool removeMarks;
        bool markTyped;
    } cases[] = {
        {{}, {"a", "b"}, false, true},
        {{"a", "b"}, {"a", "b"}, true, false},
        {{"a", "b"}, {"a", "c"}, true, true},
        {{"a", "b"}, {"b", "a"}, true, true},
        {{"a"}, {}, true, true},
    };
    for (const Case& c : cases) {
        const HighlightPlan plan = PlanHighlight(c.marked, c.typed);
        EXPECT_EQ(plan.removeMarks, c.removeMarks);
        EXPECT_EQ(plan.markTyped, c.markTyped);
    }
}

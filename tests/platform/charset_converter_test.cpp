// Search keywords in each character set of the encoding table, converted by the library the
// program takes them from.
#include "core/search/search_address.h"
#include "core/search/search_tables.h"
#include "platform/charset_converter.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <string>

using namespace pelto;

TEST(CharsetConverter, KeywordsAreSentInEachCharsetOfTheTable)
{
    const struct Case {
        int index;
        const char* typed;
        const char* sent;
    } cases[] = {
        {0, "سلام", "%D3%E1%C7%E3"},
        {1, "ąžuolas", "%E0%FEuolas"},
        {2, "Łódź", "%A3%F3d%9F"},
        {3, "中文", "%D6%D0%CE%C4"},
        // The second byte of a Big5 letter may be a backslash: it is escaped like the rest.
        {4, "中文許", "%A4%A4%A4%E5%B3%5C"},
        {5, "Привет", "%CF%F0%E8%E2%E5%F2"},
        {6, "日本€", "%E6%97%A5%E6%9C%AC%E2%82%AC"},
        {7, "Αθήνα", "%C1%E8%DE%ED%E1"},
        {8, "שלום", "%F9%EC%E5%ED"},
        {9, "日本語", "%C6%FC%CB%DC%B8%EC"},
        {10, "한국", "%C7%D1%B1%B9"},
        {11, "ไทย", "%E4%B7%C2"},
        {12, "İğne", "%DD%F0ne"},
        {13, "Đơn", "%D0%F5n"},
        {14, "café €", "caf%E9+%80"},
    };
    for (const Case& c : cases) {
        const std::string_view charset = core::SearchCharset(c.index);
        SCOPED_TRACE(std::string(charset));
        EXPECT_TRUE(platform::CharsetAvailable(charset));
        const core::CharsetConverter converter = platform::CharsetConverterFor(charset);
        ASSERT_TRUE(converter);
        EXPECT_EQ(core::EncodeSearchText(c.typed, converter), c.sent);
    }
}

TEST(CharsetConverter, LettersASetLacksGoAsReferencesAndUnknownSetsAsUtf8)
{
    const core::CharsetConverter western = platform::CharsetConverterFor("Windows-1252");
    EXPECT_EQ(core::EncodeSearchText("日 é", western), "%26%2326085%3B+%E9");
    EXPECT_EQ(core::EncodeSearchText("é", platform::CharsetConverterFor("windows-1251")), "%26%23233%3B");

    EXPECT_FALSE(platform::CharsetAvailable("no-such-charset"));
    const core::CharsetConverter unknown = platform::CharsetConverterFor("no-such-charset");
    EXPECT_FALSE(unknown);
    EXPECT_EQ(core::EncodeSearchText("é", unknown), "%C3%A9");
}

TEST(CharsetConverter, AHundredKilobytesOfLettersTheSetLacksStayQuick)
{
    std::string text;
    while (text.size() < 100 * 1024)
        text += "日é";
    QElapsedTimer timer;
    timer.start();
    const std::string sent = core::EncodeSearchText(text, platform::CharsetConverterFor("Windows-1252"));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(sent.substr(0, 17), "%26%2326085%3B%E9");
}

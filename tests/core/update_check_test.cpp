#include "core/system/update_check.h"

#include <gtest/gtest.h>

using namespace pelto::core;

TEST(UpdateCheck, AnswersAreOneNumberComparedWithTheBuild)
{
    using A = UpdateAnswer;
    const struct {
        const char* body;
        A expected;
    } cases[] = {
        {"800200102\r\n", A::Newer},
        {"  800200102 ", A::Newer},
        {"800200101", A::Latest},
        {"800200100\n", A::Latest},
        {"8.02", A::Invalid},
        {"", A::Invalid},
        {" \r\n", A::Invalid},
        {"800200102\r\nx", A::Invalid},
        {"-1", A::Invalid},
        {"18446744073709551615", A::Newer},   // the largest 64-bit number
        {"18446744073709551616", A::Invalid}, // one more no longer fits
        {"<html>800200102</html>", A::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(EvaluateUpdateAnswer(c.body), c.expected);
    }
}

TEST(UpdateCheck, CheckDatesReadInEveryFormTheyWereWritten)
{
    const CivilDate day {2026, 12, 3};
    EXPECT_EQ(FormatCheckDate(day), "2026-12-03");
    const struct {
        const char* text;
        std::optional<CivilDate> expected;
    } cases[] = {
        {"2026-12-03", day},
        {"2026-12-03T22:15:00", day},
        {"2026-12-03 22:15:00", day},
        {"12/3/2026", day},          // month first
        {"03.12.2026", day},         // day first
        {"25/12/2026", CivilDate {2026, 12, 25}},  // no month 25: day first
        {"2026/12/03", day},
        {"3.12.26", day},
        {"2026-02-30", std::nullopt},
        {"yesterday", std::nullopt},
        {"2026-12", std::nullopt},
        {"12-03-2026", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseCheckDate(c.text), c.expected);
    }
}

TEST(UpdateCheck, QuietCheckRunsFiveDaysAfterTheLast)
{
    const CivilDate today {2027, 1, 2};
    const struct {
        const char* last;
        bool due;
    } cases[] = {
        {"", true},
        {"2026-12-29", false},  // four days
        {"2026-12-28", true},   // five days, across the year's end
        {"2027-01-06", false},  // four days ahead
        {"2027-01-07", true},   // a clock set back: five days ahead counts too
        {"12/28/2026", true},   // the old locale form still runs the check
        {"12/30/2026", false},
        {"not a date", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        EXPECT_EQ(UpdateCheckDue(c.last, today), c.due);
    }
}

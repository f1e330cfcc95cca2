#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelto::core {

// The build number the program compares with the one its maker announces.
inline constexpr std::uint64_t kOwnBuildNumber = 800200101;

// The update host's answer, read.
enum class UpdateAnswer {
    Newer,    // a build newer than this one exists
    Latest,   // this build is the latest
    Invalid,  // not a number: nothing is concluded and nothing is recorded
};

// The body holds one decimal number, perhaps with spaces and line breaks around it. Anything
// else, an empty body, or a number too large for 64 bits is invalid.
UpdateAnswer EvaluateUpdateAnswer(std::string_view body, std::uint64_t ownBuild = kOwnBuildNumber);

// A calendar day.
struct CivilDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    bool operator==(const CivilDate&) const = default;
};

// The day as LastCheckNew stores it: "YYYY-MM-DD".
std::string FormatCheckDate(const CivilDate& date);

// The day of a LastCheckNew value: an ISO date, an ISO date and time, or a short date of the
// forms older versions wrote in the user's locale ("12/31/2026", "31.12.2026", "31/12/2026",
// "2026/12/31", perhaps followed by a time). A "/" date whose first number may be a month is
// read month first. Nothing when the text is no such date.
std::optional<CivilDate> ParseCheckDate(std::string_view text);

// Days from one day to another (negative when the second is earlier).
long long DaysBetween(const CivilDate& from, const CivilDate& to);

// Whether the quiet check runs at start: when no check has succeeded yet, or the last one lies
// five or more whole days away in either direction. A value that is no date starts nothing.
bool UpdateCheckDue(std::string_view lastCheckNew, const CivilDate& today);

}  // namespace pelto::core

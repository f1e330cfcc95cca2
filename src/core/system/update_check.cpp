#include "core/system/update_check.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace pelto::core {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<CivilDate> validDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return CivilDate {year, month, day};
}

// Days since 1970-01-01 in the proleptic Gregorian calendar.
long long daysFromCivil(const CivilDate& date)
{
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const int m = date.month;
    const long long dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct DateFields {
    std::vector<int> numbers;
    std::vector<size_t> widths;
    char separator = 0;
};

// The three numbers of a date at the text's start, with one separator between them; what
// follows must be the end or a time after a space or "T".
std::optional<DateFields> dateFields(std::string_view text)
{
    DateFields fields;
    size_t at = 0;
    for (int part = 0; part < 3; ++part) {
        const size_t start = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        if (at == start || at - start > 4)
            return std::nullopt;
        int value = 0;
        std::from_chars(text.data() + start, text.data() + at, value);
        fields.numbers.push_back(value);
        fields.widths.push_back(at - start);
        if (part == 2)
            break;
        if (at >= text.size())
            return std::nullopt;
        const char separator = text[at];
        if (separator != '-' && separator != '/' && separator != '.')
            return std::nullopt;
        if (fields.separator && separator != fields.separator)
            return std::nullopt;
        fields.separator = separator;
        ++at;
    }
    if (at < text.size() && text[at] != ' ' && text[at] != 'T')
        return std::nullopt;
    return fields;
}

}  // namespace

UpdateAnswer EvaluateUpdateAnswer(std::string_view body, std::uint64_t ownBuild)
{
    const std::string_view number = trimmed(body);
    if (number.empty())
        return UpdateAnswer::Invalid;
    for (const char c : number) {
        if (!isDigit(c))
            return UpdateAnswer::Invalid;
    }
    std::uint64_t announced = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), announced);
    if (error != std::errc() || end != number.data() + number.size())
        return UpdateAnswer::Invalid;
    return ownBuild < announced ? UpdateAnswer::Newer : UpdateAnswer::Latest;
}

std::string FormatCheckDate(const CivilDate& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<CivilDate> ParseCheckDate(std::string_view text)
{
    const std::optional<DateFields> fields = dateFields(trimmed(text));
    if (!fields)
        return std::nullopt;
    const std::vector<int>& n = fields->numbers;
    const auto fullYear = [](int year, size_t width) { return width <= 2 ? 2000 + year : year; };
    if (fields->widths[0] == 4) {
        // Year first: ISO and the East Asian short dates.
        if (fields->widths[1] > 2 || fields->widths[2] > 2)
            return std::nullopt;
        return validDate(n[0], n[1], n[2]);
    }
    if (fields->separator == '-' || fields->widths[0] > 2 || fields->widths[1] > 2
        || (fields->widths[2] != 4 && fields->widths[2] != 2))
        return std::nullopt;
    const int year = fullYear(n[2], fields->widths[2]);
    if (fields->separator == '.')
        return validDate(year, n[1], n[0]);
    if (const std::optional<CivilDate> monthFirst = validDate(year, n[0], n[1]))
        return monthFirst;
    return validDate(year, n[1], n[0]);
}

long long DaysBetween(const CivilDate& from, const CivilDate& to)
{
    return daysFromCivil(to) - daysFromCivil(from);
}

bool UpdateCheckDue(std::string_view lastCheckNew, const CivilDate& today)
{
    if (trimmed(lastCheckNew).empty())
        return true;
    const std::optional<CivilDate> last = ParseCheckDate(lastCheckNew);
    if (!last)
        return false;
    const long long days = DaysBetween(*last, today);
    return days > 4 || days < -4;
}

}  // namespace pelto::core

#include "core/search/keyword_history.h"

#include "core/search/utf8_text.h"

#include <algorithm>

namespace pelto::core {

namespace {

bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Calls each(line) for every line of the bytes, in order, until it returns false.
template <class Each>
void forEachLine(std::string_view bytes, Each each)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            each(bytes.substr(at));
            return;
        }
        if (!each(bytes.substr(at, end - at)))
            return;
        at = end + 1;
        if (bytes[end] == '\r' && at < bytes.size() && bytes[at] == '\n')
            ++at;
    }
}

bool shown(std::string_view line)
{
    if (line.empty() || line.size() > kMaxShownKeywordBytes || isBlank(line))
        return false;
    if (std::any_of(line.begin(), line.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); }))
        return false;
    return IsWellFormedUtf8(line);
}

}  // namespace

std::vector<std::string> KeywordsToShow(std::string_view bytes)
{
    // Walked from the end, so that a huge file costs no more than the lines that are shown.
    std::vector<std::string> newestFirst;
    std::size_t end = bytes.size();
    if (end == 0)
        return newestFirst;
    // The break that ends the last line starts no line of its own.
    if (bytes[end - 1] == '\n' && end > 1 && bytes[end - 2] == '\r')
        end -= 2;
    else if (bytes[end - 1] == '\n' || bytes[end - 1] == '\r')
        end -= 1;
    while (newestFirst.size() < kMaxShownKeywords) {
        const std::size_t lineBreak = end == 0 ? std::string_view::npos : bytes.find_last_of("\r\n", end - 1);
        const std::size_t start = lineBreak == std::string_view::npos ? 0 : lineBreak + 1;
        const std::string_view line = bytes.substr(start, end - start);
        if (shown(line))
            newestFirst.emplace_back(line);
        if (lineBreak == std::string_view::npos)
            break;
        // CR LF is one break.
        end = lineBreak;
        if (bytes[lineBreak] == '\n' && lineBreak > 0 && bytes[lineBreak - 1] == '\r')
            end = lineBreak - 1;
    }
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

std::string KeywordToStore(std::string_view text)
{
    std::string stored(text);
    std::replace_if(stored.begin(), stored.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); }, ' ');
    return stored;
}

bool SameKeyword(std::string_view a, std::string_view b, const SameKeywordIgnoringCase& unicodeSame)
{
    if (isAscii(a) && isAscii(b)) {
        return a.size() == b.size()
            && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
    }
    return unicodeSame ? unicodeSame(a, b) : a == b;
}

std::optional<std::string> AddKeyword(std::string_view bytes, std::string_view text,
                                      const SameKeywordIgnoringCase& unicodeSame)
{
    const std::string keyword = KeywordToStore(text);
    if (keyword.empty() || isBlank(keyword))
        return std::nullopt;
    bool known = false;
    forEachLine(bytes, [&](std::string_view line) {
        known = SameKeyword(line, keyword, unicodeSame);
        return !known;
    });
    if (known)
        return std::nullopt;
    std::string written(bytes);
    if (!written.empty() && written.back() != '\n' && written.back() != '\r')
        written += "\r\n";
    written += keyword;
    written += "\r\n";
    return written;
}

}  // namespace pelto::core

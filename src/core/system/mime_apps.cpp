#include "core/system/mime_apps.h"

#include <algorithm>

namespace pelto::core {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// One line of the text without its "\n".
struct Line {
    std::string_view text;
    bool ended = false;  // a "\n" followed it
};

std::vector<Line> splitLines(std::string_view text)
{
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back({text, false});
            break;
        }
        lines.push_back({text.substr(0, end), true});
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The section a header line opens, or nothing for any other line.
std::optional<std::string_view> sectionOf(std::string_view line)
{
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    return line.substr(1, line.size() - 2);
}

// The key of a "key=value" line, or nothing for comments and junk.
std::optional<std::string_view> keyOf(std::string_view line)
{
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#')
        return std::nullopt;
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = trimmed(content.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    return key;
}

std::string_view valueOf(std::string_view line)
{
    const std::string_view content = trimmed(line);
    return trimmed(content.substr(content.find('=') + 1));
}

}  // namespace

std::vector<std::string> MimeAppsEntries(std::string_view value)
{
    std::vector<std::string> entries;
    while (!value.empty()) {
        const std::size_t end = value.find(';');
        const std::string_view entry = trimmed(value.substr(0, end));
        if (!entry.empty())
            entries.emplace_back(entry);
        if (end == std::string_view::npos)
            break;
        value.remove_prefix(end + 1);
    }
    return entries;
}

std::optional<std::string> MimeAppsValue(std::string_view text, std::string_view section, std::string_view key)
{
    bool inside = false;
    bool seen = false;  // the section has been met and left: later repeats do not count
    for (const Line& line : splitLines(text)) {
        if (const auto name = sectionOf(line.text)) {
            if (inside)
                seen = true;
            inside = !seen && *name == section;
            continue;
        }
        if (inside && keyOf(line.text) == key)
            return std::string(valueOf(line.text));
    }
    return std::nullopt;
}

std::optional<std::string> MimeAppsDefault(std::string_view text, std::string_view mimeType)
{
    const std::optional<std::string> value = MimeAppsValue(text, kDefaultApplicationsSection, mimeType);
    if (!value)
        return std::nullopt;
    std::vector<std::string> entries = MimeAppsEntries(*value);
    if (entries.empty())
        return std::nullopt;
    return std::move(entries.front());
}

std::string SetMimeAppsValues(std::string_view text, std::string_view section,
                              const std::vector<MimeAppsChange>& changes)
{
    const std::vector<Line> lines = splitLines(text);
    // The line end the text uses, for the lines that are added.
    const bool crlf = !lines.empty() && lines.front().ended && !lines.front().text.empty()
                      && lines.front().text.back() == '\r';
    const std::string newline = crlf ? "\r\n" : "\n";
    const auto changeOf = [&](std::string_view key) {
        return std::find_if(changes.begin(), changes.end(), [&](const MimeAppsChange& c) { return c.first == key; });
    };

    std::string out;
    out.reserve(text.size() + 64 * changes.size());
    std::vector<bool> done(changes.size(), false);
    bool inside = false;
    bool sectionFound = false;
    bool lastEnded = true;
    const auto append = [&](std::string_view line, bool ended) {
        out.append(line);
        if (ended)
            out.append("\n");
        lastEnded = ended;
    };
    const auto addMissing = [&] {
        for (std::size_t i = 0; i < changes.size(); ++i) {
            if (done[i] || !changes[i].second)
                continue;
            if (!lastEnded)
                out.append(newline);
            out.append(changes[i].first).append("=").append(*changes[i].second).append(newline);
            lastEnded = true;
            done[i] = true;
        }
    };

    // Lines at the end of the section that are blank or comments stay after what is added.
    std::size_t sectionEnd = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        if (const auto name = sectionOf(line.text)) {
            if (inside)
                addMissing();
            inside = *name == section;
            if (inside) {
                sectionFound = true;
                // Where this section's last key line is: new keys go after it.
                sectionEnd = index;
                for (std::size_t next = index + 1; next < lines.size() && !sectionOf(lines[next].text); ++next) {
                    if (keyOf(lines[next].text))
                        sectionEnd = next;
                }
            }
            append(line.text, line.ended);
            if (inside && sectionEnd == index)
                addMissing();
            continue;
        }
        if (inside) {
            if (const auto key = keyOf(line.text)) {
                const auto change = changeOf(*key);
                if (change != changes.end()) {
                    const std::size_t i = std::size_t(change - changes.begin());
                    if (!done[i] && change->second) {
                        const bool cr = !line.text.empty() && line.text.back() == '\r';
                        std::string replaced = change->first + "=" + *change->second + (cr ? "\r" : "");
                        append(replaced, line.ended);
                    }
                    done[i] = true;
                    if (index == sectionEnd)
                        addMissing();
                    continue;
                }
            }
        }
        append(line.text, line.ended);
        if (inside && index == sectionEnd)
            addMissing();
    }
    if (!sectionFound && std::any_of(changes.begin(), changes.end(), [](const MimeAppsChange& c) { return c.second; })) {
        if (!lastEnded)
            out.append(newline);
        if (!out.empty() && out.find_last_not_of("\r\n") != std::string::npos)
            out.append(newline);
        out.append("[").append(section).append("]").append(newline);
        lastEnded = true;
    }
    addMissing();
    return out;
}

}  // namespace pelto::core

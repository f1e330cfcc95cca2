#include "core/system/desktop_entries.h"

#include "core/system/mime_apps.h"

#include <algorithm>

namespace pelto::core {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string> splitList(std::string_view value)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= value.size()) {
        const size_t end = std::min(value.find(';', start), value.size());
        const std::string_view item = trimmed(value.substr(start, end - start));
        if (!item.empty())
            items.emplace_back(item);
        start = end + 1;
    }
    return items;
}

// Calls visit(key, value) for each line of the group.
template <typename Visit>
void forEachInGroup(std::string_view text, std::string_view group, Visit visit)
{
    bool inGroup = false;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inGroup = line == "[" + std::string(group) + "]";
            continue;
        }
        const size_t equals = line.find('=');
        if (inGroup && equals != std::string_view::npos)
            visit(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
    }
}

// The words of an Exec value, with its quoting undone.
std::vector<std::string> execWords(std::string_view exec)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < exec.size())
                word += exec[++i];
            else
                word += c;
        } else if (c == '"') {
            quoted = true;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string programOf(std::string_view exec)
{
    std::vector<std::string> words = execWords(exec);
    // "env VAR=x program" and the like name the program later.
    size_t at = 0;
    if (!words.empty() && (words[0] == "env" || words[0].ends_with("/env"))) {
        at = 1;
        while (at < words.size() && words[at].find('=') != std::string::npos)
            ++at;
    }
    if (at >= words.size())
        return {};
    const std::string& program = words[at];
    const size_t slash = program.rfind('/');
    return slash == std::string::npos ? program : program.substr(slash + 1);
}

bool contains(const std::vector<std::string>& items, std::string_view item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text, std::string_view id)
{
    DesktopEntry entry;
    entry.id = id;
    std::string type;
    forEachInGroup(text, "Desktop Entry", [&](std::string_view key, std::string_view value) {
        if (key == "Type")
            type = value;
        else if (key == "Name")
            entry.name = value;
        else if (key == "Icon")
            entry.icon = value;
        else if (key == "Exec")
            entry.exec = value;
        else if (key == "MimeType")
            entry.mimeTypes = splitList(value);
        else if (key == "Categories")
            entry.categories = splitList(value);
        else if (key == "Hidden")
            entry.hidden = value == "true";
        else if (key == "NoDisplay")
            entry.noDisplay = value == "true";
    });
    if (type != "Application" || entry.exec.empty())
        return std::nullopt;
    return entry;
}

std::optional<std::string> DefaultHandlerId(const std::vector<std::string>& mimeAppsTexts, std::string_view mimeType,
                                            const std::function<bool(const std::string&)>& installed)
{
    for (const std::string& text : mimeAppsTexts) {
        const std::optional<std::string> listed = MimeAppsValue(text, kDefaultApplicationsSection, mimeType);
        for (const std::string& id : MimeAppsEntries(listed.value_or(std::string()))) {
            if (installed(id))
                return id;
        }
    }
    return std::nullopt;
}

std::vector<std::string> ExecCommand(std::string_view exec, const std::vector<std::string>& arguments)
{
    std::vector<std::string> command;
    bool placed = false;
    for (const std::string& word : execWords(exec)) {
        if (word == "%F" || word == "%U") {
            command.insert(command.end(), arguments.begin(), arguments.end());
            placed = true;
            continue;
        }
        if (word == "%f" || word == "%u") {
            if (!arguments.empty())
                command.push_back(arguments.front());
            placed = true;
            continue;
        }
        std::string expanded;
        for (size_t i = 0; i < word.size(); ++i) {
            if (word[i] != '%' || i + 1 >= word.size()) {
                expanded += word[i];
                continue;
            }
            const char code = word[++i];
            if (code == '%')
                expanded += '%';
            else if ((code == 'f' || code == 'u') && !arguments.empty()) {
                expanded += arguments.front();
                placed = true;
            }
        }
        if (!expanded.empty())
            command.push_back(std::move(expanded));
    }
    if (!placed)
        command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

std::vector<HtmlEditor> HtmlEditors(const std::vector<DesktopEntry>& entries, std::string_view ownId)
{
    std::vector<HtmlEditor> editors;
    std::vector<std::string> programs;
    for (const DesktopEntry& entry : entries) {
        if (entry.hidden || entry.noDisplay || entry.id == ownId || !contains(entry.mimeTypes, "text/html"))
            continue;
        if (contains(entry.categories, "WebBrowser") || contains(entry.mimeTypes, "x-scheme-handler/http"))
            continue;
        std::string program = programOf(entry.exec);
        if (program.empty() || contains(programs, program))
            continue;
        programs.push_back(std::move(program));
        editors.push_back({entry.id, entry.name.empty() ? entry.id : entry.name, entry.icon, entry.exec});
    }
    return editors;
}

std::string EditFileName(std::string_view title, const std::function<bool(const std::string&)>& taken)
{
    static constexpr std::string_view kReplaced = " \\/:*?\"<>|";
    // Eight characters of UTF-8 text, not eight bytes.
    size_t end = 0;
    for (int characters = 0; end < title.size() && characters < 8; ++characters) {
        ++end;
        while (end < title.size() && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80)
            ++end;
    }
    std::string base(title.substr(0, end));
    for (char& c : base) {
        if (kReplaced.find(c) != std::string_view::npos)
            c = '-';
    }
    std::string name = base + ".htm";
    for (int n = 1; taken(name); ++n)
        name = base + "[" + std::to_string(n) + "].htm";
    return name;
}

}  // namespace pelto::core

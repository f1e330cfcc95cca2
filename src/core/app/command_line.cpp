#include "core/app/command_line.h"

#include <algorithm>
#include <cctype>

namespace pelto::core {

std::string CommandLineText(const std::vector<std::string>& arguments)
{
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            text += ' ';
        const std::string& argument = arguments[i];
        if (argument.find(' ') != std::string::npos)
            text += '"' + argument + '"';
        else
            text += argument;
    }
    return text;
}

namespace {

bool isSchemeCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// folder + "/" + relative, with "." and ".." steps taken away.
std::string JoinPath(std::string_view folder, std::string_view relative)
{
    std::vector<std::string> parts;
    auto add = [&parts](std::string_view path) {
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string_view part = path.substr(start, end - start);
            if (part == "..") {
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.emplace_back(part);
            }
            start = end + 1;
        }
    };
    add(folder);
    add(relative);
    std::string path;
    for (const std::string& part : parts)
        path += '/' + part;
    if (path.empty() || (!relative.empty() && relative.back() == '/'))
        path += '/';
    return path;
}

}  // namespace

bool IsCommandLineAddress(std::string_view argument)
{
    if (argument.empty() || argument.find_first_of(" \t\r\n") != std::string_view::npos)
        return false;
    if (argument.size() > 4 && argument.substr(0, 4) == "www.")
        return true;
    const std::size_t colon = argument.find(':');
    if (colon == std::string_view::npos || colon < 2 || colon + 1 == argument.size()
        || !std::isalpha(static_cast<unsigned char>(argument[0])))
        return false;
    return std::all_of(argument.begin(), argument.begin() + static_cast<std::ptrdiff_t>(colon), isSchemeCharacter);
}

std::optional<std::string> ExistingFileName(std::string_view argument, std::string_view currentFolder,
                                            const FileExists& fileExists)
{
    std::string file;
    if (!argument.empty() && argument.front() == '/')
        file = argument;
    else if (!argument.empty() && !currentFolder.empty())
        file = JoinPath(currentFolder, argument);
    if (file.empty() || !fileExists || !fileExists(file))
        return std::nullopt;
    return file;
}

std::vector<std::string> CommandLineTexts(const std::vector<std::string>& arguments, std::string_view currentFolder,
                                          const FileExists& fileExists)
{
    std::vector<std::string> texts;
    std::vector<std::string> run;
    auto endRun = [&] {
        std::string text = CommandLineText(run);
        if (!text.empty())
            texts.push_back(std::move(text));
        run.clear();
    };
    for (const std::string& argument : arguments) {
        if (auto file = ExistingFileName(argument, currentFolder, fileExists)) {
            endRun();
            texts.push_back(std::move(*file));
        } else if (IsCommandLineAddress(argument)) {
            endRun();
            texts.push_back(argument);
        } else {
            run.push_back(argument);
        }
    }
    endRun();
    return texts;
}

std::optional<std::string> HomePageModeAddress(const std::vector<std::string>& arguments)
{
    if (arguments.size() == 2 && arguments[0] == "-homepage")
        return arguments[1];
    return std::nullopt;
}

bool HasRegistrationSwitch(const std::vector<std::string>& arguments)
{
    auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
        return a.size() == b.size()
            && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& argument) {
        if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-'))
            return false;
        const std::string_view name = std::string_view(argument).substr(1);
        return equalsIgnoringCase(name, "REGSERVER") || equalsIgnoringCase(name, "UNREGSERVER");
    });
}

std::string EncodeHandOver(const std::vector<std::string>& texts)
{
    std::string bytes(1, kHandOverListMark);
    for (const std::string& text : texts) {
        if (text.empty())
            continue;
        bytes += text;
        bytes += '\0';
    }
    bytes += '\0';
    return bytes;
}

HandOverReader::State HandOverReader::feed(std::string_view bytes)
{
    while (m_state == State::Incomplete && !bytes.empty()) {
        if (m_form == Form::Unknown) {
            m_form = bytes.front() == kHandOverListMark ? Form::List : Form::Single;
            if (m_form == Form::List) {
                bytes.remove_prefix(1);
                continue;
            }
        }
        const std::size_t zero = bytes.find('\0');
        const std::string_view part = bytes.substr(0, zero);
        m_size += part.size();
        if (m_size > kMaxHandOverText) {
            m_current.clear();
            m_texts.clear();
            m_state = State::TooLong;
            break;
        }
        m_current.append(part);
        if (zero == std::string_view::npos)
            break;
        bytes.remove_prefix(zero + 1);
        // In the list form an empty text ends the list; the single form ends at its zero.
        const bool last = m_form == Form::Single || m_current.empty();
        if (!m_current.empty())
            m_texts.push_back(std::move(m_current));
        m_current.clear();
        if (last)
            m_state = State::Complete;
    }
    return m_state;
}

}  // namespace pelto::core

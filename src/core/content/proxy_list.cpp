#include "core/content/proxy_list.h"

#include <algorithm>

namespace pelto::core {

bool IsAllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> ReadProxyList(std::string_view text)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            entries.emplace_back(text.substr(start, end - start));
        // CR LF ends one line, not two.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return entries;
}

std::string WriteProxyList(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries) {
        text += entry;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> ProxyListForEditing(const std::vector<std::string>& fileEntries)
{
    std::vector<std::string> shown;
    for (auto it = fileEntries.rbegin(); it != fileEntries.rend(); ++it) {
        if (it->find(':') != std::string::npos)
            shown.push_back(*it);
    }
    return shown;
}

std::vector<std::string> ProxyListFromEditing(const std::vector<std::string>& shownEntries)
{
    return {shownEntries.rbegin(), shownEntries.rend()};
}

ProxyChoice ParseProxyChoice(std::string_view value, std::uint16_t previousPort)
{
    ProxyChoice choice;
    choice.port = previousPort;
    if (value.empty())
        return choice;
    if (value == kConnectDirectly) {
        choice.mode = ConnectionMode::Direct;
        return choice;
    }
    choice.mode = ConnectionMode::Proxy;
    std::string_view host = value;
    std::string_view port;
    bool hasPort = false;
    if (value.front() == '[') {
        // An IPv6 literal: its colons belong to the address.
        const std::size_t close = value.find(']');
        host = {};
        if (close != std::string_view::npos) {
            host = value.substr(1, close - 1);
            const std::string_view rest = value.substr(close + 1);
            hasPort = !rest.empty() && rest.front() == ':';
            if (hasPort)
                port = rest.substr(1);
        }
    } else if (const std::size_t colon = value.find(':'); colon != std::string_view::npos) {
        host = value.substr(0, colon);
        port = value.substr(colon + 1);
        hasPort = true;
    }
    choice.host = std::string(host);
    if (hasPort && IsAllDigits(port) && port.size() <= 5) {
        const unsigned long number = std::stoul(std::string(port));
        if (number >= 1 && number <= 65535)
            choice.port = std::uint16_t(number);
    }
    choice.usable = !choice.host.empty() && choice.port != 0;
    return choice;
}

}  // namespace pelto::core

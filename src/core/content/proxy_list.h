#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelto::core {

// The stored connection choice meaning "connect directly" (settings key Proxy).
inline constexpr std::string_view kConnectDirectly = "CNTDIRECT";

// True when the text is not empty and made of the digits 0 to 9 only.
bool IsAllDigits(std::string_view text);

// The lines of proxies.dat in file order. Lines end with CR LF, CR or LF; empty lines carry no
// entry and are left out. Every other line is kept as it is, with or without ":".
std::vector<std::string> ReadProxyList(std::string_view text);
// The file's text for the entries: each followed by CR LF.
std::string WriteProxyList(const std::vector<std::string>& entries);

// The entries as the proxy list of the options shows them: those with ":" only, the last line
// first.
std::vector<std::string> ProxyListForEditing(const std::vector<std::string>& fileEntries);
// The file's entries for the list as edited (shown order, newest first): reversed again, so that
// the file keeps its order and an added entry becomes its first line.
std::vector<std::string> ProxyListFromEditing(const std::vector<std::string>& shownEntries);

// How the program reaches the network.
enum class ConnectionMode {
    SystemSetting,  // the desktop's own proxy setting (an empty choice)
    Direct,         // no proxy ("CNTDIRECT")
    Proxy,          // through the chosen server
};

// A stored choice taken apart.
struct ProxyChoice {
    ConnectionMode mode = ConnectionMode::SystemSetting;
    // The server: the text before the first ":", or inside the brackets of an IPv6 literal
    // ("[::1]:8080").
    std::string host;
    // The port after it; when that is not a number from 1 to 65535, the earlier port is kept.
    std::uint16_t port = 0;
    // False when there is no server or no port to connect to.
    bool usable = true;

    bool operator==(const ProxyChoice&) const = default;
};

// Takes a stored choice apart; previousPort is the port in use before it.
ProxyChoice ParseProxyChoice(std::string_view value, std::uint16_t previousPort);

}  // namespace pelto::core

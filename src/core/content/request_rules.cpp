#include "core/content/request_rules.h"

#include <array>

namespace pelto::core {

namespace {

constexpr char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

constexpr bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase)
{
    if (text.size() != lowerCase.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lower(text[i]) != lowerCase[i])
            return false;
    }
    return true;
}

enum Bit : std::uint32_t {
    kOffline = 1u << 0,
    kFlash = 1u << 1,
    kImages = 1u << 2,
    kMedia = 1u << 3,
    kProxyUnusable = 1u << 4,
};

}  // namespace

std::uint32_t PackRequestRules(const RequestRules& rules)
{
    return (rules.offline ? kOffline : 0u) | (rules.flashFilter ? kFlash : 0u) | (rules.blockImages ? kImages : 0u)
        | (rules.blockMedia ? kMedia : 0u) | (rules.proxyUnusable ? kProxyUnusable : 0u);
}

RequestRules UnpackRequestRules(std::uint32_t packed)
{
    RequestRules rules;
    rules.offline = (packed & kOffline) != 0;
    rules.flashFilter = (packed & kFlash) != 0;
    rules.blockImages = (packed & kImages) != 0;
    rules.blockMedia = (packed & kMedia) != 0;
    rules.proxyUnusable = (packed & kProxyUnusable) != 0;
    return rules;
}

bool IsNetworkScheme(std::string_view scheme)
{
    static constexpr std::array<std::string_view, 5> kSchemes = {"http", "https", "ws", "wss", "ftp"};
    for (const std::string_view each : kSchemes) {
        if (equalsIgnoringCase(scheme, each))
            return true;
    }
    return false;
}

bool IsFlashAddress(std::string_view address)
{
    // Searching without copying: the filter holds up every request while it decides.
    constexpr std::string_view kSwf = ".swf";
    if (address.size() < kSwf.size())
        return false;
    for (std::size_t i = 0; i + kSwf.size() <= address.size(); ++i) {
        if (address[i] != '.')
            continue;
        if (lower(address[i + 1]) != 's' || lower(address[i + 2]) != 'w' || lower(address[i + 3]) != 'f')
            continue;
        const std::size_t after = i + kSwf.size();
        return after == address.size() || !isLetter(address[after]);
    }
    return false;
}

bool RefuseRequest(const RequestRules& rules, std::string_view scheme, std::string_view address, RequestKind kind)
{
    if (!IsNetworkScheme(scheme))
        return false;
    if (rules.offline || rules.proxyUnusable)
        return true;
    if (rules.blockImages && kind == RequestKind::Image)
        return true;
    if (rules.blockMedia && kind == RequestKind::Media)
        return true;
    return rules.flashFilter && equalsIgnoringCase(scheme, "http") && IsFlashAddress(address);
}

}  // namespace pelto::core

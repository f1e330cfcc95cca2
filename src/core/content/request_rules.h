#pragma once

#include <cstdint>
#include <string_view>

namespace pelto::core {

// What a request of a page loads, as the engine tells it.
enum class RequestKind {
    MainFrame,
    SubFrame,
    Image,
    Media,  // audio and video
    Script,
    Object,  // a plug-in's content
    Other,
};

// What the request filter currently holds against the pages' requests. Every field off lets
// everything through.
struct RequestRules {
    bool offline = false;          // "Work Offline": no network request leaves the program
    bool flashFilter = false;      // Flash files over http are answered empty
    bool blockImages = false;      // pictures are not allowed
    bool blockMedia = false;       // videos are not allowed
    bool proxyUnusable = false;    // the chosen proxy names no server or port to connect to

    bool operator==(const RequestRules&) const = default;
};

// The rules packed into one word, so that the filter can hold them in one atomic value, and back.
std::uint32_t PackRequestRules(const RequestRules& rules);
RequestRules UnpackRequestRules(std::uint32_t packed);

// True for the schemes that reach the network (http, https, ws, wss, ftp; any letter case).
bool IsNetworkScheme(std::string_view scheme);

// The Flash rule: the address, its letters A to Z lower-cased, contains ".swf", and the one
// character after the first occurrence is not a letter (".swf" at the end, or followed by "?",
// "/", "#", ".", a digit...). Only the first occurrence decides.
bool IsFlashAddress(std::string_view address);

// Whether the filter refuses a request for address (scheme given apart, as the engine splits
// it) of that kind. Requests that stay on the machine (files, data, the engine's own pages) are
// never refused.
bool RefuseRequest(const RequestRules& rules, std::string_view scheme, std::string_view address, RequestKind kind);

}  // namespace pelto::core

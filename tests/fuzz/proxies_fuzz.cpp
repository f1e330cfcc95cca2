// Any bytes as proxies.dat: every entry is one non-empty line, the file writer's text reads back
// to the same list, the editing order goes there and back, and every entry taken as the chosen
// connection gives a port the engine can use or says it cannot be used.
#include "core/content/proxy_list.h"
#include "core/content/request_rules.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelto::core;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> entries = ReadProxyList(bytes);
    for (const std::string& entry : entries) {
        if (entry.empty() || entry.find_first_of("\r\n") != std::string::npos)
            std::abort();
        const ProxyChoice choice = ParseProxyChoice(entry, 0);
        if (choice.usable && (choice.host.empty() || choice.port == 0))
            std::abort();
        if (entry != kConnectDirectly && choice.mode != ConnectionMode::Proxy)
            std::abort();
    }
    if (ReadProxyList(WriteProxyList(entries)) != entries)
        std::abort();
    const std::vector<std::string> shown = ProxyListForEditing(entries);
    if (ProxyListForEditing(ProxyListFromEditing(shown)) != shown)
        std::abort();
    // The same bytes as a requested address: the Flash rule never reads past its end.
    IsFlashAddress(bytes);
    return 0;
}

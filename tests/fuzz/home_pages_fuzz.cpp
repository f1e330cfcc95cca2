// Any bytes as homepages.dat: every page read is one non-blank line, the Home drop-down lists them
// all, and what the file writer makes of them reads back to the same list.
#include "core/collections/home_pages.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelto::core;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> pages = ReadHomePages(bytes);
    for (const std::string& page : pages) {
        if (page.find_first_of("\r\n") != std::string::npos || page.find_first_not_of(" \t") == std::string::npos)
            std::abort();
    }
    if (ReadHomePages(WriteHomePages(pages)) != pages)
        std::abort();
    const HomeMenuPlan menu = PlanHomeMenu(pages, true);
    if (menu.items.size() != pages.size() || menu.dropDown != !pages.empty())
        std::abort();
    const StartPagesPlan start = PlanStartPages(false, true, true, static_cast<int>(size % 5), pages);
    if (start.extraPages.size() != pages.size())
        std::abort();
    return 0;
}

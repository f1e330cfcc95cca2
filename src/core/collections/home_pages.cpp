#include "core/collections/home_pages.h"

#include "core/app/menu_caption.h"

#include <algorithm>

namespace pelto::core {

namespace {

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view trimBlanks(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

}  // namespace

std::vector<std::string> ReadHomePages(std::string_view bytes)
{
    std::vector<std::string> pages;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const std::string_view line = bytes.substr(pos, end - pos);
        if (!isBlank(line))
            pages.emplace_back(line);
        pos = end;
        if (pos < bytes.size())
            pos += (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? 2 : 1;
    }
    return pages;
}

std::string WriteHomePages(const std::vector<std::string>& addresses)
{
    std::string bytes;
    for (const std::string& address : addresses) {
        if (isBlank(address))
            continue;
        for (const char c : address)
            bytes += (c == '\r' || c == '\n') ? ' ' : c;
        bytes += "\r\n";
    }
    return bytes;
}

HomeMenuPlan PlanHomeMenu(const std::vector<std::string>& homePages, bool enableOpenAllHome)
{
    HomeMenuPlan plan;
    for (auto it = homePages.rbegin(); it != homePages.rend(); ++it)
        plan.items.push_back({MenuCaption(*it, 0), *it});
    plan.dropDown = !plan.items.empty();
    plan.openAllItem = plan.dropDown && enableOpenAllHome;
    return plan;
}

std::vector<std::string> ExtraHomePagesToOpen(const std::vector<std::string>& homePages)
{
    return {homePages.rbegin(), homePages.rend()};
}

StartArrangement StartupArrangement(int startupMode)
{
    switch (startupMode) {
    case 1:
        return StartArrangement::TileHorizontally;
    case 2:
        return StartArrangement::TileVertically;
    case 3:
        return StartArrangement::Cascade;
    default:
        return StartArrangement::None;
    }
}

StartPagesPlan PlanStartPages(bool pageOpen, bool startsWithHomePage, bool startsWithExtraHomePage,
                              int startupMode, const std::vector<std::string>& homePages)
{
    StartPagesPlan plan;
    if (pageOpen)
        return plan;
    const bool extraPages = !homePages.empty();
    plan.openMaxOn = startsWithExtraHomePage && startupMode == 0 && extraPages;
    plan.openHomePage = startsWithHomePage;
    if (extraPages) {
        if (startsWithExtraHomePage)
            plan.extraPages = ExtraHomePagesToOpen(homePages);
        if (plan.openHomePage || !plan.extraPages.empty())
            plan.arrange = StartupArrangement(startupMode);
    }
    return plan;
}

std::string HomePageAddress(std::string_view startPage)
{
    const std::string_view address = trimBlanks(startPage);
    return address.empty() ? std::string("about:blank") : std::string(address);
}

std::string StartPageToStore(std::string_view argument, std::string_view currentFolder,
                             const FileExists& fileExists)
{
    const std::string_view address = trimBlanks(argument);
    if (auto file = ExistingFileName(address, currentFolder, fileExists))
        return std::move(*file);
    return std::string(address);
}

}  // namespace pelto::core

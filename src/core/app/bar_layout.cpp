#include "core/app/bar_layout.h"

#include "core/app/action_ids.h"

#include <array>

namespace pelto::core {

namespace {

constexpr ButtonBarEntry kSeparator {};

constexpr std::array kStandardButtons = {
    ButtonBarEntry {"bBack", act::actBack, ButtonIcon::Back, true},
    ButtonBarEntry {"bForward", act::actForward, ButtonIcon::Forward, true},
    ButtonBarEntry {"bStop", act::actStop, ButtonIcon::Stop, false},
    ButtonBarEntry {"bRefresh", act::actRefresh, ButtonIcon::Refresh, false},
    ButtonBarEntry {"bHome", act::actHome, ButtonIcon::Home, false},
    kSeparator,
    ButtonBarEntry {"bSearch", act::actSearchBand, ButtonIcon::Search, false},
    ButtonBarEntry {"bFavorites", act::actFavoritesBand, ButtonIcon::Favorites, false},
    ButtonBarEntry {"bHistory", act::actHistoryBand, ButtonIcon::History, false},
    kSeparator,
    ButtonBarEntry {"bBlock", act::actBlock, ButtonIcon::Warning, true, "Block"},
    kSeparator,
    ButtonBarEntry {"bNew", act::actNew, ButtonIcon::File, true},
};

constexpr std::array kWindowControlButtons = {
    WindowControlEntry {"btnPrevious", act::actPreviousPage, WindowGlyph::Previous},
    WindowControlEntry {"btnNext", act::actNextPage, WindowGlyph::Next},
    WindowControlEntry {"btnCascade", act::actCascade, WindowGlyph::Cascade},
    WindowControlEntry {"btnTH", act::actTileHorizontally, WindowGlyph::TileHorizontally},
    WindowControlEntry {"btnTV", act::actTileVertically, WindowGlyph::TileVertically},
    WindowControlEntry {"btnMaxAll", act::actMaximizeAll, WindowGlyph::MaximizeAll},
    WindowControlEntry {"btnCloseAll", act::actCloseAll, WindowGlyph::CloseAll},
    WindowControlEntry {"btnOne", act::actCloseExcept, WindowGlyph::CloseOthers},
    WindowControlEntry {"btnMinimize", act::actSysMinimize, WindowGlyph::Minimize},
    WindowControlEntry {"btnRestore", act::actSysRestore, WindowGlyph::Restore},
    WindowControlEntry {"btnClose", act::actSysClose, WindowGlyph::Close},
};

constexpr std::array kSearchBarButtons = {
    SearchBarButton {"bSearchWeb", act::actSearchWeb},
    SearchBarButton {"bSearchSite", act::actSearchSite},
    SearchBarButton {"bFind", act::actFindKeyword},
    SearchBarButton {"bHighlight", act::actHighlight},
};

}  // namespace

std::span<const ButtonBarEntry> StandardButtonLayout()
{
    return kStandardButtons;
}

std::span<const WindowControlEntry> WindowControlLayout()
{
    return kWindowControlButtons;
}

std::span<const SearchBarButton> SearchBarLayout()
{
    return kSearchBarButtons;
}

}  // namespace pelto::core

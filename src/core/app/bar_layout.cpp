#include "core/app/bar_layout.h"

#include "core/app/action_ids.h"

#include <array>

namespace pelto::core {

namespace {

// The buttons of features the program does not have yet carry no action; giving one its action
// id puts it on the bar.
constexpr std::array kStandardButtons = {
    ButtonBarEntry {0, "bBack", act::actBack, ButtonIcon::Back, true},
    ButtonBarEntry {1, "bForward", act::actForward, ButtonIcon::Forward, true},
    ButtonBarEntry {2, "bUpDir", act::actUpDir, ButtonIcon::Up, false, false, "Up"},
    ButtonBarEntry {3, "bStop", act::actStop, ButtonIcon::Stop},
    ButtonBarEntry {4, "bRefresh", act::actRefresh, ButtonIcon::Refresh},
    ButtonBarEntry {5, "bHome", act::actHome, ButtonIcon::Home},
    ButtonBarEntry {6},
    ButtonBarEntry {7, "bSearch", act::actSearchBand, ButtonIcon::Search},
    ButtonBarEntry {8, "bFavorites", act::actFavoritesBand, ButtonIcon::Favorites},
    ButtonBarEntry {9, "bHistory", act::actHistoryBand, ButtonIcon::History},
    ButtonBarEntry {10},
    ButtonBarEntry {11, "bFullScreen", act::actFullScreen, ButtonIcon::FullScreen, false, false, "Full Screen"},
    ButtonBarEntry {12, "bTextSize", act::actMTextSize, ButtonIcon::TextSize, false, false, "Size"},
    ButtonBarEntry {13, "bEncoding", act::actMEncoding, ButtonIcon::Encoding, false, false, "Encoding"},
    ButtonBarEntry {14, "bEditors", act::actEditors, ButtonIcon::Editors, false, false, "Edit"},
    ButtonBarEntry {15, "bPrint", act::actPrint, ButtonIcon::Print, false, false, "Print"},
    ButtonBarEntry {16, "bMail", act::actMail, ButtonIcon::Mail, false, false, "Mail"},
    ButtonBarEntry {17, "bProxy", act::actMProxy, ButtonIcon::Proxy, false, true, "Proxy"},
    ButtonBarEntry {18, "bClearRecords", act::actClearRecords, ButtonIcon::Clear, false, true, "Clear"},
    ButtonBarEntry {19},
    ButtonBarEntry {20, "bPictures", act::actAllowPictures, ButtonIcon::Pictures, false, false, "Pictures"},
    ButtonBarEntry {21, "bFlash", act::actAllowFlash, ButtonIcon::Flash, false, false, "Flash"},
    ButtonBarEntry {22, "bBlock", act::actBlock, ButtonIcon::Warning, true, false, "Block"},
    ButtonBarEntry {23},
    ButtonBarEntry {24, "bNew", act::actNew, ButtonIcon::File, true},
};

constexpr std::array kOtherButtons = {
    OtherButtonEntry {1, "bGo", "Go"},
    OtherButtonEntry {2, "bSearchWeb", "Search Web"},
    OtherButtonEntry {3, "bSearchSite", "Search Site"},
    OtherButtonEntry {4, "bFind", "Find"},
    OtherButtonEntry {5, "bHighlight", "Highlight"},
    OtherButtonEntry {6, "btnPrevious", "Previous Window"},
    OtherButtonEntry {7, "btnNext", "Next Window"},
    OtherButtonEntry {8, "btnCascade", "Cascade"},
    OtherButtonEntry {9, "btnTH", "Tile Horizontally"},
    OtherButtonEntry {10, "btnTV", "Tile Vertically"},
    OtherButtonEntry {11, "btnMaxAll", "Maximize All"},
    OtherButtonEntry {12, "btnCloseAll", "Close All"},
    OtherButtonEntry {13, "btnOne", "Close All Except the Current"},
    OtherButtonEntry {14, "btnMinimize", "Minimize"},
    OtherButtonEntry {15, "btnRestore", "Restore"},
    OtherButtonEntry {16, "btnClose", "Close"},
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

std::span<const OtherButtonEntry> OtherButtonLayout()
{
    return kOtherButtons;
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

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/app/command_line.h"

// The two kinds of home page: the main home page (the start page of the shared browser settings,
// which the control's go-home command opens) and the extra home pages listed in homepages.dat.
// At start, when nothing else opened a page, they open and are arranged by StartupMode.
namespace pelto::core {

// The extra home pages held in the bytes of homepages.dat, in file order: one address per line,
// lines ended by CR LF, CR or LF. Lines are kept as they are, except that blank lines (nothing
// but spaces and tabs) are left out: they hold nothing to open. Any bytes give a list.
std::vector<std::string> ReadHomePages(std::string_view bytes);

// The bytes of homepages.dat for a list in file order: each address followed by CR LF. A line
// break inside an address would split it, so each CR and LF becomes a space; blank addresses are
// left out.
std::string WriteHomePages(const std::vector<std::string>& addresses);

// One item of the Home drop-down: its caption (ampersands shown, not shortcuts) and the address
// OpenMenuLink opens.
struct HomeMenuItem {
    std::string caption;
    std::string address;
    bool operator==(const HomeMenuItem&) const = default;
};

// The Home drop-down (RefreshHomeMenu).
struct HomeMenuPlan {
    std::vector<HomeMenuItem> items;  // the extra home pages, last line first
    bool openAllItem = false;         // then a separator and "Open All Home Pages" (COAH)
    bool dropDown = false;            // the Home button has a drop-down at all
    bool operator==(const HomeMenuPlan&) const = default;
};

// The drop-down for the extra home pages (ReadHomePages; a missing file reads as none): no
// drop-down without any; otherwise the pages, and with EnableOpenAllHome the Open All item.
HomeMenuPlan PlanHomeMenu(const std::vector<std::string>& homePages, bool enableOpenAllHome);

// The addresses OpenExtraHomePages opens, each with OpenInNewPage, in opening order: the last
// line first, so that the first line ends up in front.
std::vector<std::string> ExtraHomePagesToOpen(const std::vector<std::string>& homePages);

// How the start arranges its pages.
enum class StartArrangement { None, TileHorizontally, TileVertically, Cascade };

// The arrangement of a StartupMode number, by the options dialog's names for them: 1 "Tile
// Horizontally", 2 "Tile Vertically", 3 "Cascade"; 0 ("Maximize All", which maximises as the
// pages open) and any other number arrange nothing.
StartArrangement StartupArrangement(int startupMode);

// What OpenStartPages does, in this order.
struct StartPagesPlan {
    bool openMaxOn = false;      // switch the main window's OpenMax on before any page opens
    bool openHomePage = false;   // CreatePage and tell its control to go home
    std::vector<std::string> extraPages;  // then open these with OpenInNewPage
    StartArrangement arrange = StartArrangement::None;  // then arrange the pages
    bool operator==(const StartPagesPlan&) const = default;
};

// The start pages of a start: nothing when a page is open already (from the command line, a hand-
// over or the saved pages). Otherwise with StartsWithExtraHomePage on, StartupMode 0 and some
// extra home page, pages open maximised; StartsWithHomePage opens the main home page; when there
// is an extra home page, StartsWithExtraHomePage opens them all and the pages are arranged by
// StartupMode.
StartPagesPlan PlanStartPages(bool pageOpen, bool startsWithHomePage, bool startsWithExtraHomePage,
                              int startupMode, const std::vector<std::string>& homePages);

// The address go-home opens for the stored start page: the page trimmed of spaces and tabs, or
// "about:blank" when there is none.
std::string HomePageAddress(std::string_view startPage);

// The start page the one-shot "-homepage" mode stores for its argument (HomePageModeAddress):
// trimmed of spaces and tabs, and a relative name of an existing file made absolute against
// currentFolder, since a later start runs in a folder of its own and go-home would miss the
// file there. Addresses and everything else are stored as given.
std::string StartPageToStore(std::string_view argument, std::string_view currentFolder,
                             const FileExists& fileExists);

}  // namespace pelto::core

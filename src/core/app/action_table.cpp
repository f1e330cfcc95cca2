#include "core/app/action_table.h"

#include "core/app/action_ids.h"

#include <algorithm>
#include <array>

namespace pelto::core {

namespace {

constexpr std::array kActions = {
    // Menu headers.
    ActionSpec {act::actMFile, "&File", "", ""},
    ActionSpec {act::actMNavigation, "&Navigation", "", ""},
    ActionSpec {act::actMWindows, "&Windows", "", ""},
    ActionSpec {act::actMTools, "&Tools", "", ""},
    ActionSpec {act::actMEdit, "&Edit", "", ""},
    ActionSpec {act::actMView, "&View", "", ""},
    ActionSpec {act::actMHelp, "&Help", "", ""},
    ActionSpec {act::actMNew, "New", "", ""},
    ActionSpec {act::actMTextSize, "Text Size", "", ""},
    ActionSpec {act::actMEncoding, "Encoding Language", "", ""},
    // Address bar.
    ActionSpec {act::actGO, "Go", "", ""},
    ActionSpec {act::actOpenAddress, "Open", "", ""},
    ActionSpec {act::actOpenAddressNew, "Open in a New Window", "", ""},
    ActionSpec {act::actGoFromClipboard, "From Clipboard", "", ""},
    ActionSpec {act::actUpDir, "Up", "Up one level on the current site", ""},
    // Pages.
    ActionSpec {act::actNew, "New", "New Window", "Ctrl+N"},
    ActionSpec {act::actNewBlank, "Blank Page", "Open a blank page", ""},
    ActionSpec {act::actNewCurrent, "Current Page", "Open the current page again in a new page", ""},
    ActionSpec {act::actNewHomepage, "Home Page", "Open the home page in a new page", ""},
    ActionSpec {act::actNewClipboard, "From Clipboard", "Open the address on the clipboard in a new page", ""},
    ActionSpec {act::actClose, "Close", "Close the current page", "Ctrl+F4"},
    ActionSpec {act::actExit, "Exit", "Exit Pelto Browser", ""},
    // Navigation.
    ActionSpec {act::actBack, "Back", "Go back", "Alt+Left"},
    ActionSpec {act::actForward, "Forward", "Go forward", "Alt+Right"},
    ActionSpec {act::actStop, "Stop", "Stop loading", "Esc"},
    ActionSpec {act::actRefresh, "Refresh", "Reload the page", "F5"},
    ActionSpec {act::actHome, "Home", "Go to the home page", "Alt+Home"},
    // Document.
    ActionSpec {act::actOpen, "Open Files...", "Open files from your computer in new pages", "Ctrl+O"},
    ActionSpec {act::actSave, "Save...", "Save the current page", "Ctrl+S"},
    ActionSpec {act::actProperties, "Properties", "Show the properties of the current page", ""},
    ActionSpec {act::actPageSetup, "Page Setup...", "Change the page layout for printing", ""},
    ActionSpec {act::actPrintPreview, "Print Preview...", "Preview the current page as it will print", ""},
    ActionSpec {act::actPrintDlg, "Print", "Print the current page", "Ctrl+P"},
    ActionSpec {act::actPrint, "Print", "Print the current page on the default printer", ""},
    ActionSpec {act::actCopy, "Copy", "Copy the selection", "Ctrl+C"},
    ActionSpec {act::actCut, "Cut", "Cut the selection", "Ctrl+X"},
    ActionSpec {act::actPaste, "Paste", "Paste from the clipboard", "Ctrl+V"},
    ActionSpec {act::actSelectAll, "Select All", "Select the whole page", "Ctrl+A"},
    ActionSpec {act::actFind, "Find on This Page...", "Find text on the current page", "Ctrl+F"},
    ActionSpec {act::actSource, "Source", "Show the source of the current page", ""},
    ActionSpec {act::actTSLargest, "Largest", "Show the text at its largest size", "", ActionCheck::Radio, 10},
    ActionSpec {act::actTSLarger, "Larger", "Show the text larger", "", ActionCheck::Radio, 10},
    ActionSpec {act::actTSMedium, "Medium", "Show the text at its medium size", "", ActionCheck::Radio, 10},
    ActionSpec {act::actTSSmaller, "Smaller", "Show the text smaller", "", ActionCheck::Radio, 10},
    ActionSpec {act::actTSSmallest, "Smallest", "Show the text at its smallest size", "", ActionCheck::Radio, 10},
    ActionSpec {act::actLArabic, "Arabic", "Show the page as Arabic text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLBaltic, "Baltic", "Show the page as Baltic text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLCentralEuropean, "Central European", "Show the page as Central European text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLChineseSimplified, "Chinese Simplified", "Show the page as Simplified Chinese text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLChineseTraditional, "Chinese Traditional", "Show the page as Traditional Chinese text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLCyrillic, "Cyrillic", "Show the page as Cyrillic text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLEnglish, "English (Unicode)", "Show the page as Unicode text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLGreek, "Greek", "Show the page as Greek text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLHebrew, "Hebrew", "Show the page as Hebrew text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLJapanese, "Japanese", "Show the page as Japanese text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLKorean, "Korean", "Show the page as Korean text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLThai, "Thai", "Show the page as Thai text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLTurkish, "Turkish", "Show the page as Turkish text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLVietnamese, "Vietnamese", "Show the page as Vietnamese text", "", ActionCheck::Radio, 11},
    ActionSpec {act::actLWesternEuropean, "Western European", "Show the page as Western European text", "", ActionCheck::Radio, 11},
    // Help.
    ActionSpec {act::actHelp, "Help", "Open the Pelto Browser manual", "F1"},
    ActionSpec {act::actPBrowserHOME, "Pelto Browser Home Page", "Visit the Pelto Browser home page", ""},
    ActionSpec {act::actComments, "Send Comments to the Developer", "Write to the developer of Pelto Browser", ""},
    // Windows.
    ActionSpec {act::actCloseAll, "Close All", "Close All Windows", "Ctrl+Shift+F4"},
    ActionSpec {act::actCloseExcept, "Close All Except the Current", "", ""},
    ActionSpec {act::actStopAll, "Stop All", "", "Shift+Esc"},
    ActionSpec {act::actRefreshAll, "Refresh All", "", "Shift+F5"},
    ActionSpec {act::actPreviousPage, "Previous Window", "", "Ctrl+Up"},
    ActionSpec {act::actNextPage, "Next Window", "", "Ctrl+Down"},
    ActionSpec {act::actCascade, "Cascade", "Cascade All Windows", ""},
    ActionSpec {act::actTileHorizontally, "Tile Horizontally", "Tile All Windows Horizontally", ""},
    ActionSpec {act::actTileVertically, "Tile Vertically", "Tile All Windows Vertically", ""},
    ActionSpec {act::actArrangeIcons, "Arrange Icons", "", ""},
    ActionSpec {act::actMaximizeAll, "Maximize All", "", ""},
    ActionSpec {act::actRestoreAll, "Restore All", "", ""},
    ActionSpec {act::actMinimizeAll, "Minimize All", "", ""},
    ActionSpec {act::actCloseChecked, "Close Checked...", "", ""},
    // The tab menu: these act on the page whose tab was right-clicked.
    ActionSpec {act::actCMaximize, "Maximize", "", ""},
    ActionSpec {act::actCMinimize, "Minimize", "", ""},
    ActionSpec {act::actCRestore, "Restore", "", ""},
    ActionSpec {act::actCClose, "Close", "", ""},
    ActionSpec {act::actCRefresh, "Refresh", "", ""},
    ActionSpec {act::actCDuplicate, "Duplicate", "", ""},
    ActionSpec {act::actCCloseExcept, "Close All Except This Window", "", ""},
    // The window-control bar: the boxes of the maximised page.
    ActionSpec {act::actSysMinimize, "Minimize", "", ""},
    ActionSpec {act::actSysRestore, "Restore", "", ""},
    ActionSpec {act::actSysClose, "Close", "", ""},
    // Recent pages and the saved session.
    ActionSpec {act::actClearRecents, "Clear Recent Pages", "", ""},
    ActionSpec {act::actSaveExit, "Save All Opened Pages and Exit", "", ""},
    // Page groups.
    ActionSpec {act::actMGroups, "&Groups", "", ""},
    ActionSpec {act::actCreateGroups, "Create New Group...", "Make a group of the open pages", ""},
    ActionSpec {act::actOrganizeGroups, "Organize Groups...", "Rename and delete groups and edit their links", ""},
    ActionSpec {act::actAddToGroup, "Add the Current to", "Add the current page to a group", ""},
    ActionSpec {act::actDummnyAddToGroup, "Add To Group", "Add this page to a group", ""},
    ActionSpec {act::actDummyImportExport, "Import and Export", "", ""},
    ActionSpec {act::actImportGroups, "Import Groups...", "Import group files", ""},
    // Favorites.
    ActionSpec {act::actMFavorites, "F&avorites", "", ""},
    ActionSpec {act::actAddFavorites, "Add to Favorites...", "Add the current page to your Favorites list ", "Ctrl+D"},
    ActionSpec {act::actOrganizeFavorites, "Organize Favorites...", "Organize your Favorites", ""},
    ActionSpec {act::actAddLink, "Add to Links...", "Add the current page to Links", ""},
    ActionSpec {act::actOrganizeLinks, "Organize Links...", "Organize Links", ""},
    ActionSpec {act::actCAddFavorites, "Add to Favorites...", "Add this page to your Favorites list", ""},
    ActionSpec {act::actCAddLinks, "Add to Links...", "Add this page to Links", ""},
    ActionSpec {act::actImportFavorites, "Import Favorites...", "Import favorites from a bookmark file", ""},
    ActionSpec {act::actExportFavorites, "Export Favorites...", "Export your favorites to a bookmark file", ""},
    ActionSpec {act::actOpenAllFavorites, "Open All Favorites in This Folder", "", ""},
    ActionSpec {act::actNewFavoFolder, "Create New Folder", "", ""},
    ActionSpec {act::actFavoOpen, "Open", "", ""},
    ActionSpec {act::actFavoOpenNew, "Open in New Window", "", ""},
    ActionSpec {act::actExpandFavorites, "Expand", "", ""},
    ActionSpec {act::actCollapseFavorites, "Collapse", "", ""},
    ActionSpec {act::actRenameFavo, "Rename", "", ""},
    ActionSpec {act::actDeleteFavorite, "Delete", "", ""},
    // The popup blocker's switches.
    ActionSpec {act::actBlock, "Block Unwanted Pop-up Pages", "", "", ActionCheck::Auto},
    ActionSpec {act::actKPPlaySound, "Play Sound When Pop-up Page is Blocked", "", "", ActionCheck::Auto},
    ActionSpec {act::actPopupForeground, "Open New Pages in the Foreground", "", "", ActionCheck::Auto},
    // The side bar's panels (at most one checked) and the history panel.
    ActionSpec {act::actSearchBand, "Search", "Search", "", ActionCheck::Auto},
    ActionSpec {act::actFavoritesBand, "Favorites", "Favorites", "", ActionCheck::Auto},
    ActionSpec {act::actHistoryBand, "History", "History", "", ActionCheck::Auto},
    ActionSpec {act::actMHView, "View", "", ""},
    ActionSpec {act::actByDate, "By Date", "", "", ActionCheck::Radio, 20},
    ActionSpec {act::actBySite, "By Site", "", "", ActionCheck::Radio, 20},
    ActionSpec {act::actByVisited, "By Order Visited", "", "", ActionCheck::Radio, 20},
    ActionSpec {act::actByVisitedToday, "By Order Visited Today", "", "", ActionCheck::Radio, 20},
    ActionSpec {act::actHSearch, "Search", "Search History", "", ActionCheck::Auto},
    ActionSpec {act::actHistOpen, "Open", "", ""},
    ActionSpec {act::actHistOpenNew, "Open in New Window", "", ""},
    ActionSpec {act::actHAddToFavo, "Add to Favorites...", "", ""},
    ActionSpec {act::actExpandHistory, "Expand", "", ""},
    ActionSpec {act::actCollapseHistory, "Collapse", "", ""},
    // Web search, keyword highlight and find.
    ActionSpec {act::actSearchWeb, "Search Web", "Search the Web", ""},
    ActionSpec {act::actSearchImages, "Search for Images", "", ""},
    ActionSpec {act::actSearchGroups, "Search for Groups", "", ""},
    ActionSpec {act::actSearchDirectories, "Search for Directories", "", ""},
    ActionSpec {act::actSearchNews, "Search for News", "", ""},
    ActionSpec {act::actSearchLyrics, "Search for Lyrics", "", ""},
    ActionSpec {act::actSearchSofts, "Search for Software", "", ""},
    ActionSpec {act::actSearchSite, "Search Site", "Search the current site", ""},
    ActionSpec {act::actQuickSearch, "Quick Search", "", "Ctrl+Q"},
    ActionSpec {act::actSearchBar, "Search Bar", "", "", ActionCheck::Auto},
    ActionSpec {act::actHighlight, "Highlight", "Toggle highlighting of search items on the current page", ""},
    ActionSpec {act::actFindKeyword, "Find", "Find the next occurrence of the keyword in the current page", "F3"},
    ActionSpec {act::actResetSearch, "Reset", "Reset the search form", ""},
    ActionSpec {act::actClearSearchKeywords, "Clear Search Keywords", "Clear all search keywords", ""},
    // Tray icon, display modes, mail and editors, update check.
    ActionSpec {act::actShowHide, "Show / Hide Pelto Browser", "", ""},
    ActionSpec {act::actFullScreen, "Full Screen", "Show the pages on the whole screen", "F11", ActionCheck::Auto},
    ActionSpec {act::actFullDesktop, "Full Desktop", "Show the pages on the whole desktop", "F12", ActionCheck::Auto},
    ActionSpec {act::actMailMenu, "Mail", "", ""},
    ActionSpec {act::actNewMessage, "New Message...", "Write a new mail message", ""},
    ActionSpec {act::actSendLink, "Send a Link...", "Send the address of the current page by mail", ""},
    ActionSpec {act::actReadMail, "Read Mail", "Start your mail program", ""},
    ActionSpec {act::actMail, "Mail", "Read your mail", ""},
    ActionSpec {act::actEditors, "HTML Editor", "Edit the current page", ""},
    ActionSpec {act::actCheckNew, "Check for New Version", "Check for a newer version of Pelto Browser", ""},
};

}  // namespace

std::span<const ActionSpec> MainWindowActions()
{
    return kActions;
}

const ActionSpec* FindAction(std::string_view name)
{
    const auto it = std::find_if(kActions.begin(), kActions.end(), [&](const ActionSpec& a) { return a.name == name; });
    return it == kActions.end() ? nullptr : &*it;
}

}  // namespace pelto::core

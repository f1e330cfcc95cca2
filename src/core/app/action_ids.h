#pragma once

#include <string_view>

// The given names of the main window's actions, one constant per action, spelled as the
// actions' object names (which language files and toolbar layouts address). Captions, hints,
// shortcuts and check behaviour are in the action table (action_table.h); the menus and bars
// that show them are in menu_layout.h and bar_layout.h.
namespace pelto::core::act {

// Headers of the menus and submenus; their captions title the menus.
inline constexpr std::string_view actMFile = "actMFile";
inline constexpr std::string_view actMNavigation = "actMNavigation";
inline constexpr std::string_view actMWindows = "actMWindows";
inline constexpr std::string_view actMTools = "actMTools";
inline constexpr std::string_view actMEdit = "actMEdit";
inline constexpr std::string_view actMView = "actMView";
inline constexpr std::string_view actMHelp = "actMHelp";
inline constexpr std::string_view actMNew = "actMNew";
inline constexpr std::string_view actMTextSize = "actMTextSize";
inline constexpr std::string_view actMEncoding = "actMEncoding";

// The address bar: Go, its Go menu and Up.
inline constexpr std::string_view actGO = "actGO";
inline constexpr std::string_view actOpenAddress = "actOpenAddress";
inline constexpr std::string_view actOpenAddressNew = "actOpenAddressNew";
inline constexpr std::string_view actGoFromClipboard = "actGoFromClipboard";
inline constexpr std::string_view actUpDir = "actUpDir";

// New pages, closing one, leaving the program.
inline constexpr std::string_view actNew = "actNew";
inline constexpr std::string_view actNewBlank = "actNewBlank";
inline constexpr std::string_view actNewCurrent = "actNewCurrent";
inline constexpr std::string_view actNewHomepage = "actNewHomepage";
inline constexpr std::string_view actNewClipboard = "actNewClipboard";
inline constexpr std::string_view actClose = "actClose";
inline constexpr std::string_view actExit = "actExit";

// Moving through the active page's history and loading.
inline constexpr std::string_view actBack = "actBack";
inline constexpr std::string_view actForward = "actForward";
inline constexpr std::string_view actStop = "actStop";
inline constexpr std::string_view actRefresh = "actRefresh";
inline constexpr std::string_view actHome = "actHome";

// Commands on the active page's document.
inline constexpr std::string_view actOpen = "actOpen";
inline constexpr std::string_view actSave = "actSave";
inline constexpr std::string_view actProperties = "actProperties";
inline constexpr std::string_view actPageSetup = "actPageSetup";
inline constexpr std::string_view actPrintPreview = "actPrintPreview";
inline constexpr std::string_view actPrintDlg = "actPrintDlg";
inline constexpr std::string_view actPrint = "actPrint";
inline constexpr std::string_view actCopy = "actCopy";
inline constexpr std::string_view actCut = "actCut";
inline constexpr std::string_view actPaste = "actPaste";
inline constexpr std::string_view actSelectAll = "actSelectAll";
inline constexpr std::string_view actFind = "actFind";
inline constexpr std::string_view actSource = "actSource";

// Text sizes (one radio group).
inline constexpr std::string_view actTSLargest = "actTSLargest";
inline constexpr std::string_view actTSLarger = "actTSLarger";
inline constexpr std::string_view actTSMedium = "actTSMedium";
inline constexpr std::string_view actTSSmaller = "actTSSmaller";
inline constexpr std::string_view actTSSmallest = "actTSSmallest";

// Character sets of the Encoding Language menu (one radio group).
inline constexpr std::string_view actLArabic = "actLArabic";
inline constexpr std::string_view actLBaltic = "actLBaltic";
inline constexpr std::string_view actLCentralEuropean = "actLCentralEuropean";
inline constexpr std::string_view actLChineseSimplified = "actLChineseSimplified";
inline constexpr std::string_view actLChineseTraditional = "actLChineseTraditional";
inline constexpr std::string_view actLCyrillic = "actLCyrillic";
inline constexpr std::string_view actLEnglish = "actLEnglish";
inline constexpr std::string_view actLGreek = "actLGreek";
inline constexpr std::string_view actLHebrew = "actLHebrew";
inline constexpr std::string_view actLJapanese = "actLJapanese";
inline constexpr std::string_view actLKorean = "actLKorean";
inline constexpr std::string_view actLThai = "actLThai";
inline constexpr std::string_view actLTurkish = "actLTurkish";
inline constexpr std::string_view actLVietnamese = "actLVietnamese";
inline constexpr std::string_view actLWesternEuropean = "actLWesternEuropean";

// Help.
inline constexpr std::string_view actHelp = "actHelp";
inline constexpr std::string_view actTips = "actTips";
inline constexpr std::string_view actDonate = "actDonate";
inline constexpr std::string_view actAbout = "actAbout";
inline constexpr std::string_view actOpenLink = "actOpenLink";
inline constexpr std::string_view actPBrowserHOME = "actPBrowserHOME";
inline constexpr std::string_view actComments = "actComments";

// All pages and their windows.
inline constexpr std::string_view actCloseAll = "actCloseAll";
inline constexpr std::string_view actCloseExcept = "actCloseExcept";
inline constexpr std::string_view actStopAll = "actStopAll";
inline constexpr std::string_view actRefreshAll = "actRefreshAll";
inline constexpr std::string_view actPreviousPage = "actPreviousPage";
inline constexpr std::string_view actNextPage = "actNextPage";
inline constexpr std::string_view actCascade = "actCascade";
inline constexpr std::string_view actTileHorizontally = "actTileHorizontally";
inline constexpr std::string_view actTileVertically = "actTileVertically";
inline constexpr std::string_view actArrangeIcons = "actArrangeIcons";
inline constexpr std::string_view actMaximizeAll = "actMaximizeAll";
inline constexpr std::string_view actRestoreAll = "actRestoreAll";
inline constexpr std::string_view actMinimizeAll = "actMinimizeAll";
inline constexpr std::string_view actCloseChecked = "actCloseChecked";

// The tab menu: these act on the page whose tab was right-clicked.
inline constexpr std::string_view actCMaximize = "actCMaximize";
inline constexpr std::string_view actCMinimize = "actCMinimize";
inline constexpr std::string_view actCRestore = "actCRestore";
inline constexpr std::string_view actCClose = "actCClose";
inline constexpr std::string_view actCRefresh = "actCRefresh";
inline constexpr std::string_view actCDuplicate = "actCDuplicate";
inline constexpr std::string_view actCCloseExcept = "actCCloseExcept";

// The window-control bar: the boxes of the maximised page.
inline constexpr std::string_view actSysMinimize = "actSysMinimize";
inline constexpr std::string_view actSysRestore = "actSysRestore";
inline constexpr std::string_view actSysClose = "actSysClose";

// Recent pages and the saved session.
inline constexpr std::string_view actClearRecents = "actClearRecents";
inline constexpr std::string_view actSaveExit = "actSaveExit";

// Page groups.
inline constexpr std::string_view actMGroups = "actMGroups";
inline constexpr std::string_view actCreateGroups = "actCreateGroups";
inline constexpr std::string_view actOrganizeGroups = "actOrganizeGroups";
inline constexpr std::string_view actAddToGroup = "actAddToGroup";
inline constexpr std::string_view actDummnyAddToGroup = "actDummnyAddToGroup";
inline constexpr std::string_view actDummyImportExport = "actDummyImportExport";
inline constexpr std::string_view actImportGroups = "actImportGroups";

// Favorites: the Favorites menu, the Links menu, the tab menu, the import and export, and the
// favorites tree's popup menu.
inline constexpr std::string_view actMFavorites = "actMFavorites";
inline constexpr std::string_view actAddFavorites = "actAddFavorites";
inline constexpr std::string_view actOrganizeFavorites = "actOrganizeFavorites";
inline constexpr std::string_view actAddLink = "actAddLink";
inline constexpr std::string_view actOrganizeLinks = "actOrganizeLinks";
inline constexpr std::string_view actCAddFavorites = "actCAddFavorites";
inline constexpr std::string_view actCAddLinks = "actCAddLinks";
inline constexpr std::string_view actImportFavorites = "actImportFavorites";
inline constexpr std::string_view actExportFavorites = "actExportFavorites";
inline constexpr std::string_view actOpenAllFavorites = "actOpenAllFavorites";
inline constexpr std::string_view actNewFavoFolder = "actNewFavoFolder";
inline constexpr std::string_view actFavoOpen = "actFavoOpen";
inline constexpr std::string_view actFavoOpenNew = "actFavoOpenNew";
inline constexpr std::string_view actExpandFavorites = "actExpandFavorites";
inline constexpr std::string_view actCollapseFavorites = "actCollapseFavorites";
inline constexpr std::string_view actRenameFavo = "actRenameFavo";
inline constexpr std::string_view actDeleteFavorite = "actDeleteFavorite";

// The popup blocker's switches.
inline constexpr std::string_view actBlock = "actBlock";
inline constexpr std::string_view actKPPlaySound = "actKPPlaySound";
inline constexpr std::string_view actPopupForeground = "actPopupForeground";

// The side bar's panels and the history panel.
inline constexpr std::string_view actSearchBand = "actSearchBand";
inline constexpr std::string_view actFavoritesBand = "actFavoritesBand";
inline constexpr std::string_view actHistoryBand = "actHistoryBand";
inline constexpr std::string_view actMHView = "actMHView";
inline constexpr std::string_view actByDate = "actByDate";
inline constexpr std::string_view actBySite = "actBySite";
inline constexpr std::string_view actByVisited = "actByVisited";
inline constexpr std::string_view actByVisitedToday = "actByVisitedToday";
inline constexpr std::string_view actHSearch = "actHSearch";
inline constexpr std::string_view actHistOpen = "actHistOpen";
inline constexpr std::string_view actHistOpenNew = "actHistOpenNew";
inline constexpr std::string_view actHAddToFavo = "actHAddToFavo";
inline constexpr std::string_view actExpandHistory = "actExpandHistory";
inline constexpr std::string_view actCollapseHistory = "actCollapseHistory";
// Web search: the search bar's commands and its categories' drop-down, quick search from the
// address box, and the keyword highlight and find on the page in front.
inline constexpr std::string_view actSearchWeb = "actSearchWeb";
inline constexpr std::string_view actSearchImages = "actSearchImages";
inline constexpr std::string_view actSearchGroups = "actSearchGroups";
inline constexpr std::string_view actSearchDirectories = "actSearchDirectories";
inline constexpr std::string_view actSearchNews = "actSearchNews";
inline constexpr std::string_view actSearchLyrics = "actSearchLyrics";
inline constexpr std::string_view actSearchSofts = "actSearchSofts";
inline constexpr std::string_view actSearchSite = "actSearchSite";
inline constexpr std::string_view actQuickSearch = "actQuickSearch";
inline constexpr std::string_view actSearchBar = "actSearchBar";
inline constexpr std::string_view actHighlight = "actHighlight";
inline constexpr std::string_view actFindKeyword = "actFindKeyword";
// The search panel's own buttons.
inline constexpr std::string_view actResetSearch = "actResetSearch";
inline constexpr std::string_view actClearSearchKeywords = "actClearSearchKeywords";
// The tray icon and the display modes, mail and the HTML editors, the update check.
inline constexpr std::string_view actShowHide = "actShowHide";
inline constexpr std::string_view actFullScreen = "actFullScreen";
inline constexpr std::string_view actFullDesktop = "actFullDesktop";
inline constexpr std::string_view actMailMenu = "actMailMenu";
inline constexpr std::string_view actNewMessage = "actNewMessage";
inline constexpr std::string_view actSendLink = "actSendLink";
inline constexpr std::string_view actReadMail = "actReadMail";
inline constexpr std::string_view actMail = "actMail";
inline constexpr std::string_view actEditors = "actEditors";
inline constexpr std::string_view actCheckNew = "actCheckNew";

// Content switches, the connection (proxy and offline) and auto refresh.
inline constexpr std::string_view actAllowPictures = "actAllowPictures";
inline constexpr std::string_view actAllowVideos = "actAllowVideos";
inline constexpr std::string_view actAllowSounds = "actAllowSounds";
inline constexpr std::string_view actEnableScripts = "actEnableScripts";
inline constexpr std::string_view actEnableJavaApplets = "actEnableJavaApplets";
inline constexpr std::string_view actEnableActiveX = "actEnableActiveX";
inline constexpr std::string_view actAllowFlash = "actAllowFlash";
inline constexpr std::string_view actMProxy = "actMProxy";
inline constexpr std::string_view actCustomizeProxy = "actCustomizeProxy";
inline constexpr std::string_view actIEConnection = "actIEConnection";
inline constexpr std::string_view actCNTDirect = "actCNTDirect";
inline constexpr std::string_view actOffline = "actOffline";
inline constexpr std::string_view actMAutoRefresh = "actMAutoRefresh";
inline constexpr std::string_view actMAutoRefreshAll = "actMAutoRefreshAll";
inline constexpr std::string_view actMTabAutoRefresh = "actMTabAutoRefresh";
inline constexpr std::string_view actARDisable = "actARDisable";
inline constexpr std::string_view actAR10S = "actAR10S";
inline constexpr std::string_view actAR30S = "actAR30S";
inline constexpr std::string_view actAR1M = "actAR1M";
inline constexpr std::string_view actAR2M = "actAR2M";
inline constexpr std::string_view actAR5M = "actAR5M";
inline constexpr std::string_view actAR10M = "actAR10M";
inline constexpr std::string_view actAR15M = "actAR15M";
inline constexpr std::string_view actARADisabled = "actARADisabled";
inline constexpr std::string_view actARA10S = "actARA10S";
inline constexpr std::string_view actARA30S = "actARA30S";
inline constexpr std::string_view actARA1M = "actARA1M";
inline constexpr std::string_view actARA2M = "actARA2M";
inline constexpr std::string_view actARA5M = "actARA5M";
inline constexpr std::string_view actARA10M = "actARA10M";
inline constexpr std::string_view actARA15M = "actARA15M";
inline constexpr std::string_view actCARDisable = "actCARDisable";
inline constexpr std::string_view actCAR10S = "actCAR10S";
inline constexpr std::string_view actCAR30S = "actCAR30S";
inline constexpr std::string_view actCAR1M = "actCAR1M";
inline constexpr std::string_view actCAR2M = "actCAR2M";
inline constexpr std::string_view actCAR5M = "actCAR5M";
inline constexpr std::string_view actCAR10M = "actCAR10M";
inline constexpr std::string_view actCAR15M = "actCAR15M";
// The bars: showing and hiding them, locking them in place, the button bar's customisation and
// the hosted bands' bars.
inline constexpr std::string_view actStandardButtons = "actStandardButtons";
inline constexpr std::string_view actAddressBar = "actAddressBar";
inline constexpr std::string_view actLinksBar = "actLinksBar";
inline constexpr std::string_view actTabsBar = "actTabsBar";
inline constexpr std::string_view actStatusBar = "actStatusBar";
inline constexpr std::string_view actLockToolbars = "actLockToolbars";
inline constexpr std::string_view actCustomizeBtn = "actCustomizeBtn";
inline constexpr std::string_view actRoboFormBar = "actRoboFormBar";
inline constexpr std::string_view actGoogle = "actGoogle";
inline constexpr std::string_view actYahoo = "actYahoo";
// Privacy cleaning: the Clear Records submenu of the Tools menu.
inline constexpr std::string_view actClearRecords = "actClearRecords";
inline constexpr std::string_view actClearTypedAddress = "actClearTypedAddress";
inline constexpr std::string_view actClearACPW = "actClearACPW";
inline constexpr std::string_view actClearCookies = "actClearCookies";
inline constexpr std::string_view actClearHistory = "actClearHistory";
inline constexpr std::string_view actClearTemp = "actClearTemp";
inline constexpr std::string_view actClearAll = "actClearAll";
// The Skins submenu of the Tools menu (also in the bar menu) and its built-in skins; each
// skin action's hint is the name of the theme it selects.
inline constexpr std::string_view actDummySkins = "actDummySkins";
inline constexpr std::string_view actSkinMonaiXP = "actSkinMonaiXP";
inline constexpr std::string_view actSkinNexos = "actSkinNexos";
inline constexpr std::string_view actSkinOfficeAdaptive = "actSkinOfficeAdaptive";
inline constexpr std::string_view actSkinOfficeXP = "actSkinOfficeXP";
inline constexpr std::string_view actSkinStripes = "actSkinStripes";
inline constexpr std::string_view actSkinTristan = "actSkinTristan";
// The Interface Language submenu of the Tools menu and its languages; each language action's
// hint is the name of its file in the Lang folder.
inline constexpr std::string_view actDummyInterfaceLanguage = "actDummyInterfaceLanguage";
inline constexpr std::string_view actILAfrikaans = "actILAfrikaans";
inline constexpr std::string_view actILArabic = "actILArabic";
inline constexpr std::string_view actILCroatian = "actILCroatian";
inline constexpr std::string_view actILBulgarian = "actILBulgarian";
inline constexpr std::string_view actILCatalan = "actILCatalan";
inline constexpr std::string_view actILChineseS = "actILChineseS";
inline constexpr std::string_view actILChineseT = "actILChineseT";
inline constexpr std::string_view actILCzech = "actILCzech";
inline constexpr std::string_view actILDanish = "actILDanish";
inline constexpr std::string_view actILDutch = "actILDutch";
inline constexpr std::string_view actILEnglishUK = "actILEnglishUK";
inline constexpr std::string_view actILEnglish = "actILEnglish";
inline constexpr std::string_view actILEstonian = "actILEstonian";
inline constexpr std::string_view actILFinnish = "actILFinnish";
inline constexpr std::string_view actILFrench = "actILFrench";
inline constexpr std::string_view actILGerman = "actILGerman";
inline constexpr std::string_view actILGreek = "actILGreek";
inline constexpr std::string_view actILHebrew = "actILHebrew";
inline constexpr std::string_view actILHungarian = "actILHungarian";
inline constexpr std::string_view actILItalian = "actILItalian";
inline constexpr std::string_view actILJapanese = "actILJapanese";
inline constexpr std::string_view actILKorean = "actILKorean";
inline constexpr std::string_view actILMacedonian = "actILMacedonian";
inline constexpr std::string_view actILNorwegian = "actILNorwegian";
inline constexpr std::string_view actILNorwegianNynorsk = "actILNorwegianNynorsk";
inline constexpr std::string_view actILPolish = "actILPolish";
inline constexpr std::string_view actILPortugueseBr = "actILPortugueseBr";
inline constexpr std::string_view actILPortugueseStd = "actILPortugueseStd";
inline constexpr std::string_view actILRomanian = "actILRomanian";
inline constexpr std::string_view actILRussian = "actILRussian";
inline constexpr std::string_view actILSerbian = "actILSerbian";
inline constexpr std::string_view actILSlovak = "actILSlovak";
inline constexpr std::string_view actILSlovenian = "actILSlovenian";
inline constexpr std::string_view actILSpanish = "actILSpanish";
inline constexpr std::string_view actILSwedish = "actILSwedish";
inline constexpr std::string_view actILThai = "actILThai";
inline constexpr std::string_view actILTurkish = "actILTurkish";
inline constexpr std::string_view actILUkrainian = "actILUkrainian";
inline constexpr std::string_view actILVietnamese = "actILVietnamese";

// The options dialog: from the Tools and tray menus, on the tray icon's page, on the search page.
inline constexpr std::string_view actPBrowserOptions = "actPBrowserOptions";
inline constexpr std::string_view actCustomizeTrayIcon = "actCustomizeTrayIcon";
inline constexpr std::string_view actInternetOptions = "actInternetOptions";
inline constexpr std::string_view actSearchOptions = "actSearchOptions";

}  // namespace pelto::core::act

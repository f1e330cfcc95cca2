#include "core/app/menu_layout.h"

#include "core/app/action_ids.h"
#include "core/app/action_table.h"
#include "core/content/auto_refresh.h"
#include "core/navigation/document_tables.h"

namespace pelto::core {

namespace {

constexpr MenuItem kSeparator {};

MenuDefinition textSizeMenu()
{
    MenuDefinition menu {"mTextSize", act::actMTextSize, {}};
    for (const TextSize& size : TextSizes())
        menu.items.emplace_back(size.action);
    return menu;
}

MenuDefinition autoRefreshMenu(std::string_view objectName, std::string_view header,
                               std::string_view RefreshInterval::*command)
{
    MenuDefinition menu {objectName, header, {}};
    for (const RefreshInterval& interval : RefreshIntervals()) {
        menu.items.emplace_back(interval.*command);
        if (interval.milliseconds == 0)
            menu.items.push_back(kSeparator);
    }
    return menu;
}

MenuDefinition encodingMenu()
{
    MenuDefinition menu {"mEncoding", act::actMEncoding, {}};
    for (const int index : EncodingMenuOrder()) {
        if (index < 0)
            menu.items.push_back(kSeparator);
        else if (const EncodingEntry* entry = EncodingAt(index))
            menu.items.emplace_back(entry->action);
    }
    return menu;
}

// The language actions in the order of the action table.
MenuDefinition interfaceLanguageMenu()
{
    MenuDefinition menu {"mInterfaceLanguage", act::actDummyInterfaceLanguage, {}};
    for (const ActionSpec& action : MainWindowActions()) {
        if (IsLanguageAction(action.name))
            menu.items.emplace_back(action.name);
    }
    return menu;
}

}  // namespace

const MenuDefinition& SkinsMenuLayout()
{
    static const MenuDefinition menu {
        "mSkins", act::actDummySkins,
        {act::actSkinMonaiXP, act::actSkinNexos, act::actSkinOfficeAdaptive, act::actSkinOfficeXP, act::actSkinStripes,
         act::actSkinTristan}};
    return menu;
}

const MenuDefinition& NewPageMenu()
{
    static const MenuDefinition menu {
        "mNew", act::actMNew,
        {act::actNewBlank, act::actNewCurrent, act::actNewHomepage, kSeparator, act::actNewClipboard}};
    return menu;
}

const MenuDefinition& SearchCategoryMenu()
{
    static const MenuDefinition menu {
        "mSearch", {},
        {act::actSearchImages, act::actSearchGroups, act::actSearchDirectories, act::actSearchNews,
         act::actSearchLyrics, act::actSearchSofts}};
    return menu;
}

const MenuDefinition& TabMenuLayout()
{
    static const MenuDefinition autoRefresh =
        autoRefreshMenu("mTabAutoRefresh", act::actMTabAutoRefresh, &RefreshInterval::tabPage);
    static const MenuDefinition menu {
        "tbxTabMenu", {},
        {act::actCAddFavorites, act::actCAddLinks, act::actDummnyAddToGroup, kSeparator, act::actCloseAll, act::actCCloseExcept, act::actCloseChecked, kSeparator, act::actCDuplicate,
         act::actCRefresh, autoRefresh, kSeparator, act::actCRestore, act::actCMinimize, act::actCMaximize, kSeparator,
         act::actCClose}};
    return menu;
}

const MenuDefinition& HistoryViewMenuLayout()
{
    static const MenuDefinition menu {
        "mHView", act::actMHView, {act::actByDate, act::actBySite, act::actByVisited, act::actByVisitedToday}};
    return menu;
}

const MenuDefinition& HistoryPopupMenuLayout()
{
    static const MenuDefinition menu {
        "tbxHistMenu", {},
        {act::actHistOpen, act::actHistOpenNew, kSeparator, act::actHAddToFavo, act::actExpandHistory, act::actCollapseHistory}};
    return menu;
}

const MenuDefinition& FavoritesPopupLayout()
{
    static const MenuDefinition menu {
        "tbxFavoMenu", {},
        {act::actOpenAllFavorites, kSeparator, act::actNewFavoFolder, kSeparator, act::actFavoOpen,
         act::actFavoOpenNew, act::actExpandFavorites, act::actCollapseFavorites, kSeparator, act::actRenameFavo,
         act::actDeleteFavorite}};
    return menu;
}

const MenuDefinition& BarMenuLayout()
{
    static const MenuDefinition menu {
        "tbxBarMenu", {},
        {SkinsMenuLayout(), kSeparator, act::actStandardButtons, act::actAddressBar, act::actLinksBar, act::actSearchBar, act::actRoboFormBar,
         act::actGoogle, act::actYahoo, act::actTabsBar, act::actStatusBar, kSeparator, act::actLockToolbars,
         act::actCustomizeBtn}};
    return menu;
}

const MenuDefinition& MailMenuLayout()
{
    static const MenuDefinition menu {
        "mMail", act::actMailMenu, {act::actNewMessage, act::actSendLink, kSeparator, act::actReadMail}};
    return menu;
}

const MenuDefinition& TrayMenuLayout()
{
    static const MenuDefinition menu {
        "tbxTrayMenu", {},
        {act::actShowHide, kSeparator, act::actCloseAll, act::actRefreshAll, act::actOffline, kSeparator,
         act::actBlock, act::actAllowPictures, act::actAllowFlash, act::actAllowSounds, act::actAllowVideos,
         kSeparator, act::actPBrowserOptions, act::actCustomizeTrayIcon, kSeparator, act::actAbout, kSeparator,
         act::actSaveExit, act::actExit}};
    return menu;
}

std::span<const MenuDefinition> MainMenuLayout()
{
    static const MenuDefinition textSize = textSizeMenu();
    static const MenuDefinition encoding = encodingMenu();
    static const MenuDefinition interfaceLanguage = interfaceLanguageMenu();
    static const MenuDefinition importExport {"mImportExport", act::actDummyImportExport,
                                                 {act::actImportFavorites, act::actImportGroups, kSeparator,
                                                  act::actExportFavorites}};
    static const MenuDefinition autoRefreshCurrent =
        autoRefreshMenu("mAutoRefresh", act::actMAutoRefresh, &RefreshInterval::current);
    static const MenuDefinition autoRefreshAll =
        autoRefreshMenu("mAutoRefreshAll", act::actMAutoRefreshAll, &RefreshInterval::all);
    // The list's servers follow the fixed items; the connection feature adds them.
    static const MenuDefinition proxy {"mProxy", act::actMProxy,
                                      {act::actCustomizeProxy, kSeparator, act::actIEConnection, act::actCNTDirect}};
    static const MenuDefinition clearRecords {"mClearRecords", act::actClearRecords,
                                                 {act::actClearTypedAddress, act::actClearRecents, act::actClearACPW,
                                                  act::actClearCookies, act::actClearHistory, act::actClearTemp,
                                                  act::actClearSearchKeywords, kSeparator, act::actClearAll}};
    static const std::vector<MenuDefinition> menus = {
        {"mFile", act::actMFile,
         {NewPageMenu(), act::actOpen, act::actOpenLink, FeatureMenu::RecentPages, act::actSave, kSeparator,
          act::actClose, act::actCloseAll, act::actCloseExcept, act::actCloseChecked, kSeparator,
          act::actProperties, kSeparator,
          act::actPageSetup, act::actPrintPreview, act::actPrintDlg, kSeparator,
          importExport, kSeparator, act::actOffline, kSeparator,
          act::actSaveExit, act::actExit}},
        {"mEdit", act::actMEdit,
         {act::actCopy, act::actCut, act::actPaste, kSeparator, act::actSelectAll, kSeparator, act::actFind}},
        {"mView", act::actMView,
         {act::actStandardButtons, act::actAddressBar, act::actSearchBar, act::actLinksBar, act::actRoboFormBar,
          act::actGoogle, act::actYahoo, act::actTabsBar, act::actStatusBar, kSeparator, act::actLockToolbars,
          act::actCustomizeBtn, kSeparator, act::actSearchBand, act::actFavoritesBand, act::actHistoryBand, kSeparator,
          textSize, encoding, kSeparator, act::actSource, kSeparator, act::actFullScreen, act::actFullDesktop}},
        {"mNavigation", act::actMNavigation,
         {act::actBack, act::actForward, kSeparator, act::actHome, kSeparator,
          act::actStop, act::actStopAll, act::actRefresh, act::actRefreshAll, autoRefreshCurrent, autoRefreshAll, kSeparator,
          act::actPreviousPage, act::actNextPage, kSeparator, FeatureMenu::Go}},
        // The favorites follow the fixed items; the favorites feature adds them.
        {"mFavorites", act::actMFavorites, {act::actAddFavorites, act::actOrganizeFavorites}},
        // The groups follow the fixed items; the groups feature adds them.
        {"mGroups", act::actMGroups, {act::actCreateGroups, act::actOrganizeGroups, act::actAddToGroup}},
        {"mTools", act::actMTools,
         {act::actBlock, act::actKPPlaySound, act::actPopupForeground, kSeparator, act::actAllowPictures,
          act::actAllowFlash, act::actAllowSounds, act::actAllowVideos, act::actEnableActiveX, act::actEnableScripts,
          act::actEnableJavaApplets, kSeparator, proxy, kSeparator, clearRecords, kSeparator, MailMenuLayout(),
          act::actMail, FeatureMenu::Editors, kSeparator, SkinsMenuLayout(),
          interfaceLanguage, kSeparator, act::actPBrowserOptions, act::actInternetOptions}},
        {"mWindows", act::actMWindows,
         {act::actCascade, act::actTileHorizontally, act::actTileVertically, act::actArrangeIcons, kSeparator,
          act::actMaximizeAll, act::actRestoreAll, act::actMinimizeAll, kSeparator,
          act::actCloseAll, act::actCloseExcept, act::actCloseChecked}},
        {"mHelp", act::actMHelp,
         {act::actHelp, act::actTips, kSeparator, act::actDonate, kSeparator, act::actCheckNew, kSeparator,
          act::actPBrowserHOME, kSeparator, act::actComments, kSeparator, act::actAbout}},
    };
    return menus;
}

}  // namespace pelto::core

#pragma once

#include "ui/app/app_context.h"
#include "ui/base/applied_settings.h"
#include "ui/base/lifecycle.h"
#include "ui/base/questions.h"

#include <QByteArrayList>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

class QBoxLayout;
class QComboBox;
class QMenu;
class QMenuBar;
class QToolBar;
class QMdiArea;

namespace pelto::ui {

class ActionRegistry;
class FavoritesController;
class FocusFilter;
class MainWindowPlacement;
class HomePages;
class PageGroups;
class MinorDialogs;
class LanguageMenu;
class Skins;
class PageManager;
class PagePictures;
class PageStatusBar;
class AddressBar;
class AutoRefresh;
class Connection;
class ContentSwitches;
class DocumentCommands;
class MessageHook;
class NavigationCommands;
class PopupBlocker;
class RecentPages;
class StandardButtons;
class TravelMenus;
class MdiControlBar;
class TabBar;
class TabMenu;
class UrlDropTarget;
class WindowCommands;
class SideBar;
class HistoryPanel;
class VisitedHistory;
class KeywordFinder;
class KeywordHistory;
class WebSearch;
class SearchPanel;
class FavoritesPanel;
class ToolbarDocks;
class ToolbarCommands;
class BandHost;
class PrivacyCleaner;
class TrayIcon;
class DisplayModes;
class MailAndEditors;
class UpdateCheck;

// The program's only top-level window. It is created by the start sequence, finishes its set-up
// in the deferred initialisation once the event loop runs, and ends the program through its
// close query, which closes the pages, writes the settings back and releases the
// single-instance channel. It composes the features; each owns its own commands and state.
class TfrmPeltoBrowser : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPeltoBrowser(AppContext context, QWidget* parent = nullptr);
    ~TfrmPeltoBrowser() override;

    // Reads the general settings from the store and pushes the dependent ones to the features
    // and the pages. Run at creation and again after the options change.
    void ApplySettings();

    // Receiving side of a later start's hand-over: the texts open one page each (held back
    // while starting, dropped once the program is ending).
    void receiveHandOver(const QByteArrayList& texts);
    // Closes without asking anything: the system is ending the session. The open pages stay
    // saved for the next start.
    void closeForSessionEnd();
    // Brings the window to the front (a later start asked for it), in the state it had before
    // it was minimised.
    void bringToFront();

    // The menu bar and the status bar, which stand in the docks as bars among the others.
    QMenuBar* menuBar() const { return m_menuBar; }
    PageStatusBar* statusBar() const { return m_status; }

    // True once the deferred initialisation has run.
    bool initialised() const { return m_initialised; }

    // The tray icon and the update check, as the tests reach them.
    TrayIcon& trayIcon() { return *m_tray; }
    UpdateCheck& updateCheck() { return *m_updates; }

signals:
    // The close procedure has run to its end: the program may end.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void buildInterface();
    // The address bar: its box, its menus and where the addresses it accepts open.
    void buildAddressBar();
    // The side bar around the page area, its history panel and the visited pages it lists.
    void buildSideBar(QBoxLayout* column);
    // The search bar, the keyword history and the keyword highlight and find.
    void buildSearch();
    // The side bar's search panel, on the search bar's settings and keyword history.
    void buildSearchPanel();
    // The features that follow the pages (focus, windows, popups, recent pages, travel menus,
    // tab menu, drops), the commands, the input hook, and the display of the active page.
    void buildPageFeatures();
    // How the program reaches the network (proxy, offline) and the pages' auto refresh.
    void buildConnection();
    void buildPrivacy();
    void buildCommands();
    void buildMessageHook();
    // The tray icon, the display modes, mail and the HTML editors, the update check.
    void buildSystem();
    // The parts of the start and the close that belong to them.
    void startSystem();
    // Exit, Save and Exit and the session's end close the program; the window's close button
    // may hide it in the tray instead.
    void requestExit();
    void connectPageDisplay();
    void buildMenus();
    void wireActions();
    // The docks and their bars, the bars' commands and the hosted bands.
    void buildBars();
    // Which bars show, the button sets and the stored layout, at creation.
    void applyBars();
    // The stored button sets applied to the button bar and to the buttons of the other bars.
    void LoadButtonSet();
    void LoadOtherButtons();
    // "Customize Buttons...".
    void customizeButtons();
    // The options dialog's commands; the dialog opened on a category.
    void buildOptions();
    void showOptions(int category);
    void TimerInitTimer();
    void OpenCommandLineAndPending();
    bool FormCloseQuery();
    // Runs the actions' enabling rules.
    void updateActions();
    bool askYesNo(const ShownMessage& message);

    AppContext m_context;
    AppliedSettings m_settings;
    Lifecycle m_lifecycle;
    std::unique_ptr<PagePictures> m_pictures;
    std::unique_ptr<ContentSwitches> m_content;
    ActionRegistry* m_actions = nullptr;
    QMdiArea* m_pageArea = nullptr;
    PageStatusBar* m_status = nullptr;
    QComboBox* m_address = nullptr;
    PageManager* m_pages = nullptr;
    FocusFilter* m_focusFilter = nullptr;
    MainWindowPlacement* m_placement = nullptr;
    WindowCommands* m_windows = nullptr;
    TabBar* m_tabs = nullptr;
    TabMenu* m_tabMenu = nullptr;
    PopupBlocker* m_popupBlocker = nullptr;
    Connection* m_connection = nullptr;
    AutoRefresh* m_autoRefresh = nullptr;
    AddressBar* m_addressBarControl = nullptr;
    NavigationCommands* m_navigation = nullptr;
    DocumentCommands* m_documents = nullptr;
    MessageHook* m_hook = nullptr;
    RecentPages* m_recent = nullptr;
    PageGroups* m_groups = nullptr;
    MinorDialogs* m_minorDialogs = nullptr;
    LanguageMenu* m_languageMenu = nullptr;
    Skins* m_skins = nullptr;
    FavoritesController* m_favorites = nullptr;
    HomePages* m_home = nullptr;
    TravelMenus* m_travel = nullptr;
    StandardButtons* m_buttons = nullptr;
    QToolBar* m_addressBar = nullptr;
    KeywordHistory* m_keywords = nullptr;
    WebSearch* m_search = nullptr;
    SearchPanel* m_searchPanel = nullptr;
    PrivacyCleaner* m_privacy = nullptr;
    QPointer<FavoritesPanel> m_favoritesPanel;  // made when the favorites panel first shows
    KeywordFinder* m_finder = nullptr;
    QToolBar* m_searchBar = nullptr;
    QMenu* m_newMenu = nullptr;
    MdiControlBar* m_mdiControl = nullptr;
    UrlDropTarget* m_urlDrops = nullptr;
    SideBar* m_sideBar = nullptr;
    VisitedHistory* m_history = nullptr;
    HistoryPanel* m_historyPanel = nullptr;
    QMenuBar* m_menuBar = nullptr;
    ToolbarDocks* m_docks = nullptr;
    ToolbarCommands* m_barCommands = nullptr;
    BandHost* m_bands = nullptr;
    TrayIcon* m_tray = nullptr;
    DisplayModes* m_displayModes = nullptr;
    MailAndEditors* m_mail = nullptr;
    UpdateCheck* m_updates = nullptr;
    bool m_exitRequested = false;
    QTimer m_timerInit;
    std::optional<bool> m_clipboardHasText;  // unknown until asked after a change
    bool m_initialised = false;
    bool m_closed = false;
};

}  // namespace pelto::ui

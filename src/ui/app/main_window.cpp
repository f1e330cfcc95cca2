#include "ui/app/main_window.h"

#include "ui/base/action_registry.h"
#include "ui/base/lazy_panel.h"
#include "ui/input/focus_filter.h"
#include "ui/app/main_menus.h"
#include "ui/system/display_modes.h"
#include "ui/system/mail_editors.h"
#include "ui/system/main_window_placement.h"
#include "ui/input/message_hook.h"
#include "ui/base/questions.h"
#include "core/options/options_table.h"
#include "ui/pages/status_bar.h"
#include "ui/collections/exit_dialog.h"
#include "ui/collections/groups_controller.h"
#include "ui/collections/home_pages_controller.h"
#include "ui/collections/recent_pages_controller.h"
#include "ui/dialogs/minor_dialogs.h"
#include "ui/language/access_keys.h"
#include "ui/language/language_menu.h"
#include "ui/skins/skins.h"
#include "ui/favorites/favorites_controller.h"
#include "ui/favorites/favorites_panel.h"
#include "ui/favorites/favorites_tree.h"
#include "ui/navigation/travel_menus.h"
#include "ui/navigation/address_bar.h"
#include "ui/navigation/address_box.h"
#include "ui/navigation/document_commands.h"
#include "ui/navigation/navigation_commands.h"
#include "ui/navigation/standard_buttons.h"
#include "ui/search/keyword_box.h"
#include "ui/search/keyword_finder.h"
#include "ui/search/keyword_history.h"
#include "ui/search/search_panel.h"
#include "ui/search/web_search.h"
#include "ui/tabs/close_checked_dialog.h"
#include "ui/tabs/mdi_control_bar.h"
#include "ui/pages/page.h"
#include "ui/privacy/privacy_cleaner.h"
#include "ui/pages/page_manager.h"
#include "ui/pages/page_pictures.h"
#include "ui/content/auto_refresh.h"
#include "ui/content/connection.h"
#include "ui/content/content_switches.h"
#include "ui/engine/program_network.h"
#include "ui/content/popup_blocker.h"
#include "ui/tabs/tab_bar.h"
#include "ui/tabs/tab_menu.h"
#include "ui/tabs/url_drop_target.h"
#include "ui/engine/web_control.h"
#include "ui/sidebar/history_panel.h"
#include "ui/sidebar/side_bar.h"
#include "ui/sidebar/visited_history.h"
#include "ui/tabs/window_commands.h"
#include "ui/custom/toolbar_docks.h"

#include "core/app/pending_opens.h"
#include "core/app/product.h"
#include "core/app/settings_table.h"
#include "platform/settings_file.h"
#include "platform/system_language.h"

#include <QClipboard>
#include <QMimeData>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QOpenGLWidget>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QGuiApplication>

#include <algorithm>

namespace pelto::ui {

namespace {

QString applicationTitle()
{
    return QString::fromUtf8(core::kApplicationTitle.data(), int(core::kApplicationTitle.size()));
}

core::SettingsStore& storeOf(const AppContext& context)
{
    return context.settings->store();
}

}  // namespace

TfrmPeltoBrowser::TfrmPeltoBrowser(AppContext context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("frmPeltoBrowser"));
    setWindowTitle(applicationTitle());
    if (!m_context.showInTaskBar)
        setWindowFlag(Qt::Tool, true);  // a tool window has no taskbar button
    if (m_context.texturePages) {
        // The first view that draws through OpenGL makes the toolkit recreate a native window
        // made without it; the recreated window comes back unmaximised. A hidden OpenGL child
        // has the window made for it from the start.
        auto* surface = new QOpenGLWidget(this);
        surface->setObjectName(QStringLiteral("OpenGLSurface"));
        surface->hide();
    }
    m_placement = new MainWindowPlacement(*this, storeOf(m_context), [this] { return m_lifecycle.isExiting(); });
    buildInterface();
    FormCreate();
}

void TfrmPeltoBrowser::buildInterface()
{
    m_pictures = std::make_unique<PagePictures>();
    m_actions = new ActionRegistry(this);

    m_pageArea = new QMdiArea(this);
    m_pageArea->setObjectName(QStringLiteral("PageArea"));
    m_pageArea->setViewMode(QMdiArea::SubWindowView);
    m_pageArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    m_pageArea->setBackground(palette().brush(QPalette::Dark));
    // The top dock, the side bar with the page area, the bottom dock.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    m_status = new PageStatusBar(this);
    m_status->setSizeGripEnabled(false);
    m_docks = new ToolbarDocks(central);
    column->addWidget(m_docks->dock(core::DockSide::Top));

    auto* addressBar = new QToolBar(tr("Address Bar"), this);
    addressBar->setObjectName(QStringLiteral("tbtAddressBar"));
    m_addressBar = addressBar;
    PageManager::Services services;
    services.area = m_pageArea;
    services.mainWindow = this;
    services.settings = &m_settings;
    services.lifecycle = &m_lifecycle;
    services.factory = m_context.webControls;
    services.pictures = m_pictures.get();
    services.writeOpenMax = [this](bool on) {
        storeOf(m_context).WriteSetting(core::key::OpenMax, core::BoolToYesNo(on));
    };
    services.addressEditing = [this] { return m_addressBarControl && m_addressBarControl->addressEditing(); };
    services.downloadFlags = [this] { return m_content->downloadFlags(); };
    m_pages = new PageManager(services, this);
    ContentSwitches::Services content;
    content.settings = &m_settings;
    content.writeSwitch = [this](std::string_view key, bool on) {
        storeOf(m_context).WriteSetting(key, core::BoolToYesNo(on));
    };
    content.setRequestRules = [this](const core::RequestRules& rules) { m_context.webControls->setRequestRules(rules); };
    m_content = std::make_unique<ContentSwitches>(*m_pages, std::move(content));
    m_tabs = new TabBar(*m_pages, m_settings.settings(), *m_pictures, central);
    buildSideBar(column);
    column->addWidget(m_docks->dock(core::DockSide::Bottom));
    connect(m_pages, &PageManager::pageCountChanged, m_tabs, &TabBar::syncTabs);
    connect(m_pages, &PageManager::tabChangedSignal, m_tabs, &TabBar::updateTab);
    connect(m_tabs, &TabBar::showAddressRequested, m_pages, &PageManager::addressChanged);
    connect(m_pages, &PageManager::pageCountChanged, this, &TfrmPeltoBrowser::updateActions);
    connect(m_pageArea, &QMdiArea::subWindowActivated, this, &TfrmPeltoBrowser::updateActions);

    buildAddressBar();
    buildSearch();
    buildPageFeatures();
    buildPrivacy();
    buildCommands();
    buildSystem();
    buildMessageHook();
    connectPageDisplay();
    buildMenus();
    wireActions();
}

void TfrmPeltoBrowser::buildAddressBar()
{
    AddressBar::Host addressHost;
    addressHost.hasPage = [this] { return m_pages->pageCount() > 0; };
    addressHost.activePageTitle = [this] {
        TfrmPage* page = m_pages->activePage();
        return page ? page->windowTitle() : QString();
    };
    addressHost.openInActivePage = [this](const QString& address) {
        if (TfrmPage* page = m_pages->activePage())
            NavigatePage(page, address);
    };
    addressHost.openInNewPage = [this](const QString& address) {
        if (TfrmPage* page = m_pages->CreatePage(false, true))
            NavigatePage(page, address);
    };
    addressHost.initialised = [this] { return m_initialised; };
    addressHost.closing = [this] { return m_lifecycle.isExiting() || m_closed; };
    m_addressBarControl = new AddressBar(std::move(addressHost), m_settings.settings(), *m_context.keyStore,
                                         m_context.programFolder, *m_actions, this);
    m_addressBarControl->fillToolBar(m_addressBar);
    m_address = &m_addressBarControl->box();
    m_addressBarControl->box().addCompletionSource(
        [this](const QString& typed) { return m_history->completions(typed, AddressBox::kMaxSuggestions); });
}

void TfrmPeltoBrowser::buildSearch()
{
    m_keywords = new KeywordHistory(m_context.dataFolder + QStringLiteral("keywords.dat"), this);
    WebSearch::Host searchHost;
    searchHost.hasPage = [this] { return m_pages->pageCount() > 0; };
    searchHost.openInActivePage = [this](const QString& address) { NavigatePage(m_pages->activePage(), address); };
    searchHost.openInNewPage = [this](const QString& address) { NavigatePage(m_pages->CreatePage(false, true), address); };
    searchHost.addressText = [this] { return m_addressBarControl->box().text(); };
    searchHost.stopAddressEditing = [this] { m_addressBarControl->stopAddressEditing(); };
    m_search = new WebSearch(std::move(searchHost), m_settings.settings(), storeOf(m_context), *m_keywords, *m_actions, this);
    m_searchBar = new QToolBar(tr("Search Bar"), this);
    m_search->fillToolBar(m_searchBar);
    m_addressBarControl->setQuickSearchAction(m_actions->action(core::act::actQuickSearch));
    connect(m_search, &WebSearch::searchTextChanged, this, &TfrmPeltoBrowser::updateActions);

    KeywordFinder::Host finderHost;
    finderHost.activePage = [this] { return m_pages->activePage(); };
    finderHost.searchText = [this] { return m_search->searchText(); };
    finderHost.showMessage = [this](const ShownMessage& message) { ShowInformation(this, message); };
    m_finder = new KeywordFinder(std::move(finderHost), *m_keywords, *m_actions, this);
    connect(m_pages, &PageManager::findRestartRequested, m_finder, &KeywordFinder::restartFind);
    buildSearchPanel();
}

void TfrmPeltoBrowser::buildSearchPanel()
{
    SearchPanel::Host host;
    host.hasPage = [this] { return m_pages->pageCount() > 0; };
    host.openInActivePage = [this](const QString& address) { NavigatePage(m_pages->activePage(), address); };
    host.openInNewPage = [this](const QString& address) { NavigatePage(m_pages->CreatePage(false, true), address); };
    host.searchSettings = [this] { return m_search->searchSettings(); };
    host.charsetConverter = [this] { return m_search->charsetConverter(); };
    m_searchPanel = new SearchPanel(std::move(host), *m_keywords, storeOf(m_context));
    m_actions->onTriggered(core::act::actResetSearch, [this] { m_searchPanel->ResetSearch(); });
    m_actions->onTriggered(core::act::actClearSearchKeywords, [this] {
        if (askYesNo(core::Msg::scfmClearPasswords))
            m_keywords->ClearKeywordHistory();
    });
    for (const std::string_view name :
         {core::act::actResetSearch, core::act::actClearSearchKeywords, core::act::actSearchOptions})
        m_searchPanel->toolBar()->addAction(m_actions->action(name));
    m_sideBar->setPanelContent(core::SidePanel::Search, m_searchPanel);
}

void TfrmPeltoBrowser::buildPageFeatures()
{
    FocusFilter::Rules rules;
    rules.addressEditing = [this] { return m_addressBarControl->addressEditing(); };
    rules.insideAnyPage = [this](const QWidget* widget) {
        const QList<TfrmPage*> pages = m_pages->pages();
        return std::any_of(pages.begin(), pages.end(), [&](TfrmPage* page) { return InsidePageView(page, widget); });
    };
    rules.insideActivePage = [this](const QWidget* widget) { return m_pages->insideActivePage(widget); };
    rules.hasPage = [this] { return m_pages->pageCount() > 0; };
    rules.focusAddressBox = [this] { m_addressBarControl->takeBackFocus(); };
    m_focusFilter = new FocusFilter(std::move(rules), this);

    m_tabMenu = new TabMenu(*m_pages, this, this);
    m_windows = new WindowCommands(*m_pages, *m_pageArea, m_settings.settings(), *m_tabMenu,
                                   [this](const ShownMessage& message) { return askYesNo(message); }, this);
    m_windows->setChoosePages([this](const QList<TfrmPage*>& pages) -> std::optional<QList<TfrmPage*>> {
        TfrmCloseChecked dialog(pages, *m_pictures, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.checkedPages();
    });
    PopupBlocker::Services blocking;
    blocking.settings = &m_settings;
    blocking.statusBar = m_status;
    blocking.writeSwitch = [this](std::string_view key, bool on) {
        storeOf(m_context).WriteSetting(key, core::BoolToYesNo(on));
    };
    blocking.insideActivePage = [this](const QObject* object) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        return widget && m_pages->insideActivePage(widget);
    };
    m_popupBlocker = new PopupBlocker(std::move(blocking), this);
    m_pages->setNewWindowGate(m_popupBlocker);
    RecentPages::Services recent;
    recent.pages = m_pages;
    recent.settings = &m_settings;
    recent.lifecycle = &m_lifecycle;
    recent.store = &storeOf(m_context);
    recent.dataFolder = m_context.dataFolder;
    recent.confirm = [this](const ShownMessage& message) { return askYesNo(message); };
    recent.exitPrompt = [this] {
        core::SettingsStore& store = storeOf(m_context);
        // Dialogs look for the stored window position but never record it.
        const auto stored = [&store](core::MachineKey key) {
            return core::ReadNumberIfStored(store, key);
        };
        TfrmExit prompt(stored(core::key::Left), stored(core::key::Top), this);
        RecentPages::ExitPromptResult result;
        result.answer = prompt.ask();
        result.selected = prompt.selected();
        return result;
    };
    m_recent = new RecentPages(std::move(recent), this);
    connect(m_pages, &PageManager::pageClosingSignal, m_recent, &RecentPages::pageClosing);
    connect(m_pages, &PageManager::pageNavigatedSignal, m_recent, &RecentPages::scheduleSave);
    PageGroups::Services groups;
    groups.pages = m_pages;
    groups.settings = &m_settings.settings();
    groups.dataFolder = m_context.dataFolder;
    groups.dialogParent = this;
    groups.tabMenuPage = [this] { return m_tabMenu->page(); };
    m_groups = new PageGroups(std::move(groups), this);
    MinorDialogs::Services minor;
    minor.store = &storeOf(m_context);
    minor.keyStore = m_context.keyStore;
    minor.pages = m_pages;
    minor.dialogParent = this;
    minor.languageFile = m_context.languageFile;
    minor.systemLanguage = platform::SystemLanguageId();
    minor.donationPage = DonationPage();
    minor.starting = [pending = m_context.pendingOpens] { return pending && pending->starting(); };
    minor.reloadTypedAddresses = [this] { m_addressBarControl->reloadTypedAddresses(); };
    minor.runStartDialog = m_context.runStartDialog;
    m_minorDialogs = new MinorDialogs(std::move(minor), this);
    HomePages::Services home;
    home.pages = m_pages;
    home.settings = &m_settings.settings();
    home.dataFolder = m_context.dataFolder;
    home.openMaximized = [this] { m_pages->setOpenMax(true); };
    m_home = new HomePages(std::move(home), this);
    FavoritesController::Services favorites;
    favorites.pages = m_pages;
    favorites.settings = &m_settings.settings();
    favorites.settingsFile = m_context.settings;
    favorites.keyStore = m_context.keyStore;
    favorites.dataFolder = m_context.dataFolder;
    favorites.dialogParent = this;
    favorites.tabMenuPage = [this] { return m_tabMenu->page(); };
    m_favorites = new FavoritesController(std::move(favorites), this);
    // The favorites are read when their panel first shows, not at start.
    m_sideBar->setPanelContent(core::SidePanel::Favorites, new LazyPanel([this](QWidget* parent) {
        m_favoritesPanel = m_favorites->createPanel(parent);
        return m_favoritesPanel.data();
    }));
    buildConnection();
    m_travel = new TravelMenus(*m_pages, this);
    m_urlDrops = new UrlDropTarget(*this, *m_pages, *m_tabs, this);
}

void TfrmPeltoBrowser::buildConnection()
{
    Connection::Services connection;
    connection.settings = &m_settings;
    connection.writeProxy = [this](const std::string& value) { storeOf(m_context).WriteSetting(core::key::Proxy, value); };
    connection.dataFolder = m_context.dataFolder;
    connection.statusBar = m_status;
    connection.setOffline = [this](bool offline) {
        m_content->setOffline(offline);
        SetProgramOffline(offline);
    };
    connection.setProxyUnusable = [this](bool unusable) { m_content->setProxyUnusable(unusable); };
    connection.applyProxy = SetProgramProxy;
    connection.showInformation = [this](const ShownMessage& message) { ShowInformation(this, message); };
    connection.showStatus = [this](const ShownMessage& message) { m_status->setStatusText(message.text()); };
    connection.customize = [this] { showOptions(core::kProxyCategory); };
    m_connection = new Connection(std::move(connection), this);
    m_autoRefresh = new AutoRefresh(*m_pages, [this] { return m_tabMenu->page(); }, this);
}

void TfrmPeltoBrowser::buildPrivacy()
{
    PrivacyCleaner::Services privacy;
    privacy.keys = m_context.keyStore;
    privacy.browsing = m_context.browsingData;
    privacy.clearRecentPages = [this] { return m_recent->ClearRecentRecords(); };
    privacy.clearHistory = [this] { return m_history->clear(); };
    privacy.clearSearchKeywords = [this] { return m_keywords->ClearKeywordHistory(); };
    privacy.pagesLoading = [this] {
        const QList<TfrmPage*> pages = m_pages->pages();
        return std::any_of(pages.begin(), pages.end(), [](TfrmPage* page) { return page->WB() && page->WB()->Busy(); });
    };
    privacy.typedAddressesCleared = [this] { m_addressBarControl->reloadTypedAddresses(); };
    privacy.historyCleared = [this] { m_historyPanel->LoadDateHistory(); };
    privacy.confirm = [this](const ShownMessage& message) { return askYesNo(message); };
    privacy.inform = [this](const ShownMessage& message) { ShowInformation(this, message); };
    privacy.warn = [this](const ShownMessage& message) { ShowWarning(this, message); };
    privacy.status = [this](const ShownMessage& message) { m_status->setStatusText(message.text()); };
    m_privacy = new PrivacyCleaner(std::move(privacy), this);
    m_privacy->attach(*m_actions);
}

void TfrmPeltoBrowser::buildCommands()
{
    NavigationCommands::Host navigationHost;
    navigationHost.startAddressTyping = [this] {
        if (!m_addressBar->isVisible())
            return;
        m_addressBarControl->focusAddressBoxForTyping();
        m_addressBarControl->startAddressEditing();
    };
    navigationHost.clipboardText = []() -> std::optional<QString> {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data || !data->hasText())
            return std::nullopt;
        return data->text();
    };
    // Asking the clipboard is a round trip to the display server: the answer is kept until the
    // clipboard changes.
    navigationHost.clipboardHasText = [this] {
        if (!m_clipboardHasText) {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            m_clipboardHasText = data && data->hasText();
        }
        return *m_clipboardHasText;
    };
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        m_clipboardHasText.reset();
        updateActions();
    });
    m_navigation = new NavigationCommands(*m_pages, m_settings.settings(), std::move(navigationHost), this);

    DocumentHost documentHost;
    documentHost.activeControl = [this] { return m_pages->activeControl(); };
    documentHost.openInNewPage = [this](const QString& text) { m_pages->OpenInNewPage(text.toStdString()); };
    documentHost.dialogParent = this;
    documentHost.programFolder = m_context.programFolder;
    documentHost.languageFile = [this] {
        return core::ReadSetting(storeOf(m_context), core::key::LangFile, m_context.languageFile);
    };
    documentHost.showStatus = [this](const ShownMessage& message) {
        m_status->setStatusText(QStringLiteral("  ") + message.text());
    };
    m_documents = new DocumentCommands(std::move(documentHost), this);
}

void TfrmPeltoBrowser::buildMessageHook()
{
    MessageHook::Host hookHost;
    hookHost.window = this;
    hookHost.isExiting = [this] { return m_lifecycle.isExiting(); };
    hookHost.activeView = [this]() -> QWidget* {
        WebControl* control = m_pages->activeControl();
        return control ? control->widget() : nullptr;
    };
    hookHost.insideActivePage = [this](const QWidget* widget) { return m_pages->insideActivePage(widget); };
    hookHost.favoritesEditingOutside = [this](const QWidget* widget) {
        if (!m_favoritesPanel || !m_favoritesPanel->tree().editingName())
            return false;
        const FavoritesTree& tree = m_favoritesPanel->tree();
        return widget != &tree && !tree.isAncestorOf(widget);
    };
    hookHost.endFavoritesEditing = [this] {
        if (m_favoritesPanel)
            m_favoritesPanel->tree().endNameEditing();
    };
    hookHost.insideActivePageWindow = [this](const QWidget* widget) {
        TfrmPage* page = m_pages->activePage();
        return page && widget && (page == widget || page->isAncestorOf(widget));
    };
    hookHost.addressBox = [this]() -> QWidget* { return m_address; };
    hookHost.addressBarVisible = [this] { return m_addressBar->isVisible(); };
    hookHost.searchBox = [this]() -> QWidget* { return &m_search->searchBox(); };
    hookHost.searchBarVisible = [this] { return m_search->searchBarVisible(); };
    hookHost.insideTopDock = [this](const QWidget* widget) { return m_docks->dockOf(widget) == core::DockSide::Top; };
    hookHost.gesturesEnabled = [this] { return m_settings.settings().EnableBFGestures; };
    hookHost.setAddressEditing = [this](bool on) {
        if (on)
            m_addressBarControl->startAddressEditing();
        else
            m_addressBarControl->stopAddressEditing();
    };
    hookHost.openUserClickWindow = [this] { m_popupBlocker->OpenUserClickWindow(); };
    hookHost.sideBar = [this]() -> QWidget* { return m_sideBar->column(); };
    hookHost.isHistorySearchBox = [this](const QWidget* widget) { return widget == m_historyPanel->searchBox(); };
    hookHost.historySearchEnter = [this] { m_historyPanel->searchEnter(); };
    hookHost.displayModeActive = [this] { return m_displayModes->active(); };
    hookHost.panelsFollowMouse = [this](QPoint position) { m_displayModes->panelsFollowMouse(position); };
    m_hook = new MessageHook(*m_actions, std::move(hookHost), this);
}

void TfrmPeltoBrowser::connectPageDisplay()
{
    connect(m_pages, &PageManager::captionChanged, this, &QWidget::setWindowTitle);
    connect(m_pages, &PageManager::addressChanged, m_addressBarControl, &AddressBar::showAddress);
    connect(m_pages, &PageManager::addressChanged, this, &TfrmPeltoBrowser::updateActions);
    connect(m_pages, &PageManager::statusTextChanged, m_status, &PageStatusBar::setStatusText);
    connect(m_pages, &PageManager::progressChanged, m_status, &PageStatusBar::setProgress);
    connect(m_pages, &PageManager::secureStateChanged, m_status, &PageStatusBar::setSecureState);
    connect(m_pages, &PageManager::siteIconChanged, m_addressBarControl, &AddressBar::showSiteIcon);
    connect(m_pages, &PageManager::backListChanged, m_travel, &TravelMenus::RefreshBackMenu);
    connect(m_pages, &PageManager::backListChanged, this, &TfrmPeltoBrowser::updateActions);
    connect(m_pages, &PageManager::forwardListChanged, m_travel, &TravelMenus::RefreshForwardMenu);
    connect(m_pages, &PageManager::forwardListChanged, this, &TfrmPeltoBrowser::updateActions);
    connect(m_pages, &PageManager::addressBoxFocusRequested, m_addressBarControl, &AddressBar::focusAddressBox);
    // No page: both secure pictures hidden, status text and address emptied, progress 0,
    // caption "Pelto Browser".
    connect(m_pages, &PageManager::displayCleared, m_status, &PageStatusBar::clearDisplay);
    connect(m_pages, &PageManager::displayCleared, m_addressBarControl, [this] { m_addressBarControl->showAddress(QString()); });
    connect(m_pages, &PageManager::displayCleared, this, [this] { setWindowTitle(applicationTitle()); });
}

void TfrmPeltoBrowser::buildMenus()
{
    FeatureMenus menus;
    menus.recentPages = m_recent->menu();
    menus.go = &m_addressBarControl->goMenu();
    menus.editors = m_mail->editorsMenu();
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    const MainMenus built = BuildMainMenus(m_menuBar, *m_actions, menus);
    m_newMenu = built.newPage;
    m_groups->setGroupsMenu(built.groups);
    m_favorites->setFavoritesMenu(built.favorites);
    m_connection->setProxyMenu(built.proxy);
    // Check marks that follow the pages (auto refresh) are brought up to date as a menu opens.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &TfrmPeltoBrowser::updateActions);
}

void TfrmPeltoBrowser::wireActions()
{
    m_actions->onTriggered(core::act::actExit, [this] {
        QCoreApplication::processEvents();
        requestExit();
    });
    m_navigation->attach(*m_actions);
    m_documents->attach(*m_actions);
    m_windows->attach(*m_actions);
    m_groups->attach(*m_actions);
    m_minorDialogs->attach(*m_actions);
    m_favorites->attach(*m_actions);
    m_home->attach(*m_actions);
    m_tabMenu->attach(*m_actions);
    m_popupBlocker->attach(*m_actions);
    m_content->attach(*m_actions);
    m_connection->attach(*m_actions);
    m_autoRefresh->attach(*m_actions);
    m_recent->attach(*m_actions, [this] { requestExit(); });
    LanguageMenu::Services language;
    language.mainWindow = this;
    language.fileInUse = [this] { return core::ReadSetting(storeOf(m_context), core::key::LangFile, m_context.languageFile); };
    language.storeFile = [this](const std::string& file) { storeOf(m_context).WriteSetting(core::key::LangFile, file); };
    m_languageMenu = new LanguageMenu(std::move(language), this);
    m_languageMenu->attach(*m_actions);
    new AutomaticAccessKeys(this);
    Skins::Services skins;
    skins.mainWindow = this;
    skins.programFolder = m_context.programFolder;
    skins.store = &storeOf(m_context);
    skins.setDockBackground = [this](Skins::Dock dock, const QColor& fill, const QPixmap& picture, bool stretch) {
        m_docks->dock(dock == Skins::Dock::Top ? core::DockSide::Top : core::DockSide::Bottom)
            ->setBackground(fill, picture, stretch);
    };
    skins.setPagePictures = [this](const QPixmap& strip, QSize image) {
        m_pictures->useStrip(strip, image);
        m_tabs->update();
    };
    skins.initialised = [this] { return m_initialised; };
    skins.relayoutDocks = [this] { m_docks->relayout(); };
    m_skins = new Skins(std::move(skins), this);
    m_skins->attach(*m_actions, m_menuBar->findChild<QMenu*>(QStringLiteral("mSkins")));
    buildOptions();
    connect(m_windows, &WindowCommands::bulkCloseFinished, this,
            [this] { m_recent->RefreshRecentMenu(m_settings.settings().EnableRecentPages, true); });
    buildBars();
    updateActions();
}

void TfrmPeltoBrowser::updateActions()
{
    m_actions->updateAll();
}

bool TfrmPeltoBrowser::askYesNo(const ShownMessage& message)
{
    return AskYesNo(this, message);
}

TfrmPeltoBrowser::~TfrmPeltoBrowser()
{
    // Pages report to the page manager while they go: let them go while everything still stands.
    m_pages->disconnect(this);
    m_pageArea->disconnect(this);
    m_focusFilter->remove();
    m_hook->remove();
    qDeleteAll(m_pageArea->subWindowList());
}

}  // namespace pelto::ui

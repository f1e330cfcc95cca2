#include "ui/app/main_window.h"

#include "ui/base/action_registry.h"
#include "ui/input/focus_filter.h"
#include "ui/app/main_menus.h"
#include "ui/system/main_window_placement.h"
#include "ui/input/message_hook.h"
#include "ui/base/questions.h"
#include "ui/pages/status_bar.h"
#include "ui/collections/exit_dialog.h"
#include "ui/collections/groups_controller.h"
#include "ui/collections/home_pages_controller.h"
#include "ui/collections/recent_pages_controller.h"
#include "ui/navigation/travel_menus.h"
#include "ui/navigation/address_bar.h"
#include "ui/navigation/address_box.h"
#include "ui/navigation/document_commands.h"
#include "ui/navigation/navigation_commands.h"
#include "ui/navigation/standard_buttons.h"
#include "ui/tabs/close_checked_dialog.h"
#include "ui/tabs/mdi_control_bar.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/pages/page_pictures.h"
#include "ui/content/popup_blocker.h"
#include "ui/tabs/tab_bar.h"
#include "ui/tabs/tab_menu.h"
#include "ui/tabs/url_drop_target.h"
#include "ui/engine/web_control.h"
#include "ui/tabs/window_commands.h"

#include "core/app/command_line.h"
#include "core/app/pending_opens.h"
#include "core/app/product.h"
#include "core/content/download_flags.h"
#include "core/app/settings_table.h"
#include "platform/settings_file.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QOpenGLWidget>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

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
    m_placement = new MainWindowPlacement(*this, storeOf(m_context), [this] { return m_state.IsExiting; });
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
    // The tab bar sits above the page area; the two share the central space.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);
    m_pageArea->viewport()->installEventFilter(this);

    m_status = new PageStatusBar(this);
    setStatusBar(m_status);

    auto* addressBar = new QToolBar(tr("Address Bar"), this);
    addressBar->setObjectName(QStringLiteral("tbtAddressBar"));
    m_addressBar = addressBar;
    PageManager::Services services;
    services.area = m_pageArea;
    services.mainWindow = this;
    services.state = &m_state;
    services.factory = m_context.webControls;
    services.pictures = m_pictures.get();
    services.writeOpenMax = [this](bool on) {
        storeOf(m_context).WriteSetting(core::key::OpenMax, core::BoolToYesNo(on));
    };
    m_pages = new PageManager(services, this);
    m_tabs = new TabBar(*m_pages, m_state.settings, *m_pictures, central);
    column->addWidget(m_tabs);
    column->addWidget(m_pageArea, 1);
    connect(m_pages, &PageManager::pageCountChanged, m_tabs, &TabBar::syncTabs);
    connect(m_pages, &PageManager::tabChangedSignal, m_tabs, &TabBar::updateTab);
    connect(m_tabs, &TabBar::showAddressRequested, m_pages, &PageManager::addressChanged);
    connect(m_pages, &PageManager::pageCountChanged, this, &TfrmPeltoBrowser::updateActions);
    connect(m_pageArea, &QMdiArea::subWindowActivated, this, &TfrmPeltoBrowser::updateActions);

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
    addressHost.setAddressEditing = [this](bool on) { m_state.AddressEditing = on; };
    addressHost.initialised = [this] { return m_initialised; };
    addressHost.closing = [this] { return m_state.IsExiting || m_closed; };
    m_addressBarControl = new AddressBar(std::move(addressHost), m_state.settings, *m_context.keyStore,
                                         m_context.programFolder, *m_actions, this);
    m_addressBarControl->fillToolBar(m_addressBar);
    m_address = &m_addressBarControl->box();

    buildPageFeatures();
    buildCommands();
    buildMessageHook();
    connectPageDisplay();
    buildMenus();
    wireActions();
}

void TfrmPeltoBrowser::buildPageFeatures()
{
    FocusFilter::Rules rules;
    rules.addressEditing = [this] { return m_state.AddressEditing; };
    rules.insideAnyPage = [this](const QWidget* widget) {
        const QList<TfrmPage*> pages = m_pages->pages();
        return std::any_of(pages.begin(), pages.end(), [&](TfrmPage* page) { return InsidePageView(page, widget); });
    };
    rules.insideActivePage = [this](const QWidget* widget) { return m_pages->insideActivePage(widget); };
    rules.hasPage = [this] { return m_pages->pageCount() > 0; };
    rules.focusAddressBox = [this] { m_addressBarControl->takeBackFocus(); };
    m_focusFilter = new FocusFilter(std::move(rules), this);

    m_tabMenu = new TabMenu(*m_pages, this, this);
    m_windows = new WindowCommands(*m_pages, *m_pageArea, m_state.settings, *m_tabMenu,
                                   [this](const QString& message) { return askYesNo(message); }, this);
    m_windows->setChoosePages([this](const QList<TfrmPage*>& pages) -> std::optional<QList<TfrmPage*>> {
        TfrmCloseChecked dialog(pages, *m_pictures, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.checkedPages();
    });
    PopupBlocker::Services blocking;
    blocking.state = &m_state;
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
    recent.state = &m_state;
    recent.store = &storeOf(m_context);
    recent.dataFolder = m_context.dataFolder;
    recent.confirm = [this](const QString& message) { return askYesNo(message); };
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
    connect(m_pages, &PageManager::pageNavigatedSignal, m_recent, &RecentPages::SaveOpenPages);
    PageGroups::Services groups;
    groups.pages = m_pages;
    groups.settings = &m_state.settings;
    groups.dataFolder = m_context.dataFolder;
    groups.dialogParent = this;
    groups.tabMenuPage = [this] { return m_tabMenu->page(); };
    m_groups = new PageGroups(std::move(groups), this);
    HomePages::Services home;
    home.pages = m_pages;
    home.settings = &m_state.settings;
    home.dataFolder = m_context.dataFolder;
    home.openMaximized = [this] { m_pages->setOpenMax(true); };
    m_home = new HomePages(std::move(home), this);
    m_travel = new TravelMenus(*m_pages, this);
    m_urlDrops = new UrlDropTarget(*this, *m_pages, *m_tabs, this);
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
    m_navigation = new NavigationCommands(*m_pages, m_state.settings, std::move(navigationHost), this);

    DocumentHost documentHost;
    documentHost.activeControl = [this] { return m_pages->activeControl(); };
    documentHost.openInNewPage = [this](const QString& text) { m_pages->OpenInNewPage(text.toStdString()); };
    documentHost.dialogParent = this;
    documentHost.programFolder = m_context.programFolder;
    documentHost.languageFile = [this] {
        return core::ReadSetting(storeOf(m_context), core::key::LangFile, m_context.languageFile);
    };
    documentHost.showStatus = [this](const QString& text) { m_status->setStatusText(text); };
    m_documents = new DocumentCommands(std::move(documentHost), this);
}

void TfrmPeltoBrowser::buildMessageHook()
{
    MessageHook::Host hookHost;
    hookHost.window = this;
    hookHost.isExiting = [this] { return m_state.IsExiting; };
    hookHost.activeView = [this]() -> QWidget* {
        WebControl* control = m_pages->activeControl();
        return control ? control->widget() : nullptr;
    };
    hookHost.insideActivePage = [this](const QWidget* widget) { return m_pages->insideActivePage(widget); };
    hookHost.insideActivePageWindow = [this](const QWidget* widget) {
        TfrmPage* page = m_pages->activePage();
        return page && widget && (page == widget || page->isAncestorOf(widget));
    };
    hookHost.addressBox = [this]() -> QWidget* { return m_address; };
    hookHost.searchBox = []() -> QWidget* { return nullptr; };
    hookHost.addressBarVisible = [this] { return m_addressBar->isVisible(); };
    hookHost.searchBarVisible = [] { return false; };
    hookHost.insideTopDock = [this](const QWidget* widget) {
        for (const QWidget* each = widget; each && each != this; each = each->parentWidget()) {
            if (each == menuBar())
                return true;
            if (const auto* bar = qobject_cast<const QToolBar*>(each))
                return toolBarArea(bar) == Qt::TopToolBarArea;
        }
        return false;
    };
    // No side bar yet.
    hookHost.sideBar = []() -> QWidget* { return nullptr; };
    hookHost.gesturesEnabled = [this] { return m_state.settings.EnableBFGestures; };
    hookHost.setAddressEditing = [this](bool on) {
        if (on)
            m_addressBarControl->startAddressEditing();
        else
            m_addressBarControl->stopAddressEditing();
    };
    hookHost.openUserClickWindow = [this] { m_popupBlocker->OpenUserClickWindow(); };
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
    const MainMenus built = BuildMainMenus(menuBar(), *m_actions, menus);
    m_newMenu = built.newPage;
    m_groups->setGroupsMenu(built.groups);
}

void TfrmPeltoBrowser::wireActions()
{
    auto active = [this] { return m_pages->activePage(); };
    auto hasPage = [this] { return m_pages->pageCount() > 0; };
    m_actions->onTriggered(core::act::actExit, [this] {
        QCoreApplication::processEvents();
        close();
    });
    m_actions->onTriggered(core::act::actClose, [active] {
        if (TfrmPage* page = active())
            page->close();
    });
    m_actions->setEnabledRule(core::act::actClose, hasPage);
    m_navigation->attach(*m_actions);
    m_documents->attach(*m_actions);
    m_windows->attach(*m_actions);
    m_groups->attach(*m_actions);
    m_home->attach(*m_actions);
    m_tabMenu->attach(*m_actions);
    m_popupBlocker->attach(*m_actions);
    m_recent->attach(*m_actions, [this] { close(); });
    connect(m_windows, &WindowCommands::bulkCloseFinished, this,
            [this] { m_recent->RefreshRecentMenu(m_state.settings.EnableRecentPages, true); });
    // The button bar with the window-control bar at its right, the address bar below.
    m_buttons = new StandardButtons(*m_actions, this);
    m_mdiControl = new MdiControlBar(*m_actions, this);
    m_buttons->setDropDown(QStringLiteral("bNew"), m_newMenu);
    connect(m_home, &HomePages::dropDownChanged, m_buttons,
            [this](QMenu* menu) { m_buttons->setDropDown(QStringLiteral("bHome"), menu); });
    addToolBar(Qt::TopToolBarArea, m_buttons);
    addToolBar(Qt::TopToolBarArea, m_mdiControl);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_addressBar);
    m_travel->setButtons(m_buttons->button(QStringLiteral("bBack")), m_buttons->button(QStringLiteral("bForward")));
    m_travel->RefreshBackMenu({}, false, false);
    m_travel->RefreshForwardMenu({}, false, false);
    m_tabMenu->connectTo(*m_tabs);
    m_buttons->insertBefore(QStringLiteral("bStop"), m_addressBarControl->makeUpButton(m_buttons));
    if (QAction* print = m_actions->find(core::act::actPrint))
        m_buttons->insertBefore(QStringLiteral("bBlock"), DocumentCommands::makePrintButton(print, m_buttons));
    updateActions();
}

bool TfrmPeltoBrowser::eventFilter(QObject* watched, QEvent* event)
{
    // Pages in their own maximised state keep covering the page area as it changes size.
    if (watched == m_pageArea->viewport() && event->type() == QEvent::Resize && !m_state.IsExiting) {
        const QSize area = m_pageArea->viewport()->size();
        for (TfrmPage* page : m_pages->pages()) {
            if (page->IsMaximized && !page->isMinimized())
                page->setGeometry(0, 0, area.width(), area.height());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmPeltoBrowser::updateActions()
{
    m_actions->updateAll();
}

void TfrmPeltoBrowser::closeForSessionEnd()
{
    m_state.SessionEnding = true;
    close();
}

bool TfrmPeltoBrowser::askYesNo(const QString& message)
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


void TfrmPeltoBrowser::FormCreate()
{
    core::SettingsStore& store = storeOf(m_context);
    m_state = SharedState {};

    core::ReadNumber(store, core::key::SideWidth);  // the side bar's restore width
    m_placement->place();

    // Which bars are shown: read here, at creation, so that the first flush records them.
    static constexpr core::SwitchKey kBars[] = {core::key::ButtonsBar,  core::key::AddressBar, core::key::Linksbar,
                                                core::key::SearchBar,   core::key::TabsBar,    core::key::StatusBar,
                                                core::key::RoboFormBar, core::key::GoogleBar,  core::key::YahooBar};
    for (const core::SwitchKey bar : kBars)
        core::ReadSwitch(store, bar);
    core::ReadSetting(store, core::key::Skin);
    ApplySettings();

    m_timerInit.setSingleShot(true);
    m_timerInit.setInterval(1);
    connect(&m_timerInit, &QTimer::timeout, this, &TfrmPeltoBrowser::TimerInitTimer);
    m_timerInit.start();
}

void TfrmPeltoBrowser::ApplySettings()
{
    core::GeneralDefaults machine;
    machine.kpSound = m_context.programFolder.toStdString() + std::string(core::kBlockedPopupSoundFile);
    const core::GeneralSettings previous = m_state.settings;
    m_state.settings = core::ReadGeneralSettings(storeOf(m_context), machine, m_initialised ? &previous : nullptr);
    // Content switches: every page gets the new download options and auto-complete flag, and a
    // page showing an address reloads when a switch changed.
    m_state.DownloadFlags = core::DownloadFlagsFor(m_state.settings);
    for (TfrmPage* page : m_pages->pages()) {
        page->WB()->setDownloadOptions(m_state.DownloadFlags);
        page->WB()->setFormsAutoComplete(m_state.settings.WebPageAutoComplete);
        if (m_state.settings.contentChanged && !page->WB()->LocationURL().isEmpty())
            page->WB()->Refresh();
    }
    if (m_popupBlocker)
        m_popupBlocker->settingsChanged();
    if (m_navigation)
        m_navigation->settingsChanged();
    if (m_addressBarControl)
        m_addressBarControl->settingsChanged();
    // What the settings drive in the interface (sound indicator, search panel, tray icon,
    // content switches, mail menu, foreground action, default New item) follows these values
    // as each of those features is built.
}

void TfrmPeltoBrowser::TimerInitTimer()
{
    if (m_initialised)
        return;
    core::SettingsStore& store = storeOf(m_context);
    m_timerInit.stop();
    core::ReadSwitch(store, core::key::LockToolbars);
    show();

    // Display modes: full screen and full desktop take the place of the plain window.
    core::ReadSwitch(store, core::key::FullScreen);
    core::ReadSwitch(store, core::key::FullDesktop);
    QCoreApplication::processEvents();

    core::ReadNumber(store, core::key::HistoryView);
    store.WriteSetting(core::key::VersionInfo, core::DefaultText(core::key::VersionInfo));
    if (core::ReadSwitch(store, core::key::SideBar)) {
        core::ReadSwitch(store, core::key::SearchBand);
        core::ReadSwitch(store, core::key::FavoritesBand);
        core::ReadSwitch(store, core::key::HistoryBand);
    }
    m_home->RefreshHomeMenu();
    m_groups->RefreshGroupMenus();
    m_recent->RefreshRecentMenu(m_state.settings.EnableRecentPages, false);
    OpenCommandLineAndPending();
    m_recent->RestoreOpenPages();
    m_home->OpenStartPages();
    core::ReadNumber(store, core::key::SearchLang);

    // From here until an orderly close the run counts as not properly closed.
    store.WriteSetting(core::key::ProperlyClosed, "no");
    // The default items of their menus, in bold.
    for (const std::string_view name : {core::act::actOpenAddress}) {
        QAction* action = m_actions->action(name);
        QFont font = action->font();
        font.setBold(true);
        action->setFont(font);
    }
    m_context.settings->FlushSettings();
    // A double click on the empty part of the tab bar runs New.
    connect(m_tabs, &TabBar::newPageRequested, m_actions->action(core::act::actNew), &QAction::trigger);
    m_focusFilter->install();
    m_hook->install();
    m_urlDrops->registerTarget();
    core::ReadSetting(store, core::key::LastCheckNew);

    m_initialised = true;
    emit initialisationFinished();
}

void TfrmPeltoBrowser::OpenCommandLineAndPending()
{
    for (const std::string& text : m_context.commandLineTexts)
        m_pages->OpenInNewPage(text);
    if (m_context.pendingOpens) {
        for (const std::string& text : m_context.pendingOpens->finishStartup())
            m_pages->OpenInNewPage(text);
    }
}

void TfrmPeltoBrowser::receiveHandOver(const QByteArrayList& texts)
{
    // The pages are closing and the settings are being written: nothing new may open.
    if (m_state.IsExiting || m_closed)
        return;
    // A copy hidden in the tray is shown again before the texts open.
    if (m_state.InTray) {
        show();
        m_state.InTray = false;
        m_pages->restartActivationTimer();
    }
    if (!m_context.pendingOpens)
        return;
    std::vector<std::string> received;
    for (const QByteArray& text : texts)
        received.push_back(text.toStdString());
    for (const std::string& text : m_context.pendingOpens->receive(std::move(received)))
        m_pages->OpenInNewPage(text);
}

void TfrmPeltoBrowser::bringToFront()
{
    if (m_state.IsExiting || m_closed)
        return;
    m_placement->bringBack();
    raise();
    activateWindow();
}

void TfrmPeltoBrowser::closeEvent(QCloseEvent* event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    m_closed = true;
    event->accept();
    emit closed();
}

bool TfrmPeltoBrowser::FormCloseQuery()
{
    if (!m_recent->DecideOpenPagesAtExit())
        return false;
    const BulkCloseScope bulk = m_pages->closeInBulk();
    // The open pages are recorded first; the run then counts as properly closed.
    m_recent->RecordPagesAtExit();
    m_state.IsExiting = true;

    const QList<TfrmPage*> pages = m_pages->pages();
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        (*it)->close();
    QCoreApplication::processEvents();
    m_placement->saveAtClose();
    hide();
    // A page whose content hangs must not hold the exit: its close does not wait for the engine,
    // and the wait here is bounded.
    QElapsedTimer waited;
    waited.start();
    while (m_pages->pageCount() > 0 && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Closed pages delete themselves later; that must happen inside this wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    m_focusFilter->remove();
    m_context.settings->CloseSettings();
    if (m_context.instanceServer)
        m_context.instanceServer->close();
    return true;
}

}  // namespace pelto::ui

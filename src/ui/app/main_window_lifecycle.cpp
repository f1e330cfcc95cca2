#include "ui/app/main_window.h"
#include "ui/dialogs/minor_dialogs.h"

#include "ui/base/action_registry.h"
#include "ui/base/start_trace.h"
#include "ui/collections/groups_controller.h"
#include "ui/collections/home_pages_controller.h"
#include "ui/collections/recent_pages_controller.h"
#include "ui/content/connection.h"
#include "ui/content/content_switches.h"
#include "ui/content/popup_blocker.h"
#include "ui/custom/band_host.h"
#include "ui/custom/toolbar_commands.h"
#include "ui/custom/toolbar_docks.h"
#include "ui/favorites/favorites_controller.h"
#include "ui/input/focus_filter.h"
#include "ui/input/message_hook.h"
#include "ui/language/interface_language.h"
#include "ui/navigation/address_bar.h"
#include "ui/navigation/navigation_commands.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/privacy/privacy_cleaner.h"
#include "ui/sidebar/history_panel.h"
#include "ui/sidebar/side_bar.h"
#include "ui/search/search_panel.h"
#include "ui/search/web_search.h"
#include "ui/system/display_modes.h"
#include "ui/system/mail_editors.h"
#include "ui/system/main_window_placement.h"
#include "ui/system/tray_icon.h"
#include "ui/system/update_check.h"
#include "ui/tabs/tab_bar.h"
#include "ui/tabs/url_drop_target.h"
#include "ui/engine/web_control.h"
#include "ui/skins/skins.h"

#include "core/app/pending_opens.h"
#include "core/privacy/privacy_records.h"
#include "core/app/settings_table.h"
#include "platform/settings_file.h"
#include "platform/single_instance.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>

// The main window's start-up and close, each in its fixed order: the creation, the deferred
// initialisation once the event loop runs, the settings' apply, what arrives from a later start,
// and the close query that lets the pages go and writes the settings back.

namespace pelto::ui {

namespace {

core::SettingsStore& storeOf(const AppContext& context)
{
    return context.settings->store();
}

}  // namespace

void TfrmPeltoBrowser::FormCreate()
{
    core::SettingsStore& store = storeOf(m_context);

    m_placement->place();

    // Which bars are shown: read here, at creation, so that the first flush records them; then
    // the button sets and the stored arrangement of the bars.
    static constexpr core::SwitchKey kBars[] = {core::key::ButtonsBar,  core::key::AddressBar, core::key::Linksbar,
                                                core::key::SearchBar,   core::key::TabsBar,    core::key::StatusBar,
                                                core::key::RoboFormBar, core::key::GoogleBar,  core::key::YahooBar};
    for (const core::SwitchKey bar : kBars)
        core::ReadSwitch(store, bar);
    m_search->showSearchBar(core::ReadSwitch(store, core::key::SearchBar));
    applyBars();
    m_skins->ApplySkin(core::ReadSetting(store, core::key::Skin));
    ApplySettings();

    m_timerInit.setSingleShot(true);
    m_timerInit.setInterval(1);
    connect(&m_timerInit, &QTimer::timeout, this, &TfrmPeltoBrowser::TimerInitTimer);
    m_timerInit.start();
    ApplyLanguage(this);
}

void TfrmPeltoBrowser::ApplySettings()
{
    core::GeneralDefaults machine;
    machine.kpSound = m_context.programFolder.toStdString() + std::string(core::kBlockedPopupSoundFile);
    const core::GeneralSettings& previous = m_settings.settings();
    m_settings.replace(core::ReadGeneralSettings(storeOf(m_context), machine, m_initialised ? &previous : nullptr));
    m_content->apply(m_settings.settings());
    if (m_popupBlocker)
        m_popupBlocker->settingsChanged();
    if (m_navigation)
        m_navigation->settingsChanged();
    if (m_addressBarControl)
        m_addressBarControl->settingsChanged();
    if (m_tray)
        m_tray->applySettings();
    if (m_mail)
        m_mail->applySettings();
    if (m_searchPanel) {
        const core::GeneralSettings& now = m_settings.settings();
        m_searchPanel->applySettings(QString::fromStdString(now.SearchPage), now.OpenNewforSearch);
    }
    // What the settings drive in the interface (sound indicator, tray icon,
    // content switches, mail menu, foreground action, default New item) follows these values
    // as each of those features is built.
}

void TfrmPeltoBrowser::TimerInitTimer()
{
    if (m_initialised)
        return;
    core::SettingsStore& store = storeOf(m_context);
    m_timerInit.stop();
    m_barCommands->applyLock();
    show();

    // Display modes: full screen and full desktop take the place of the plain window.
    const bool fullScreen = core::ReadSwitch(store, core::key::FullScreen);
    const bool fullDesktop = core::ReadSwitch(store, core::key::FullDesktop);
    m_displayModes->enterStoredMode(fullScreen, fullDesktop);
    QCoreApplication::processEvents();
    MarkStartStep("window shown");

    m_historyPanel->setStartView(core::ReadNumber(store, core::key::HistoryView));
    // The splash goes once the window and its menus are up.
    delete m_context.splash;
    m_context.splash = nullptr;
    store.WriteSetting(core::key::VersionInfo, core::DefaultText(core::key::VersionInfo));
    m_sideBar->startUp();
    m_home->RefreshHomeMenu();
    m_groups->RefreshGroupMenus();
    m_recent->RefreshRecentMenu(m_settings.settings().EnableRecentPages, false);
    // The connection before the first page loads anything.
    m_connection->ApplyProxy();
    OpenCommandLineAndPending();
    m_recent->RestoreOpenPages();
    m_home->OpenStartPages();
    MarkStartStep("start pages opened");
    m_search->readSearchSettings();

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
    // The Favorites folder and its monitor, once the window and its first pages are up.
    m_favorites->start();
    // A double click on the empty part of the tab bar runs New.
    connect(m_tabs, &TabBar::newPageRequested, m_actions->action(core::act::actNew), &QAction::trigger);
    m_focusFilter->install();
    m_hook->install();
    m_urlDrops->registerTarget();
    startSystem();

    m_minorDialogs->showStartDialogs();

    m_initialised = true;
    MarkStartStep("initialised");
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
    if (m_lifecycle.isExiting() || m_closed)
        return;
    // A copy hidden in the tray is shown again before the texts open.
    if (m_lifecycle.inTray())
        m_tray->RestoreFromTray();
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
    if (m_lifecycle.isExiting() || m_closed)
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
    // The window's close button may hide the program in the tray; the program's own exits close it.
    if (!m_exitRequested && m_tray->windowButton(core::WindowButton::Close)) {
        event->ignore();
        return;
    }
    m_exitRequested = false;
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
    m_updates->abortBackground();
    const BulkCloseScope bulk = m_pages->closeInBulk();
    m_docks->saveLayout(storeOf(m_context));
    // The open pages are recorded first; the run then counts as properly closed.
    m_recent->RecordPagesAtExit();
    m_bands->unloadAll();
    m_lifecycle.beginExit();

    const QList<TfrmPage*> pages = m_pages->pages();
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        (*it)->close();
    QCoreApplication::processEvents();
    m_placement->saveAtClose();
    m_tray->closeDown();
    m_favorites->stop();
    m_content->StopFlashFilter();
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
    // Once the pages are gone and the recent pages written: nothing records anything after it.
    m_privacy->ClearOnExit(core::ExitCleaningRecords(m_settings.settings()));
    m_focusFilter->remove();
    m_context.settings->CloseSettings();
    if (m_context.instanceServer)
        m_context.instanceServer->close();
    return true;
}

void TfrmPeltoBrowser::closeForSessionEnd()
{
    m_lifecycle.endSession();
    requestExit();
}

void TfrmPeltoBrowser::requestExit()
{
    m_exitRequested = true;
    close();
    m_exitRequested = false;
}

}  // namespace pelto::ui

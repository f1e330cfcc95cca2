#include "ui/app/main_window.h"

#include "ui/base/action_registry.h"
#include "ui/custom/toolbar_docks.h"
#include "ui/engine/web_control.h"
#include "ui/navigation/address_bar.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/system/display_modes.h"
#include "ui/system/mail_editors.h"
#include "ui/system/main_window_placement.h"
#include "ui/system/tray_icon.h"
#include "ui/system/update_check.h"
#include "ui/tabs/tab_bar.h"

#include "core/app/panel_auto_hide.h"
#include "core/app/settings_table.h"
#include "platform/internet_settings.h"
#include "platform/key_store.h"
#include "platform/settings_file.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

// The main window's ties to the desktop: the tray icon, the display modes, mail and the HTML
// editors, and the update check.

namespace pelto::ui {

namespace {

bool listOpen(QWidget* box)
{
    auto* combo = qobject_cast<QComboBox*>(box);
    return combo && combo->view() && combo->view()->isVisible();
}

}  // namespace

void TfrmPeltoBrowser::buildSystem()
{
    core::SettingsStore& store = m_context.settings->store();

    TrayIcon::Host tray;
    tray.window = this;
    tray.switches = [this] {
        const core::GeneralSettings& now = m_settings.settings();
        core::TraySwitches switches;
        switches.enableTrayIcon = now.EnableTrayIcon;
        switches.minimizeToTray = now.MinimizeToTray;
        switches.closeToTray = now.CloseToTray;
        switches.showInTaskBar = now.ShowInTaskBar;
        switches.trayAvailable = m_context.trayAvailable ? m_context.trayAvailable()
                                                         : QSystemTrayIcon::isSystemTrayAvailable();
        return switches;
    };
    tray.inTray = [this] { return m_lifecycle.inTray(); };
    tray.setInTray = [this](bool on) { m_lifecycle.setInTray(on); };
    tray.hidden = [this] { m_tabs->setLayoutSuspended(true); };
    tray.restored = [this] {
        m_tabs->setLayoutSuspended(false);
        m_tabs->LayoutTabs(false);
        m_pages->restartActivationTimer();
        m_bands->rebindAll();
    };
    m_tray = new TrayIcon(std::move(tray), *m_actions, this);

    DisplayModes::Host modes;
    modes.window = this;
    modes.storedPosition = [&store] {
        return QPoint(core::ReadNumberIfStored(store, core::key::Left),
                      core::ReadNumberIfStored(store, core::key::Top));
    };
    modes.writeSwitch = [&store](std::string_view key, bool on) { store.WriteSetting(key, core::BoolToYesNo(on)); };
    modes.autoHideTop = [this] { return m_settings.settings().AutoHideTop; };
    modes.autoHideBottom = [this] { return m_settings.settings().AutoHideBottom; };
    // The docks with every bar the user placed in them.
    modes.topBars = [this] {
        QList<QWidget*> bars;
        // Asked while the window itself may be hidden: what counts is whether the dock is shown in it.
        if (QWidget* dock = m_docks->dock(core::DockSide::Top); dock && !dock->isHidden())
            bars.append(dock);
        return bars;
    };
    modes.bottomBars = [this] {
        QList<QWidget*> bars;
        if (QWidget* dock = m_docks->dock(core::DockSide::Bottom); dock && !dock->isHidden())
            bars.append(dock);
        return bars;
    };
    modes.dropDownOpen = [this] { return listOpen(m_address) || listOpen(m_searchBar->findChild<QComboBox*>()); };
    modes.pageShowsPdf = [this] {
        WebControl* control = m_pages->activeControl();
        return control && core::PageShowsPdf(control->LocationURL().toStdString());
    };
    m_displayModes = new DisplayModes(std::move(modes), *m_actions, this);
    m_placement->setHeld([this] { return m_displayModes->active(); });

    MailAndEditors::Host mail;
    mail.menuParent = this;
    mail.activeControl = [this] { return m_pages->activeControl(); };
    mail.openInNewPage = [this](const QString& address) { NavigatePage(m_pages->CreatePage(false, true), address); };
    mail.settings = [this]() -> const core::GeneralSettings& { return m_settings.settings(); };
    mail.warn = [this](const ShownMessage& message) { ShowWarning(this, message); };
    m_mail = new MailAndEditors(std::move(mail), *m_actions, this);

    UpdateCheck::Host updates;
    updates.dialogParent = this;
    updates.lastCheck = [&store] { return core::ReadSetting(store, core::key::LastCheckNew); };
    updates.writeLastCheck = [&store](const std::string& day) { store.WriteSetting(core::key::LastCheckNew, day); };
    updates.today = [] {
        const QDate today = QDate::currentDate();
        return core::CivilDate {today.year(), today.month(), today.day()};
    };
    updates.openInNewPage = [this](const QUrl& address) {
        NavigatePage(m_pages->CreatePage(false, true), address.toString());
    };
    m_updates = new UpdateCheck(std::move(updates), *m_actions, this);
}

void TfrmPeltoBrowser::startSystem()
{
    // The shared script debugger stays off; the value is written once and kept.
    platform::KeyStore& keys = *m_context.keyStore;
    if (keys.readString(platform::kMainSettingsKey, "Disable Script Debugger") != "yes")
        keys.writeString(platform::kMainSettingsKey, "Disable Script Debugger", "yes");
    m_mail->BuildEditorsMenu();
    m_updates->startIfDue();
}

}  // namespace pelto::ui

#include "ui/system/tray_icon.h"

#include "core/app/action_ids.h"
#include "core/app/menu_layout.h"
#include "core/app/product.h"
#include "ui/base/action_registry.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QTimer>

namespace pelto::ui {

TrayIcon::TrayIcon(Host host, ActionRegistry& actions, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
{
    m_icon.setToolTip(QString::fromUtf8(core::kApplicationTitle.data(), int(core::kApplicationTitle.size())));
    m_icon.setIcon(QApplication::style()->standardIcon(QStyle::SP_DesktopIcon));
    m_menu = new QMenu(m_host.window);
    const core::MenuDefinition& layout = core::TrayMenuLayout();
    m_menu->setObjectName(QString::fromUtf8(layout.objectName.data(), int(layout.objectName.size())));
    bool separatorDue = false;
    for (const core::MenuItem& item : layout.items) {
        if (item.kind == core::MenuItemKind::Separator) {
            separatorDue = true;
            continue;
        }
        if (item.kind != core::MenuItemKind::Action)
            continue;
        if (separatorDue && !m_menu->isEmpty())
            m_menu->addSeparator();
        separatorDue = false;
        m_menu->addAction(actions.action(item.action));
    }
    m_icon.setContextMenu(m_menu);
    actions.onTriggered(core::act::actShowHide, [this] { trayInput(core::TrayInput::ShowHideCommand); });
    m_host.window->installEventFilter(this);
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            trayInput(core::TrayInput::Click);
        else if (reason == QSystemTrayIcon::DoubleClick)
            trayInput(core::TrayInput::DoubleClick);
    });
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    // The minimise button: once the window has gone to its minimised state it may go on into
    // the tray. The hide waits until the state change is through.
    if (watched == m_host.window && event->type() == QEvent::WindowStateChange && m_host.window->isMinimized()
        && !m_host.inTray()) {
        QTimer::singleShot(0, this, [this] {
            if (m_host.window->isMinimized() && !m_host.inTray())
                windowButton(core::WindowButton::Minimize);
        });
    }
    return QObject::eventFilter(watched, event);
}

void TrayIcon::applySettings()
{
    const bool shown = core::TrayIconShown(m_host.switches(), m_host.inTray());
    m_icon.setVisible(shown);
}

bool TrayIcon::windowButton(core::WindowButton button)
{
    if (core::DecideWindowButton(button, m_host.switches()) != core::WindowButtonOutcome::HideToTray)
        return false;
    HideToTray();
    return true;
}

void TrayIcon::HideToTray()
{
    if (m_host.inTray())
        return;
    m_host.setInTray(true);
    // The icon stays while the program is in the tray, whatever the switch says meanwhile.
    applySettings();
    if (m_host.hidden)
        m_host.hidden();
    m_host.window->hide();
}

void TrayIcon::RestoreFromTray()
{
    QMainWindow* window = m_host.window;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    m_host.setInTray(false);
    applySettings();
    if (m_host.restored)
        m_host.restored();
}

void TrayIcon::trayInput(core::TrayInput input)
{
    switch (core::DecideTrayInput(input, m_host.switches().showInTaskBar)) {
    case core::TrayOutcome::Nothing:
        break;
    case core::TrayOutcome::Toggle:
        toggle();
        break;
    case core::TrayOutcome::BringToFront:
        QCoreApplication::processEvents();
        if (!m_host.inTray()) {
            m_host.window->raise();
            m_host.window->activateWindow();
        }
        break;
    }
}

void TrayIcon::toggle()
{
    if (m_host.inTray())
        RestoreFromTray();
    else
        HideToTray();
}

void TrayIcon::closeDown()
{
    m_icon.setContextMenu(nullptr);
    m_icon.hide();
}

}  // namespace pelto::ui

#include "ui/system/display_modes.h"

#include "core/app/action_ids.h"
#include "core/app/panel_auto_hide.h"
#include "core/app/settings_keys.h"
#include "ui/base/action_registry.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace pelto::ui {

namespace {

core::Rect toRect(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

std::string_view commandOf(core::DisplayMode mode)
{
    return mode == core::DisplayMode::FullScreen ? core::act::actFullScreen : core::act::actFullDesktop;
}

std::string_view keyOf(core::DisplayMode mode)
{
    return mode == core::DisplayMode::FullScreen ? core::key::FullScreen : core::key::FullDesktop;
}

int heightOf(const QList<QPointer<QWidget>>& bars)
{
    int height = 0;
    for (const QPointer<QWidget>& bar : bars) {
        if (bar)
            height += bar->sizeHint().height();
    }
    return height;
}

}  // namespace

DisplayModes::DisplayModes(Host host, ActionRegistry& actions, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_actions(actions)
{
    for (const core::DisplayMode mode : {core::DisplayMode::FullScreen, core::DisplayMode::FullDesktop}) {
        connect(actions.action(commandOf(mode)), &QAction::toggled, this,
                [this, mode](bool checked) { commandToggled(mode, checked); });
    }
}

void DisplayModes::enterStoredMode(bool fullScreen, bool fullDesktop)
{
    if (fullScreen)
        m_actions.action(core::act::actFullScreen)->setChecked(true);
    else if (fullDesktop)
        m_actions.action(core::act::actFullDesktop)->setChecked(true);
}

void DisplayModes::commandToggled(core::DisplayMode mode, bool checked)
{
    if (m_switching)
        return;
    if (checked)
        enter(mode);
    else if (m_mode == mode)
        leave(mode);
}

void DisplayModes::enter(core::DisplayMode mode)
{
    QMainWindow* window = m_host.window;
    const core::DisplayMode other = mode == core::DisplayMode::FullScreen ? core::DisplayMode::FullDesktop
                                                                          : core::DisplayMode::FullScreen;
    m_switching = true;
    m_actions.action(commandOf(other))->setChecked(false);
    m_switching = false;
    m_host.writeSwitch(keyOf(other), false);

    QScreen* screen = QGuiApplication::screenAt(m_host.storedPosition());
    if (!screen)
        screen = window->screen();
    if (m_mode == core::DisplayMode::None) {
        m_stateBefore = window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized);
        m_normalBefore = window->isMaximized() ? window->normalGeometry() : window->geometry();
    } else {
        // Switching straight from the other mode: leaving this one gives the maximised window.
        m_stateBefore = Qt::WindowMaximized;
    }
    m_mode = mode;
    const core::Rect bounds = core::DisplayModeBounds(mode, toRect(screen->geometry()), toRect(screen->availableGeometry()));
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    window->setWindowState(Qt::WindowNoState);
    window->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    detachPanels();
    window->show();
    QCoreApplication::processEvents();
    m_host.writeSwitch(keyOf(mode), true);
    window->raise();
    window->activateWindow();
}

void DisplayModes::leave(core::DisplayMode mode)
{
    QMainWindow* window = m_host.window;
    m_mode = core::DisplayMode::None;
    attachPanels();
    window->setWindowFlag(Qt::FramelessWindowHint, false);
    if (m_stateBefore & Qt::WindowMaximized) {
        window->setGeometry(m_normalBefore);
        window->showMaximized();
    } else if (m_stateBefore & Qt::WindowMinimized) {
        window->show();
    } else {
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(m_normalBefore);
        window->show();
    }
    window->activateWindow();
    QCoreApplication::processEvents();
    m_host.writeSwitch(keyOf(mode), false);
}

void DisplayModes::detachPanels()
{
    attachPanels();
    if (m_host.autoHideTop && m_host.autoHideTop()) {
        for (QWidget* bar : m_host.topBars())
            m_topBars.append(bar);
        showBars(m_topBars, false);
        m_topShown = false;
    }
    if (m_host.autoHideBottom && m_host.autoHideBottom()) {
        for (QWidget* bar : m_host.bottomBars())
            m_bottomBars.append(bar);
        showBars(m_bottomBars, false);
        m_bottomShown = false;
    }
}

void DisplayModes::attachPanels()
{
    showBars(m_topBars, true);
    showBars(m_bottomBars, true);
    m_topBars.clear();
    m_bottomBars.clear();
    m_topShown = m_bottomShown = true;
}

void DisplayModes::showBars(const QList<QPointer<QWidget>>& bars, bool shown)
{
    for (const QPointer<QWidget>& bar : bars) {
        if (bar)
            bar->setVisible(shown);
    }
}

void DisplayModes::panelsFollowMouse(QPoint position)
{
    if (!active())
        return;
    const int windowHeight = m_host.window->height();
    const bool dropDown = m_host.dropDownOpen && m_host.dropDownOpen();
    core::AutoHideInput input;
    input.mouseY = position.y();
    input.windowHeight = windowHeight;
    input.pageShowsPdf = m_host.pageShowsPdf && m_host.pageShowsPdf();
    // The bars here are hidden rather than moved out of view: a hidden panel sits above or below
    // the window, a shown one at its edge.
    const int topHeight = heightOf(m_topBars);
    input.topPanel = {!m_topBars.isEmpty(), m_topShown, m_topShown ? 2 : -windowHeight, topHeight,
                      m_topShown && position.y() >= 0 && position.y() < topHeight, dropDown};
    const int bottomHeight = heightOf(m_bottomBars);
    const int bottomShownTop = windowHeight - bottomHeight - 1;
    input.bottomPanel = {!m_bottomBars.isEmpty(), m_bottomShown, m_bottomShown ? bottomShownTop : windowHeight + 10,
                         bottomHeight, m_bottomShown && position.y() >= windowHeight - bottomHeight, dropDown};
    const core::AutoHideMoves moves = core::DecidePanelAutoHide(input);
    if (moves.topPanelTop) {
        m_topShown = *moves.topPanelTop == 2;
        showBars(m_topBars, m_topShown);
    }
    if (moves.bottomPanelTop) {
        m_bottomShown = *moves.bottomPanelTop == bottomShownTop;
        showBars(m_bottomBars, m_bottomShown);
    }
}

}  // namespace pelto::ui

#include "ui/system/main_window_placement.h"

#include "core/app/settings_table.h"
#include "core/app/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <limits>
#include <string>

namespace pelto::ui {

namespace {

QRect monitorNearest(const QPoint& point)
{
    if (QScreen* screen = QGuiApplication::screenAt(point))
        return screen->geometry();
    // No screen holds the point: take the one whose area is closest to it.
    QScreen* best = QGuiApplication::primaryScreen();
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const qint64 dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
        const qint64 dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = screen;
        }
    }
    return best ? best->geometry() : QRect(0, 0, 1024, 768);
}

core::Rect toRect(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

}  // namespace

MainWindowPlacement::MainWindowPlacement(QMainWindow& window, core::SettingsStore& store,
                                         std::function<bool()> exiting)
    : QObject(&window)
    , m_window(window)
    , m_store(store)
    , m_exiting(std::move(exiting))
{
    window.installEventFilter(this);
}

void MainWindowPlacement::place()
{
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 1024, 768);
    const core::Rect defaults = core::DefaultMainWindowBounds(screen.width(), screen.height());
    core::Rect stored;
    stored.left = core::ReadNumber(m_store, core::key::Left, defaults.left);
    stored.top = core::ReadNumber(m_store, core::key::Top, defaults.top);
    stored.height = core::ReadNumber(m_store, core::key::Height, defaults.height);
    stored.width = core::ReadNumber(m_store, core::key::Width, defaults.width);
    const core::Rect monitor = toRect(monitorNearest(QPoint(stored.left, stored.top)));
    const core::Rect placed = core::PlaceMainWindow(stored, defaults, monitor, m_window.width(), m_window.height());
    m_window.resize(placed.width, placed.height);
    m_window.move(placed.left, placed.top);
    if (core::ReadSwitch(m_store, core::key::Maximized))
        m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
}

void MainWindowPlacement::bringBack()
{
    if (!m_window.isMinimized())
        return;
    Qt::WindowStates state = m_window.windowState() & ~Qt::WindowMinimized;
    if (m_maximizedBeforeMinimize)
        state |= Qt::WindowMaximized;
    m_window.setWindowState(state);
    m_window.show();
}

void MainWindowPlacement::saveAtClose()
{
    if (m_held && m_held())
        return;
    // The next start takes the state the window ends in. Un-minimising a maximised window, the
    // toolkit takes the maximised state away and gives it back, and a window manager under load
    // may report the moment between as the window's state.
    const bool maximized = m_window.isMinimized() ? m_maximizedBeforeMinimize : m_window.isMaximized();
    m_store.WriteSetting(core::key::Maximized, maximized ? "yes" : "no");
    saveBounds(m_window.windowState());
}

void MainWindowPlacement::saveBounds(Qt::WindowStates state)
{
    if (state & (Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    // A maximised window stores the bounds it returns to; move() and resize() take the frame's
    // position and the inner size, so those are what is stored.
    const bool maximized = state & Qt::WindowMaximized;
    const QRect normal = maximized ? m_window.normalGeometry() : m_window.geometry();
    const QPoint framePosition = maximized ? normal.topLeft() : m_window.pos();
    const core::Rect bounds {framePosition.x(), framePosition.y(), normal.width(), normal.height()};
    const core::StoredBounds worth = core::BoundsWorthStoring(bounds, toRect(monitorNearest(framePosition)));
    if (worth.storeLeft)
        m_store.WriteSetting(core::key::Left, std::to_string(bounds.left));
    if (worth.storeTop)
        m_store.WriteSetting(core::key::Top, std::to_string(bounds.top));
    if (worth.storeHeight)
        m_store.WriteSetting(core::key::Height, std::to_string(bounds.height));
    if (worth.storeWidth)
        m_store.WriteSetting(core::key::Width, std::to_string(bounds.width));
}

bool MainWindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::WindowStateChange && !m_exiting()
        && !(m_held && m_held())) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool wasMaximized = change->oldState() & Qt::WindowMaximized;
        const bool maximized = m_window.windowState() & Qt::WindowMaximized;
        if (maximized && !wasMaximized) {
            saveBounds(m_window.windowState());
            m_store.WriteSetting(core::key::Maximized, "yes");
        } else if (!maximized && wasMaximized && !m_window.isMinimized()) {
            m_store.WriteSetting(core::key::Maximized, "no");
        } else if (m_window.isMinimized() && !(change->oldState() & Qt::WindowMinimized)) {
            // The bounds of the window as it was; coming back it takes its state again.
            saveBounds(change->oldState());
            m_maximizedBeforeMinimize = wasMaximized;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pelto::ui

#include "ui/favorites/favorites_watch.h"

namespace pelto::ui {

FavoritesWatch::FavoritesWatch(QObject* parent)
    : QObject(parent)
{
    connect(&m_monitor, &platform::FolderMonitor::changed, this, [this] {
        if (m_watch)
            emit FavoMonitorChange();
    });
}

void FavoritesWatch::start(const QString& folder)
{
    m_monitor.setFolder(folder);
    // Inside a pause the monitor starts when the outermost pause ends.
    if (m_pauses > 0) {
        m_startAfterPause = true;
        return;
    }
    m_monitor.setActive(true);
    m_watch = true;
}

void FavoritesWatch::stop()
{
    m_startAfterPause = false;
    m_watch = false;
    m_monitor.setActive(false);
}

bool FavoritesWatch::PauseFavoritesWatch()
{
    ++m_pauses;
    m_watch = false;
    const bool saved = m_monitor.isActive();
    m_monitor.setActive(false);
    return saved;
}

void FavoritesWatch::ResumeFavoritesWatch(bool saved)
{
    if (m_pauses > 0 && --m_pauses == 0 && m_startAfterPause) {
        m_startAfterPause = false;
        saved = true;
    }
    m_monitor.setActive(saved);
    m_monitor.dropPendingChanges();
    m_watch = saved;
}

}  // namespace pelto::ui

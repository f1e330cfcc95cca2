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
    m_monitor.setActive(true);
    m_watch = true;
}

void FavoritesWatch::stop()
{
    m_watch = false;
    m_monitor.setActive(false);
}

bool FavoritesWatch::PauseFavoritesWatch()
{
    m_watch = false;
    const bool saved = m_monitor.isActive();
    m_monitor.setActive(false);
    return saved;
}

void FavoritesWatch::ResumeFavoritesWatch(bool saved)
{
    m_monitor.setActive(saved);
    m_monitor.dropPendingChanges();
    m_watch = saved;
}

}  // namespace pelto::ui

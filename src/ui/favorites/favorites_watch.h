#pragma once

#include "platform/folder_monitor.h"

#include <QObject>
#include <QString>

namespace pelto::ui {

// The folder monitor on the Favorites folder (FavoMonitor) with the FavoritesWatch switch: a
// change from outside is reported only while the watch is on. Every operation that changes
// files or rebuilds a folder brackets its work with PauseFavoritesWatch and
// ResumeFavoritesWatch (or a FavoritesWatchPause), so that its own changes reload nothing.
class FavoritesWatch : public QObject {
    Q_OBJECT
public:
    explicit FavoritesWatch(QObject* parent = nullptr);

    // Points the monitor at the Favorites folder and makes it active, the watch on (at the end of
    // the pause, when one lasts).
    void start(const QString& folder);
    // Makes the monitor inactive, the watch off (the main window is closing).
    void stop();

    // The FavoritesWatch switch.
    bool watching() const { return m_watch; }
    bool monitorActive() const { return m_monitor.isActive(); }

    // Watch off, monitor inactive; the monitor's state before, for the resume.
    bool PauseFavoritesWatch();
    // The monitor as saved; what the program's own change caused is dropped while the watch is
    // still off; then the watch as saved.
    void ResumeFavoritesWatch(bool saved);

    platform::FolderMonitor& monitor() { return m_monitor; }

signals:
    // The Favorites folder changed from outside while the watch was on.
    void FavoMonitorChange();

private:
    platform::FolderMonitor m_monitor;
    bool m_watch = false;
    int m_pauses = 0;
    bool m_startAfterPause = false;
};

// Pauses the watch for as long as it lives.
class FavoritesWatchPause {
public:
    explicit FavoritesWatchPause(FavoritesWatch* watch)
        : m_watch(watch)
        , m_saved(watch ? watch->PauseFavoritesWatch() : false)
    {
    }
    ~FavoritesWatchPause()
    {
        if (m_watch)
            m_watch->ResumeFavoritesWatch(m_saved);
    }
    FavoritesWatchPause(const FavoritesWatchPause&) = delete;
    FavoritesWatchPause& operator=(const FavoritesWatchPause&) = delete;

private:
    FavoritesWatch* m_watch;
    bool m_saved;
};

}  // namespace pelto::ui

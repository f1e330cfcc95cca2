#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace pelto::platform {

// Watches a folder and every folder below it for items made, removed or renamed, and reports
// them once things have settled. Folders made below the folder are watched as they appear.
// While inactive it reports nothing: what happens meanwhile is dropped, and the folders are
// counted again when it becomes active.
class FolderMonitor : public QObject {
    Q_OBJECT
public:
    explicit FolderMonitor(QObject* parent = nullptr);

    // The folder to watch; takes effect at once when active.
    void setFolder(const QString& path);
    const QString& folder() const { return m_folder; }

    bool isActive() const { return m_active; }
    void setActive(bool active);

    // How long the monitor waits after a change for more before it reports (100 ms unless set).
    void setSettleTime(int milliseconds) { m_settle.setInterval(milliseconds); }

    // Drops the changes that have happened but not been delivered yet: the events waiting in
    // the event queue are handled first (the caller's own changes among them), then forgotten.
    void dropPendingChanges();

    // The folders watched now.
    QStringList watchedFolders() const { return m_watcher.directories(); }
    // A change has been seen and will be reported once things settle.
    bool reportPending() const { return m_settle.isActive(); }

signals:
    // Something below the folder was made, removed or renamed.
    void changed();

private:
    void folderChanged();
    // Watches exactly the folder and the folders below it as they are now.
    void watchTree();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_folder;
    bool m_active = false;
    bool m_dropping = false;
    // Folders were made or removed while inactive or dropping: count them again.
    bool m_stale = true;
};

}  // namespace pelto::platform

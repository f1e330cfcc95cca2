#include "platform/folder_monitor.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace pelto::platform {

FolderMonitor::FolderMonitor(QObject* parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(100);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderMonitor::folderChanged);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        if (!m_active)
            return;
        watchTree();
        emit changed();
    });
}

void FolderMonitor::setFolder(const QString& path)
{
    m_folder = path;
    m_stale = true;
    if (m_active)
        watchTree();
}

void FolderMonitor::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (!active) {
        m_settle.stop();
        return;
    }
    if (m_stale)
        watchTree();
}

void FolderMonitor::dropPendingChanges()
{
    m_dropping = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_dropping = false;
    m_settle.stop();
    if (m_active && m_stale)
        watchTree();
}

void FolderMonitor::folderChanged()
{
    m_stale = true;
    if (m_active && !m_dropping)
        m_settle.start();
}

void FolderMonitor::watchTree()
{
    m_stale = false;
    QSet<QString> wanted;
    if (!m_folder.isEmpty() && QFileInfo(m_folder).isDir()) {
        const QString root = QFileInfo(m_folder).absoluteFilePath();
        wanted.insert(root);
        QDirIterator it(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            wanted.insert(it.next());
    }
    const QStringList watched = m_watcher.directories();
    QStringList gone;
    for (const QString& folder : watched) {
        if (!wanted.contains(folder))
            gone.append(folder);
    }
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    for (const QString& folder : watched)
        wanted.remove(folder);
    if (!wanted.isEmpty())
        m_watcher.addPaths(QStringList(wanted.begin(), wanted.end()));
}

}  // namespace pelto::platform

#include "platform/desktop_apps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <set>

namespace pelto::platform {

namespace {

QStringList pathList(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    QStringList dirs;
    for (const QString& dir : (value.isEmpty() ? fallback : value).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        dirs.append(QDir::cleanPath(dir));
    return dirs;
}

QString homeDir(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::cleanPath(value.isEmpty() ? QDir::homePath() + fallback : value);
}

std::string readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(1 << 20).toStdString();
}

}  // namespace

DesktopApps::DesktopApps()
{
    m_dataDirs = QStringList {homeDir("XDG_DATA_HOME", QStringLiteral("/.local/share"))}
        + pathList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    m_configDirs = QStringList {homeDir("XDG_CONFIG_HOME", QStringLiteral("/.config"))}
        + pathList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    std::set<std::string> seen;
    for (const QString& dataDir : m_dataDirs) {
        const QString applications = dataDir + QStringLiteral("/applications/");
        QStringList files;
        QDirIterator it(applications, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        files.sort();
        for (const QString& path : files) {
            // An entry in a subfolder has the folder in its id: kde/ed.desktop is kde-ed.desktop.
            const std::string id = path.mid(applications.size()).replace(QLatin1Char('/'), QLatin1Char('-')).toStdString();
            if (!seen.insert(id).second)
                continue;
            if (std::optional<core::DesktopEntry> entry = core::ParseDesktopEntry(readText(path), id);
                entry && !entry->hidden)
                m_entries.push_back(std::move(*entry));
        }
    }
}

const core::DesktopEntry* DesktopApps::find(const std::string& id) const
{
    for (const core::DesktopEntry& entry : m_entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

std::optional<core::DesktopEntry> DesktopApps::defaultHandler(const std::string& mimeType) const
{
    std::vector<std::string> lists;
    for (const QString& dir : m_configDirs)
        lists.push_back(readText(dir + QStringLiteral("/mimeapps.list")));
    for (const QString& dir : m_dataDirs)
        lists.push_back(readText(dir + QStringLiteral("/applications/mimeapps.list")));
    const std::optional<std::string> id =
        core::DefaultHandlerId(lists, mimeType, [this](const std::string& each) { return find(each) != nullptr; });
    if (!id)
        return std::nullopt;
    return *find(*id);
}

bool DesktopApps::launch(const core::DesktopEntry& entry, const QStringList& arguments)
{
    std::vector<std::string> texts;
    for (const QString& argument : arguments)
        texts.push_back(argument.toStdString());
    const std::vector<std::string> command = core::ExecCommand(entry.exec, texts);
    if (command.empty())
        return false;
    QStringList rest;
    for (size_t i = 1; i < command.size(); ++i)
        rest.append(QString::fromStdString(command[i]));
    return QProcess::startDetached(QString::fromStdString(command.front()), rest);
}

bool DesktopApps::desktopHasHandler(const QString& mimeType)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

bool DesktopApps::openWithDesktop(const QString& address)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"), {address});
}

}  // namespace pelto::platform

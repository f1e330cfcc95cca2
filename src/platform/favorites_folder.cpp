#include "platform/favorites_folder.h"

#include "core/collections/favorites_items.h"
#include "core/collections/favorites_order.h"
#include "core/navigation/address_rules.h"
#include "platform/atomic_file.h"
#include "platform/key_store.h"
#include "platform/outside_text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pelto::platform {

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The items of a folder in the shell's order.
std::vector<FavoritesEntry> sortedEntries(const QString& folder)
{
    std::vector<FavoritesEntry> entries = listFavoritesFolder(folder).value_or(std::vector<FavoritesEntry> {});
    std::vector<core::FavoriteSortKey> keys;
    keys.reserve(entries.size());
    for (const FavoritesEntry& entry : entries)
        keys.push_back({entry.folder, core::FavoriteDisplayName(toUtf8(entry.fileName), entry.folder), -1});
    std::vector<FavoritesEntry> sorted;
    sorted.reserve(entries.size());
    for (const std::size_t index : core::SortFavorites(keys, true))
        sorted.push_back(entries[index]);
    return sorted;
}

void readTree(const QString& folder, std::size_t depth, core::BookmarkNode& into)
{
    for (const FavoritesEntry& entry : sortedEntries(folder)) {
        const QString path = joined(folder, entry.fileName);
        core::BookmarkNode node;
        node.folder = entry.folder;
        node.title = core::FavoriteDisplayName(toUtf8(entry.fileName), entry.folder);
        if (entry.folder) {
            if (QFileInfo(path).isSymLink())
                continue;
            if (depth < core::kMaxBookmarkDepth)
                readTree(path, depth + 1, node);
        } else {
            node.address = toUtf8(readShortcutAddress(path));
            if (node.address.empty())
                continue;
        }
        into.children.push_back(std::move(node));
    }
}

bool removeRecursively(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

bool copyRecursively(const QString& source, const QString& destination)
{
    const QFileInfo info(source);
    if (!info.isDir())
        return QFile::copy(source, destination);
    if (info.isSymLink() || !QDir().mkdir(destination))
        return false;
    bool copied = true;
    const QDir folder(source);
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isDir() && entry.isSymLink())
            continue;
        copied = copyRecursively(entry.filePath(), joined(destination, entry.fileName())) && copied;
    }
    return copied;
}

// Writes one folder of bookmarks into a folder on disk.
class Importer {
public:
    Importer(const FavoritesPlace& place, const std::function<bool(int)>& progress)
        : m_place(place)
        , m_progress(progress)
    {
    }

    ImportCount run(const core::BookmarkNode& root)
    {
        importFolder(root, m_place.root, true);
        return m_count;
    }

private:
    void importFolder(const core::BookmarkNode& folder, const QString& path, bool top)
    {
        for (const core::BookmarkNode& child : folder.children) {
            if (m_stopped)
                return;
            if (child.folder)
                importSubfolder(child, path, top);
            else
                importLink(child, path);
        }
    }

    void importSubfolder(const core::BookmarkNode& folder, const QString& path, bool top)
    {
        QString target;
        if (top && folder.toolbar) {
            target = m_place.linksPath();
        } else {
            std::string name = core::FavoriteItemName(folder.title);
            if (name.empty())
                name = "Untitled";
            // A file of that name is in the way: the folder takes the first free name.
            const std::string free = core::FirstFreeFavoriteName(name, "", [&](const std::string& candidate) {
                const QFileInfo info(joined(path, fromUtf8(candidate)));
                return info.exists() && !info.isDir();
            });
            target = joined(path, fromUtf8(free));
        }
        if (!QFileInfo(target).isDir()) {
            if (QDir().mkpath(target)) {
                ++m_count.folders;
            } else {
                target = path;
            }
        }
        importFolder(folder, target, false);
    }

    void importLink(const core::BookmarkNode& link, const QString& path)
    {
        std::string name = core::FavoriteItemName(link.title);
        if (name.empty())
            name = core::FavoriteItemName(core::ExtractHost(link.address));
        if (name.empty())
            name = "Untitled";
        const QString address = fromUtf8(link.address);
        bool present = false;
        const std::string fileName = core::FirstFreeFavoriteName(name, core::kShortcutExtension,
                                                                 [&](const std::string& candidate) {
            const QString candidatePath = joined(path, fromUtf8(candidate));
            if (!QFileInfo::exists(candidatePath))
                return false;
            present = present || readShortcutAddress(candidatePath) == address;
            return !present;
        });
        if (present)
            return;
        if (writeNewShortcut(joined(path, fromUtf8(fileName)), address))
            ++m_count.links;
        else
            ++m_count.failed;
        if (m_progress && !m_progress(m_count.links + m_count.failed))
            m_stopped = true;
    }

    const FavoritesPlace& m_place;
    const std::function<bool(int)>& m_progress;
    ImportCount m_count;
    bool m_stopped = false;
};

}  // namespace

FavoritesPlace favoritesPlace(const QString& dataFolder, const KeyStore& keys)
{
    FavoritesPlace place;
    place.root = joined(dataFolder, QString::fromLatin1(kFavoritesFolderName)) + QLatin1Char('/');
    const std::optional<std::string> links = keys.readString(kToolbarKey, kLinksFolderValue);
    place.linksName = links && !links->empty() ? fromUtf8(*links) : QString::fromLatin1(kDefaultLinksFolderName);
    return place;
}

bool ensureFavoritesFolder(const FavoritesPlace& place)
{
    if (QFileInfo(place.root).isDir())
        return true;
    return QDir().mkpath(place.root) && QDir().mkpath(place.linksPath());
}

std::optional<std::vector<FavoritesEntry>> listFavoritesFolder(const QString& folderPath)
{
    const QDir folder(folderPath);
    if (!folder.exists() || !QFileInfo(folderPath).isReadable())
        return std::nullopt;
    std::vector<FavoritesEntry> entries;
    QDirIterator it(folderPath, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        if (info.isDir())
            entries.push_back({name, true});
        else if (core::IsShortcutFileName(toUtf8(name)))
            entries.push_back({name, false});
    }
    return entries;
}

QString readShortcutAddress(const QString& path)
{
    const ReadResult file = readWholeFile(path, kMaxShortcutBytes);
    if (file.status != ReadStatus::Ok)
        return {};
    return fromUtf8(core::ShortcutAddress(outsideFileText(file.data)));
}

bool WriteInternetShortcut(const QString& path, const QString& address)
{
    std::string existing;
    const ReadResult file = readWholeFile(path, kMaxShortcutBytes);
    if (file.status == ReadStatus::Ok)
        existing = outsideFileText(file.data);
    else if (file.status != ReadStatus::Missing)
        return false;  // something that is no shortcut of ours stands there
    const std::string text = core::WriteShortcutAddress(existing, toUtf8(address));
    return writeFileAtomically(path, QByteArray(text.data(), qsizetype(text.size())));
}

bool writeNewShortcut(const QString& path, const QString& address)
{
    const std::string text = core::WriteShortcutAddress({}, toUtf8(address));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.flush()) {
        file.close();
        return true;
    }
    file.remove();
    return false;
}

core::BookmarkNode readFavoritesTree(const FavoritesPlace& place)
{
    core::BookmarkNode root;
    root.folder = true;
    readTree(place.root, 1, root);
    for (core::BookmarkNode& child : root.children) {
        if (child.folder && fromUtf8(child.title) == place.linksName)
            child.toolbar = true;
    }
    return root;
}

ImportCount importBookmarks(const core::BookmarkNode& root, const FavoritesPlace& place,
                            const std::function<bool(int)>& progress)
{
    return Importer(place, progress).run(root);
}

bool renameFavorite(const QString& from, const QString& to)
{
    if (from == to || QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return false;
    return QDir().rename(from, to);
}

bool trashFavorite(const QString& path)
{
    return QFile::moveToTrash(path) && !QFileInfo::exists(path);
}

bool copyFavorite(const QString& source, const QString& destination)
{
    if (!QFileInfo::exists(source) || QFileInfo::exists(destination))
        return false;
    if (copyRecursively(source, destination))
        return true;
    removeRecursively(destination);
    return false;
}

bool moveFavorite(const QString& source, const QString& destination)
{
    if (!QFileInfo::exists(source) || QFileInfo::exists(destination))
        return false;
    if (QDir().rename(source, destination))
        return true;
    // Another file system: copy, then remove the source only once the copy is whole.
    if (!copyRecursively(source, destination)) {
        removeRecursively(destination);
        return false;
    }
    return removeRecursively(source);
}

bool makeFavoritesFolder(const QString& path)
{
    return QDir().mkpath(path);
}

}  // namespace pelto::platform

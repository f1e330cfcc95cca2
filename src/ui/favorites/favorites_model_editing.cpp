#include "ui/favorites/favorites_model.h"

#include "core/language/messages.h"

#include "platform/favorites_folder.h"
#include "ui/favorites/favorites_watch.h"

#include <QFileInfo>

#include <algorithm>

// The favorites tree's changes on disk: rename, delete, new folder, and the drops that reorder,
// move or copy items, each keeping the stored order of the folders concerned.

namespace pelto::ui {

namespace {


std::string utf8(const QString& text)
{
    return text.toStdString();
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The row a dropped item takes in its new folder: before or after the target, or first inside it.
int attachRow(const FavoritesNode* target, core::FavoriteAttach attach)
{
    switch (attach) {
    case core::FavoriteAttach::Before:
        return target->row();
    case core::FavoriteAttach::After:
        return target->row() + 1;
    default:
        return 0;
    }
}

}  // namespace

bool FavoritesModel::RenameFavorite(FavoritesNode* node, const QString& newText)
{
    FavoritesWatchPause pause(m_services.watch);
    if (!node || node == m_root.get() || node->isPlaceholder() || !node->parent)
        return false;
    const std::optional<std::string> renamed = core::RenamedFavoriteFileName(utf8(node->fileName), node->isFolder(), utf8(newText));
    if (!renamed)
        return false;
    const QString oldPath = fullPath(node);
    const QString newPath = fullPath(node->parent) + QLatin1Char('/') + fromUtf8(*renamed);
    if (newPath == oldPath || !platform::renameFavorite(oldPath, newPath))
        return false;
    EraseFolderOrder(node);
    clearChildren(node, true);
    node->Name = newText;
    node->fileName = fromUtf8(*renamed);
    node->Loaded = false;
    const QModelIndex index = indexOf(node);
    emit dataChanged(index, index);
    SaveFolderOrder(node->parent);
    return true;
}

bool FavoritesModel::DeleteFavorite(FavoritesNode* node)
{
    FavoritesWatchPause pause(m_services.watch);
    if (!node || node == m_root.get() || node->isPlaceholder() || !node->parent)
        return false;
    if (m_services.confirmDelete && !m_services.confirmDelete(node->Name))
        return false;
    if (!platform::trashFavorite(fullPath(node)))
        return false;
    EraseFolderOrder(node);
    FavoritesNode* parent = node->parent;
    take(node);
    SaveFolderOrder(parent);
    return true;
}

FavoritesNode* FavoritesModel::NewFavoritesFolder(FavoritesNode* focused, FavoritesNode* fallbackFolder)
{
    FavoritesWatchPause pause(m_services.watch);
    FavoritesNode* holding = focused && focused->parent ? focused->parent
                                                        : (fallbackFolder ? fallbackFolder : m_root.get());
    const QString holdingPath = fullPath(holding);
    const std::string name = core::FirstFreeFavoriteName(core::MessageText(core::Msg::sNewFolder), "", [&](const std::string& candidate) {
        return QFileInfo::exists(holdingPath + QLatin1Char('/') + fromUtf8(candidate));
    });
    const QString fileName = fromUtf8(name);
    if (!platform::makeFavoritesFolder(holdingPath + QLatin1Char('/') + fileName))
        return nullptr;

    int row = focused && focused->parent == holding ? focused->row() : int(holding->children.size());
    std::shared_ptr<FavoritesNode> node;
    if (unread(holding)) {
        // The folder's items are read now, the new folder among them.
        FillFavoritesFolder(holding);
        FavoritesNode* found = childNamed(holding, fileName);
        if (!found)
            return nullptr;
        node = take(found);
        row = int(holding->children.size());
    } else {
        node = std::make_shared<FavoritesNode>();
        node->Kind = FavoritesNode::Folder;
        node->Name = fileName;
        node->fileName = fileName;
    }
    node->Loaded = false;
    FavoritesNode* made = node.get();
    insert(holding, row, std::move(node));
    SaveFolderOrder(holding);
    return made;
}

bool FavoritesModel::DropFavorite(FavoritesNode* dragged, FavoritesNode* target, core::FavoriteDropPosition position, bool copy)
{
    if (!dragged || !target || dragged == target || dragged == m_root.get() || dragged->isPlaceholder() || !dragged->parent
        || !target->parent)
        return false;
    FavoritesWatchPause pause(m_services.watch);
    if (target->isPlaceholder()) {
        // Over the "[Empty]" of a folder not read yet: into that folder.
        target = target->parent;
        position = core::FavoriteDropPosition::OnItem;
        if (target == dragged->parent || target == m_root.get())
            return false;
    }
    core::FavoriteDropInput input;
    input.position = position;
    input.targetIsFolder = target->isFolder();
    input.targetIsDraggedParent = target == dragged->parent;
    input.draggedIndex = std::size_t(std::max(0, dragged->row()));
    input.targetIndex = std::size_t(std::max(0, target->row()));
    const core::FavoriteAttach attach = core::DecideFavoriteDrop(input);
    if (attach == core::FavoriteAttach::Nothing)
        return false;
    FavoritesNode* destination = attach == core::FavoriteAttach::FirstChild ? target : target->parent;

    // The same folder: only the order changes.
    if (dragged->parent == destination) {
        std::shared_ptr<FavoritesNode> node = take(dragged);
        insert(destination, attachRow(target, attach), std::move(node));
        SaveFolderOrder(destination);
        return true;
    }
    return transfer(dragged, destination, target, attach, copy);
}

bool FavoritesModel::MoveFavoriteInto(FavoritesNode* node, FavoritesNode* folder)
{
    if (!node || !folder || node == m_root.get() || node->isPlaceholder() || !node->parent || node->parent == folder
        || (folder != m_root.get() && !folder->isFolder()))
        return false;
    FavoritesWatchPause pause(m_services.watch);
    const QString before = fullPath(node);
    transfer(node, folder, folder, core::FavoriteAttach::FirstChild, false);
    return !QFileInfo::exists(before);
}

bool FavoritesModel::transfer(FavoritesNode* dragged, FavoritesNode* destination, FavoritesNode* target,
                              core::FavoriteAttach attach, bool copy)
{

    const QString source = fullPath(dragged);
    const QString destinationPath = fullPath(destination);
    if (dragged->isFolder() && core::DropsIntoItself(utf8(source), utf8(destinationPath)))
        return false;
    const QString landing = destinationPath + QLatin1Char('/') + dragged->fileName;
    if (QFileInfo::exists(landing) || QFileInfo(landing).isSymLink()) {
        if (m_services.confirmReplace && !m_services.confirmReplace(dragged->Name))
            return true;
        if (!platform::trashFavorite(landing))
            return true;
        if (FavoritesNode* existing = childNamed(destination, dragged->Name)) {
            if (existing == target) {
                const int row = target->row();
                const auto& siblings = destination->children;
                if (row + 1 < int(siblings.size()))
                    target = siblings[std::size_t(row + 1)].get();
                else if (row > 0)
                    target = siblings[std::size_t(row - 1)].get();
                else
                    target = destination;
            }
            EraseFolderOrder(existing);
            take(existing);
        }
    }
    // Where the item lands once the file operation is done.
    const auto place = [&](std::shared_ptr<FavoritesNode> node) {
        if (unread(destination) || target == destination) {
            if (unread(destination))
                FillFavoritesFolder(destination);
            if (FavoritesNode* read = childNamed(destination, node->Name))
                node = take(read);
            insert(destination, 0, std::move(node));
        } else {
            insert(destination, attachRow(target, attach), std::move(node));
        }
    };

    if (copy) {
        if (!platform::copyFavorite(source, landing))
            return true;
        auto node = std::make_shared<FavoritesNode>();
        node->Kind = dragged->Kind;
        node->Name = dragged->Name;
        node->fileName = dragged->fileName;
        if (node->isFolder())
            addPlaceholder(node.get());
        place(std::move(node));
        SaveFolderOrder(destination);
        return true;
    }

    if (!platform::moveFavorite(source, landing))
        return true;
    EraseFolderOrder(dragged);
    FavoritesNode* formerParent = dragged->parent;
    clearChildren(dragged, true);
    dragged->Loaded = false;
    place(take(dragged));
    SaveFolderOrder(formerParent);
    SaveFolderOrder(destination);
    return true;
}

FavoritesNode* FavoritesModel::folderNodeAt(const QString& path)
{
    QString root = m_services.place.root;
    if (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    QString wanted = QFileInfo(path).absoluteFilePath();
    if (wanted == root)
        return m_root.get();
    if (!wanted.startsWith(root + QLatin1Char('/')))
        return nullptr;
    FavoritesNode* folder = m_root.get();
    for (const QString& name : wanted.mid(root.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (unread(folder))
            FillFavoritesFolder(folder);
        FavoritesNode* next = nullptr;
        for (const auto& child : folder->children) {
            if (child->isFolder() && child->fileName == name)
                next = child.get();
        }
        if (!next)
            return nullptr;
        folder = next;
    }
    return folder;
}

}  // namespace pelto::ui

#pragma once

#include "core/collections/favorites_items.h"
#include "platform/favorites_folder.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMenu;

namespace pelto::platform {
class SettingsFile;
}

namespace pelto::ui {

class FavoritesWatch;

// One item of the favorites tree: a folder, an Internet shortcut, or the "[Empty]" placeholder
// that a folder whose items have not been read holds as its only child (it gives the folder its
// expand button).
struct FavoritesNode : std::enable_shared_from_this<FavoritesNode> {
    enum NodeKind { Shortcut = 0, Folder = 1, Placeholder = -2 };

    int Kind = Shortcut;
    QString Name;      // the name shown: a shortcut's file name without ".url"
    QString fileName;  // the item's name on disk
    QString Url;       // a shortcut's address, worked out on demand
    // A folder: its items have been read; a shortcut: Url has been worked out.
    bool Loaded = false;
    qint64 OrderIndex = -1;  // position from the stored order; -1 when none
    FavoritesNode* parent = nullptr;
    std::vector<std::shared_ptr<FavoritesNode>> children;
    QPointer<QMenu> MenuItem;  // a folder's submenu in the Favorites menu

    bool isFolder() const { return Kind == Folder; }
    bool isPlaceholder() const { return Kind == Placeholder; }
    // Its place among its parent's children; -1 for the root.
    int row() const;
    // Levels below the root (the root is 0).
    int depth() const;
};

// The favorites tree (VTFavorites' data): the Favorites folder read lazily, each folder in the
// user's stored order or the shell's, with the operations that read it, keep its stored order in
// "pbrowser.ini" and change it on disk. The panel's tree and the organise dialog show it; the
// Favorites menu and the Links bar are built from it.
class FavoritesModel : public QAbstractItemModel {
    Q_OBJECT
public:
    struct Services {
        platform::FavoritesPlace place;
        // The settings file holding the order sections; flushed after each write or erase.
        platform::SettingsFile* settings = nullptr;
        std::function<bool()> sortAlphabetically;  // the SortFA switch
        FavoritesWatch* watch = nullptr;            // paused around every change
        // Whether the item may go to the trash (Delete), and whether an item of the same name in
        // the destination may be replaced (drag and drop). Unset: yes.
        std::function<bool(const QString& name)> confirmDelete;
        std::function<bool(const QString& name)> confirmReplace;
    };

    explicit FavoritesModel(Services services, QObject* parent = nullptr);
    ~FavoritesModel() override;

    const platform::FavoritesPlace& place() const { return m_services.place; }
    FavoritesNode* root() const { return m_root.get(); }
    FavoritesNode* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const FavoritesNode* node) const;
    // A node's full path on disk (a folder's without a trailing "/").
    QString fullPath(const FavoritesNode* node) const;
    // The node's order section in "pbrowser.ini".
    std::string sectionName(const FavoritesNode* node) const;
    // The child of a folder with that name, or null.
    FavoritesNode* childNamed(const FavoritesNode* folder, const QString& name) const;

    // Whether a folder's items are still to be read: it holds only the placeholder, or nothing
    // and was never read. (A folder whose items are shown keeps them even when its menu marks it
    // for reading again.)
    bool unread(const FavoritesNode* folder) const;

    // Rebuilds the tree from nothing: the root folder is read at once.
    void LoadFavorites();
    // Reads a folder's items (the root or a folder node) in the order shown, each folder with its
    // placeholder; marks it Loaded. False when the folder cannot be read (it stays unloaded).
    bool FillFavoritesFolder(FavoritesNode* node);
    // Works out a shortcut's address the first time it is needed.
    void ResolveFavoriteUrl(FavoritesNode* node);
    // The stored positions of a folder's children.
    void ReadFolderOrder(FavoritesNode* node);
    // Stores the present order of a folder's children and flushes the settings file.
    void SaveFolderOrder(FavoritesNode* node);
    // Erases the stored order of a folder and of every folder below it; flushes the file.
    void EraseFolderOrder(FavoritesNode* node);

    // Renames an item on disk and in the tree (the typed name, checked as a file name). A folder
    // renamed loses the stored order of its items. False when nothing changed.
    bool RenameFavorite(FavoritesNode* node, const QString& newText);
    // Moves an item to the trash after the user's confirmation. False when nothing changed.
    bool DeleteFavorite(FavoritesNode* node);
    // Makes "New Folder" (or "New Folder (n)") in the folder of the focused node, placed just
    // before it; with none focused, last in the fallback folder (the Favorites folder when
    // null). The new node, or null when the folder could not be made.
    FavoritesNode* NewFavoritesFolder(FavoritesNode* focused, FavoritesNode* fallbackFolder = nullptr);
    // A drop of the dragged node on the target: reorder in the same folder, or copy (copy true)
    // or move into another folder. True when the drop reached the reorder or the file operation
    // (successful or not); false when it did nothing or was refused.
    bool DropFavorite(FavoritesNode* dragged, FavoritesNode* target, core::FavoriteDropPosition position, bool copy);
    // Moves an item into another folder (the root among them), as its first item. False when it
    // is there already, the folder is the item itself or lies inside it, or the move failed.
    bool MoveFavoriteInto(FavoritesNode* node, FavoritesNode* folder);
    // The folder node at a path inside the Favorites folder (the root for the folder itself),
    // reading the folders on the way that are not read yet; null when there is none.
    FavoritesNode* folderNodeAt(const QString& path);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;

    // The mime type of a drag that starts in a favorites tree.
    static QString dragMimeType();

signals:
    // The items of a folder (the root or a folder node) were read or reordered, or the tree was
    // rebuilt (the root): its menu is to be built again.
    void folderChanged(pelto::ui::FavoritesNode* folder);

private:
    std::shared_ptr<FavoritesNode> makeNode(FavoritesNode* parent, const platform::FavoritesEntry& entry) const;
    void addPlaceholder(FavoritesNode* folder) const;
    // Replaces a node's children in the tree.
    void setChildren(FavoritesNode* node, std::vector<std::shared_ptr<FavoritesNode>> children);
    void clearChildren(FavoritesNode* node, bool keepExpandButton);
    std::shared_ptr<FavoritesNode> take(FavoritesNode* node);
    void insert(FavoritesNode* folder, int row, std::shared_ptr<FavoritesNode> node);
    // Copies or moves an item into another folder, to the attach place beside the target (or
    // first in the destination, when the target is the destination).
    bool transfer(FavoritesNode* dragged, FavoritesNode* destination, FavoritesNode* target, core::FavoriteAttach attach,
                  bool copy);
    void flushSettings();
    bool sortAlphabetically() const;

    Services m_services;
    std::shared_ptr<FavoritesNode> m_root;
    mutable QIcon m_folderIcon;
    mutable QIcon m_shortcutIcon;
};

}  // namespace pelto::ui

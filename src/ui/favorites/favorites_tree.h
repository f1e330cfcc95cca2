#pragma once

#include "core/collections/favorites_items.h"

#include <QMimeData>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

#include <functional>

namespace pelto::ui {

class FavoritesModel;
struct FavoritesNode;

// The favorites tree "VTFavorites": one column without a header, folders read when they are first
// expanded or clicked, a click opening a shortcut or toggling a folder, names edited in place,
// and items dragged within the tree to reorder them, or to move them (copy them with Ctrl) into
// another folder. A right button release opens the popup menu the owner gives.
class FavoritesTree : public QTreeView {
    Q_OBJECT
public:
    FavoritesTree(FavoritesModel& model, QWidget* parent = nullptr);

    FavoritesModel& favorites() const { return m_model; }

    // The focused node (the current item), or null.
    FavoritesNode* focusedNode() const;
    void setFocusedNode(FavoritesNode* node);

    // What a click on a shortcut does (nothing when unset), and the popup shown on a right
    // button release over a node that is not the placeholder.
    void setOpenFavorite(std::function<void(FavoritesNode*)> open) { m_openFavorite = std::move(open); }
    void setPopup(std::function<void(QPoint globalPosition)> popup) { m_popup = std::move(popup); }

    // The click step: acts on the node only when it is the focused one. A placeholder does
    // nothing; a folder is read if need be and then, when it has items, expanded or collapsed;
    // a shortcut is opened.
    void VTFavoritesClick(const QModelIndex& index);
    // Reads the focused folder if need be and toggles it when it has items (Expand).
    void expandFocused();
    // Collapses or expands the focused node (Collapse).
    void toggleFocused();
    // Starts editing the focused node's name (Rename).
    void renameFocused();
    // Makes a new folder beside the focused node and starts editing its name.
    void newFolder();
    // Moves the focused node to the trash after the user's confirmation.
    void deleteFocused();

    // Set at the end of a drop; the next click only clears it.
    bool skipFavoritesClick() const { return m_skipFavoritesClick; }
    // The node of the last drag this tree started (null once that node is gone).
    FavoritesNode* favoritesDragNode() const;
    // True while the name of a node is being edited.
    bool editingName() const { return state() == QAbstractItemView::EditingState; }
    // Ends the editing of a name, applying what was typed.
    void endNameEditing();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Where the drop indicator stands.
    core::FavoriteDropPosition dropPosition() const;
    // Whether a drag's data came from this tree.
    bool fromThisTree(const QMimeData* data) const;
    void expandingFolder(const QModelIndex& index);

    FavoritesModel& m_model;
    std::function<void(FavoritesNode*)> m_openFavorite;
    std::function<void(QPoint)> m_popup;
    QPersistentModelIndex m_pressed;
    // The node of the last drag this tree started, and that drag's data, which lives as long as
    // the drag does: only a drop carrying that very data is one of ours.
    QPersistentModelIndex m_dragNode;
    QPointer<QMimeData> m_dragData;
    bool m_skipFavoritesClick = false;
    bool m_afterDoubleClick = false;
};

}  // namespace pelto::ui

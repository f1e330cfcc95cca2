#include "ui/favorites/favorites_tree.h"

#include "core/collections/favorites_items.h"
#include "ui/favorites/favorites_model.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

namespace pelto::ui {


FavoritesTree::FavoritesTree(FavoritesModel& model, QWidget* parent)
    : QTreeView(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("VTFavorites"));
    setModel(&model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setAnimated(false);
    setMouseTracking(true);  // hot tracking
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setAutoExpandDelay(600);
    setExpandsOnDoubleClick(true);
    // The popup opens on the right button's release, not on the context menu request.
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QTreeView::expanded, this, &FavoritesTree::expandingFolder);
}

core::FavoriteDropPosition FavoritesTree::dropPosition() const
{
    switch (dropIndicatorPosition()) {
    case QAbstractItemView::AboveItem:
        return core::FavoriteDropPosition::Above;
    case QAbstractItemView::BelowItem:
        return core::FavoriteDropPosition::Below;
    case QAbstractItemView::OnItem:
        return core::FavoriteDropPosition::OnItem;
    case QAbstractItemView::OnViewport:
        break;
    }
    return core::FavoriteDropPosition::Elsewhere;
}

FavoritesNode* FavoritesTree::focusedNode() const
{
    return m_model.nodeOf(currentIndex());
}

void FavoritesTree::setFocusedNode(FavoritesNode* node)
{
    setCurrentIndex(m_model.indexOf(node));
}

FavoritesNode* FavoritesTree::favoritesDragNode() const
{
    return m_model.nodeOf(m_dragNode);
}

void FavoritesTree::expandingFolder(const QModelIndex& index)
{
    FavoritesNode* node = m_model.nodeOf(index);
    if (node && node->isFolder() && !node->Loaded)
        m_model.FillFavoritesFolder(node);
}

void FavoritesTree::VTFavoritesClick(const QModelIndex& index)
{
    FavoritesNode* node = m_model.nodeOf(index);
    if (!node || index != currentIndex())
        return;
    if (m_skipFavoritesClick) {
        m_skipFavoritesClick = false;
        return;
    }
    if (node->isPlaceholder())
        return;
    if (node->isFolder()) {
        if (!node->Loaded)
            m_model.FillFavoritesFolder(node);
        const QModelIndex folder = m_model.indexOf(node);
        if (m_model.rowCount(folder) > 0)
            setExpanded(folder, !isExpanded(folder));
        return;
    }
    if (m_openFavorite)
        m_openFavorite(node);
}

void FavoritesTree::expandFocused()
{
    FavoritesNode* node = focusedNode();
    if (!node || !node->isFolder())
        return;
    if (!node->Loaded)
        m_model.FillFavoritesFolder(node);
    const QModelIndex folder = m_model.indexOf(node);
    if (m_model.rowCount(folder) > 0)
        setExpanded(folder, !isExpanded(folder));
}

void FavoritesTree::toggleFocused()
{
    const QModelIndex index = currentIndex();
    if (index.isValid())
        setExpanded(index, !isExpanded(index));
}

void FavoritesTree::renameFocused()
{
    FavoritesNode* node = focusedNode();
    if (node && !node->isPlaceholder())
        edit(currentIndex());
}

void FavoritesTree::newFolder()
{
    if (FavoritesNode* made = m_model.NewFavoritesFolder(focusedNode())) {
        const QModelIndex index = m_model.indexOf(made);
        setCurrentIndex(index);
        scrollTo(index);
        edit(index);
    }
}

void FavoritesTree::deleteFocused()
{
    FavoritesNode* node = focusedNode();
    if (node && !node->isPlaceholder())
        m_model.DeleteFavorite(node);
}

void FavoritesTree::endNameEditing()
{
    if (!editingName())
        return;
    if (auto* editor = viewport()->findChild<QLineEdit*>()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void FavoritesTree::mousePressEvent(QMouseEvent* event)
{
    m_pressed = indexAt(event->position().toPoint());
    if (event->button() == Qt::RightButton && m_pressed.isValid())
        setCurrentIndex(m_pressed);
    QTreeView::mousePressEvent(event);
}

void FavoritesTree::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        const FavoritesNode* focused = focusedNode();
        if (m_popup && !(focused && focused->isPlaceholder()))
            m_popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    const QModelIndex index = indexAt(at);
    // A press on the expand button is the tree's own, not a click on the node.
    if (!index.isValid() || index != m_pressed || at.x() < visualRect(index).left())
        return;
    VTFavoritesClick(index);
}

void FavoritesTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || !index.isValid()
        || event->position().toPoint().x() < visualRect(index).left())
        return;
    // A double click runs the click step once more.
    m_afterDoubleClick = true;
    m_skipFavoritesClick = false;
    VTFavoritesClick(index);
}

bool FavoritesTree::fromThisTree(const QMimeData* data) const
{
    return data && data == m_dragData.data() && m_dragNode.isValid();
}

void FavoritesTree::startDrag(Qt::DropActions)
{
    const FavoritesNode* node = focusedNode();
    if (!node || node->isPlaceholder())
        return;
    m_dragNode = currentIndex();
    auto* data = new QMimeData;
    data->setData(FavoritesModel::dragMimeType(), QByteArray::number(quintptr(this)));
    m_dragData = data;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction) != Qt::IgnoreAction) {
        // The button release that ended the drag on the tree never reaches it as a click.
        m_skipFavoritesClick = false;
    }
}

void FavoritesTree::dragEnterEvent(QDragEnterEvent* event)
{
    if (!fromThisTree(event->mimeData())) {
        event->ignore();
        return;
    }
    QTreeView::dragEnterEvent(event);
}

void FavoritesTree::dragMoveEvent(QDragMoveEvent* event)
{
    if (!fromThisTree(event->mimeData())) {
        event->ignore();
        return;
    }
    QTreeView::dragMoveEvent(event);
}

void FavoritesTree::dropEvent(QDropEvent* event)
{
    const bool ours = fromThisTree(event->mimeData());
    const core::FavoriteDropPosition position = dropPosition();
    setState(QAbstractItemView::NoState);
    viewport()->update();
    if (!ours) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    FavoritesNode* dragged = favoritesDragNode();
    FavoritesNode* target = m_model.nodeOf(indexAt(event->position().toPoint()));
    if (!dragged || !target || target == dragged)
        return;
    const bool copy = event->modifiers() & Qt::ControlModifier;
    if (m_model.DropFavorite(dragged, target, position, copy))
        m_skipFavoritesClick = true;
}

}  // namespace pelto::ui

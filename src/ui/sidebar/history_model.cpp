#include "ui/sidebar/history_model.h"

#include <QApplication>
#include <QStyle>

namespace pelto::ui {

namespace {

// A node's internal id: a folder's own index, shifted left; for a page, the index of the
// folder holding it plus one (0 at the top), shifted left, with the low bit set.
constexpr quintptr kPageBit = 1;

quintptr folderId(int folder)
{
    return quintptr(folder) << 1;
}

quintptr pageId(int owner)
{
    return (quintptr(owner + 1) << 1) | kPageBit;
}

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

}  // namespace

HistoryModel::HistoryModel(QObject* parent)
    : QAbstractItemModel(parent)
{
    m_folderIcon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    m_pageIcon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

void HistoryModel::setTree(core::HistoryTree tree)
{
    beginResetModel();
    m_tree = std::move(tree);
    m_folders.clear();
    for (std::size_t i = 0; i < m_tree.folders.size(); ++i)
        m_folders.push_back(FolderNode {&m_tree.folders[i], -1, int(i), 0});
    for (std::size_t k = 0; k < m_folders.size(); ++k) {
        m_folders[k].firstChild = int(m_folders.size());
        const core::HistoryFolder* folder = m_folders[k].folder;
        for (std::size_t i = 0; i < folder->folders.size(); ++i)
            m_folders.push_back(FolderNode {&folder->folders[i], int(k), int(i), 0});
    }
    endResetModel();
}

HistoryModel::Children HistoryModel::childrenOfFolder(int folder) const
{
    if (folder < 0)
        return Children {&m_tree.folders, &m_tree.pages, 0, -1};
    const FolderNode& node = m_folders[std::size_t(folder)];
    return Children {&node.folder->folders, &node.folder->pages, node.firstChild, folder};
}

HistoryModel::Children HistoryModel::childrenOf(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return childrenOfFolder(-1);
    if (parent.internalId() & kPageBit)
        return Children {};
    return childrenOfFolder(int(parent.internalId() >> 1));
}

const HistoryModel::FolderNode* HistoryModel::folderAt(const QModelIndex& index) const
{
    if (!index.isValid() || (index.internalId() & kPageBit))
        return nullptr;
    return &m_folders[std::size_t(index.internalId() >> 1)];
}

const core::HistoryPage* HistoryModel::pageAt(const QModelIndex& index) const
{
    if (!index.isValid() || !(index.internalId() & kPageBit))
        return nullptr;
    const Children children = childrenOfFolder(int(index.internalId() >> 1) - 1);
    const std::size_t row = std::size_t(index.row()) - children.folders->size();
    return row < children.pages->size() ? &(*children.pages)[row] : nullptr;
}

bool HistoryModel::isFolder(const QModelIndex& index) const
{
    return folderAt(index) != nullptr;
}

QString HistoryModel::url(const QModelIndex& index) const
{
    const core::HistoryPage* page = pageAt(index);
    return page ? text(page->url) : QString();
}

QModelIndex HistoryModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column != 0)
        return {};
    const Children children = childrenOf(parent);
    if (!children.folders)
        return {};
    const int folders = int(children.folders->size());
    if (row < folders)
        return createIndex(row, column, folderId(children.firstFolder + row));
    if (row < folders + int(children.pages->size()))
        return createIndex(row, column, pageId(children.owner));
    return {};
}

QModelIndex HistoryModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    const int owner = (index.internalId() & kPageBit) ? int(index.internalId() >> 1) - 1
                                                      : m_folders[std::size_t(index.internalId() >> 1)].parent;
    if (owner < 0)
        return {};
    return createIndex(m_folders[std::size_t(owner)].row, 0, folderId(owner));
}

int HistoryModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const Children children = childrenOf(parent);
    return children.folders ? int(children.folders->size() + children.pages->size()) : 0;
}

int HistoryModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool HistoryModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const
{
    if (const FolderNode* node = folderAt(index)) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return text(node->folder->name);
        case Qt::DecorationRole:
            return m_folderIcon;
        default:
            return {};
        }
    }
    const core::HistoryPage* page = pageAt(index);
    if (!page)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(page->name.empty() ? page->url : page->name);
    case Qt::ToolTipRole:
    case UrlRole:
        return text(page->url);
    case Qt::DecorationRole:
        return m_pageIcon;
    default:
        return {};
    }
}

Qt::ItemFlags HistoryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!isFolder(index))
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

}  // namespace pelto::ui

#pragma once

#include "core/sidebar/history_view.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <vector>

namespace pelto::ui {

// The history tree "VTHistory" as the view reads it: the folders and pages of one history view,
// built once by the core and read on demand, so that a view of a hundred thousand pages costs
// only what is drawn.
class HistoryModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The address a page opens (empty for a folder).
    static constexpr int UrlRole = Qt::UserRole;

    explicit HistoryModel(QObject* parent = nullptr);

    // Shows a view's tree in place of the one shown.
    void setTree(core::HistoryTree tree);
    void clear() { setTree({}); }

    bool isFolder(const QModelIndex& index) const;
    QString url(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Every folder of the tree, those of one parent side by side, parents before children.
    struct FolderNode {
        const core::HistoryFolder* folder = nullptr;
        int parent = -1;      // index of the parent folder, -1 at the top
        int row = 0;          // row under the parent
        int firstChild = 0;   // index of the first child folder
    };
    // What holds a node's children: the tree's top level or a folder.
    struct Children {
        const std::vector<core::HistoryFolder>* folders = nullptr;
        const std::vector<core::HistoryPage>* pages = nullptr;
        int firstFolder = 0;  // index of the first child folder
        int owner = -1;       // the folder holding them, -1 at the top
    };

    Children childrenOf(const QModelIndex& parent) const;
    Children childrenOfFolder(int folder) const;
    const core::HistoryPage* pageAt(const QModelIndex& index) const;
    const FolderNode* folderAt(const QModelIndex& index) const;

    core::HistoryTree m_tree;
    std::vector<FolderNode> m_folders;
    QIcon m_folderIcon;
    QIcon m_pageIcon;
};

}  // namespace pelto::ui

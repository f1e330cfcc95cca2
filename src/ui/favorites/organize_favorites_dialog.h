#pragma once

#include <QDialog>

namespace pelto::ui {

class FavoritesModel;
class FavoritesTree;
struct FavoritesNode;

// Our dialog for organising favorites ("Organize Favorites"): the tree of one favorites folder
// (the Favorites folder or the Links folder) with Create Folder, Rename, Move to Folder... and
// Delete for the chosen item; items are dragged to reorder them or into other folders as in the
// panel's tree. Every change is made on disk at once.
class TfrmOrganizeFavorites : public QDialog {
    Q_OBJECT
public:
    // folder: the node whose items are shown (the model's root for the Favorites folder).
    TfrmOrganizeFavorites(FavoritesModel& model, FavoritesNode* folder, QWidget* parent = nullptr);

    FavoritesTree& tree() const { return *m_tree; }

private:
    void createFolder();
    void moveToFolder();
    FavoritesNode* shownFolder() const;

    FavoritesModel& m_model;
    FavoritesTree* m_tree = nullptr;
};

}  // namespace pelto::ui

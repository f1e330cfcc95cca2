#pragma once

#include <QDialog>
#include <QString>
#include <QTreeWidget>

class QLineEdit;
class QPushButton;

namespace pelto::ui {

// The folders under a favorites folder as a tree "tvFolders", the folder itself at the top, for
// choosing where a favorite goes.
class FavoritesFolderChooser : public QTreeWidget {
    Q_OBJECT
public:
    FavoritesFolderChooser(const QString& rootFolder, const QString& rootCaption, QWidget* parent = nullptr);

    // The chosen folder's full path (the top folder when nothing else is chosen).
    QString selectedFolder() const;
    // Chooses the folder at the path, when it is in the tree.
    void selectFolder(const QString& path);
    // Adds a folder just made inside the chosen one and chooses it.
    void addChosenSubfolder(const QString& name);

private:
    void addChildren(QTreeWidgetItem* item, const QString& path, int depth);
};

// Our dialog for adding a favorite ("Add Favorite"): the name proposed for it, the folder to put
// it in, and New Folder.... OK gives the full path of the shortcut file to write: the folder +
// the name cleaned as a file name + ".url". When a favorite of that name is there already, the
// user is asked whether to replace it.
class TfrmAddFavorite : public QDialog {
    Q_OBJECT
public:
    TfrmAddFavorite(const QString& rootFolder, const QString& rootCaption, const QString& proposedName,
                    QWidget* parent = nullptr);

    // The shortcut file the user chose; empty until OK.
    const QString& favoritePath() const { return m_favoritePath; }

    void accept() override;

private:
    void newFolder();
    void updateOk();

    QLineEdit* m_edtName = nullptr;
    FavoritesFolderChooser* m_tvFolders = nullptr;
    QPushButton* m_btnOK = nullptr;
    QString m_favoritePath;
};

}  // namespace pelto::ui

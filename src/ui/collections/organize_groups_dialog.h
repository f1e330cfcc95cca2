#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace pelto::ui {

class GroupsStore;

// "Organize Groups": renames and deletes groups, adds and deletes the links of a group and
// imports group files. Every change is written to groups.dat at once.
class TfrmOrganizeGroups : public QDialog {
    Q_OBJECT
public:
    // importFiles runs the import of group files; true when the user picked files.
    TfrmOrganizeGroups(const GroupsStore& store, std::function<bool()> importFiles, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillGroups();
    void groupSelected();
    void updateControls();
    void btnAddClick();
    void btnDeleteClick();
    void btnRenameClick();
    void groupEdited(QListWidgetItem* item);
    void btnDeleteGroupClick();
    void btnImportClick();
    // The selected group's name as stored (its caption may be being edited); empty for none.
    QString selectedGroup() const;

    const GroupsStore& m_store;
    std::function<bool()> m_importFiles;
    QListWidget* m_lvGroups = nullptr;
    QListWidget* m_lvLinks = nullptr;
    QLineEdit* m_edtNewLink = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnRename = nullptr;
    QPushButton* m_btnDeleteGroup = nullptr;
    bool m_ready = false;     // creation has finished and the dialog is not closing
    bool m_filling = false;   // the lists are being filled by the dialog itself
};

}  // namespace pelto::ui

#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace pelto::ui {

class GroupsStore;

// "Create Group": makes a group of the checked open pages under the typed name, replacing a
// group of that name when the user agrees. Writes groups.dat when it ends with OK.
class TfrmCreateGroup : public QDialog {
    Q_OBJECT
public:
    // An open page as the list shows it: its caption and the address the group keeps.
    struct Page {
        QString caption;
        QString address;
    };

    // pages in page-list order, the current page first.
    TfrmCreateGroup(const GroupsStore& store, const QList<Page>& pages, QWidget* parent = nullptr);

    QLineEdit* nameBox() const { return m_edtGName; }
    QListWidget* pageList() const { return m_lvPages; }

private:
    void btnOKClick();
    void selectAll();
    void invertSelection();
    void listClicked(QListWidgetItem* item);

    const GroupsStore& m_store;
    QList<Page> m_pages;
    QLineEdit* m_edtGName = nullptr;
    QListWidget* m_lvPages = nullptr;
    // Where the last press in the list was and the check it found there: a click the check
    // box did not take toggles the check itself.
    int m_pressX = 0;
    Qt::CheckState m_pressState = Qt::Unchecked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace pelto::ui

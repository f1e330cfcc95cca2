#pragma once

#include "ui/collections/groups_store.h"

#include <QObject>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

namespace pelto::core {
struct GeneralSettings;
}

namespace pelto::ui {

class ActionRegistry;
class PageList;
class TfrmPage;

// Page groups: the "&Groups" menu with a submenu (or an Open All item) per group, "Add the
// Current to" and the tab menu's "Add To Group", opening a group's pages, the import of group
// files and the two group dialogs. groups.dat is read for each action and written at once.
class PageGroups : public QObject {
    Q_OBJECT
public:
    struct Services {
        PageList* pages = nullptr;
        const core::GeneralSettings* settings = nullptr;  // EnableOpenIdvGroup, EnableOpenAllGroup
        QString dataFolder;  // ends with a separator; empty: nothing is kept on disk
        QWidget* dialogParent = nullptr;  // owns the dialogs and message boxes
        // The page whose tab was right-clicked last, or none.
        std::function<TfrmPage*()> tabMenuPage;
        // Asks for the group files to import; an empty list when the user cancelled.
        // Unset: the program's file dialog.
        std::function<QStringList()> chooseImportFiles;
    };

    explicit PageGroups(Services services, QObject* parent = nullptr);
    ~PageGroups() override;

    // Attaches the group commands and gives "Add the Current to" and "Add To Group" their
    // submenus.
    void attach(ActionRegistry& actions);
    // Takes the menu bar's "&Groups" menu, which holds the fixed items; the groups follow a
    // separator after them.
    void setGroupsMenu(QMenu* menu);

    QMenu* groupsMenu() const { return m_groupsMenu; }
    // "Add the Current to" (mAddToGroup) and the tab menu's "Add To Group" (mCAddToGroup).
    QMenu* addMenu() const { return m_addMenu; }
    QMenu* tabAddMenu() const { return m_tabAddMenu; }
    const GroupsStore& store() const { return m_store; }

    // Rebuilds the groups in the three menus from groups.dat (left as they are without the file).
    void RefreshGroupMenus();
    // Appends a page to a group, tells the user and rebuilds the menus.
    void AddPageToGroup(const QString& title, const QString& address, const QString& group);
    // Opens every page of a group, each in a new page.
    void OpenAllInGroup(const QString& name);
    // Asks for group files and adds each as a new group; true when files were picked.
    bool ImportGroupFiles();
    // The two dialogs, shown modally; the menus are rebuilt after them.
    void CreateGroup();
    void OrganizeGroups();

private:
    QStringList askForImportFiles() const;
    void addCurrentPage(const QString& group);
    void addTabPage(const QString& group);
    void updateActions();

    Services m_services;
    GroupsStore m_store;
    ActionRegistry* m_actions = nullptr;
    QPointer<QMenu> m_groupsMenu;
    QMenu* m_addMenu = nullptr;
    QMenu* m_tabAddMenu = nullptr;
};

}  // namespace pelto::ui

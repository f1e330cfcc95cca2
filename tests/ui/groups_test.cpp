// Page groups through the real main window on fake controls: the "&Groups" menu, adding the
// current page and the tab's page, opening a group, importing group files, and the Create
// Group and Organize Groups dialogs.
#include "core/app/action_ids.h"
#include "support/browser_window.h"
#include "support/menu_reading.h"
#include "support/fake_web_control.h"
#include "support/next_modal.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/base/action_registry.h"
#include "ui/collections/groups_controller.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/tabs/tab_bar.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using namespace pelto;
using test::menuItem;
using test::menuTexts;
using test::FakeWebControl;
using test::NextModal;
using test::NextPopup;

namespace {

// Menu texts as menuTexts reports them; an item that is disabled is reported with a " (off)"
// suffix, as the first test expects.
const QString kCreateGroup = "Create New Group...";
const QString kOrganize = "Organize Groups...";
const QString kAddCurrent = "Add the Current to";
const QString kOpenAll = "Open All Links in This Group";

// Chooses an item of a shown menu with the keyboard, as the user does: the item becomes the
// active one and Return (with the modifiers held) runs it.
void chooseWithKeys(QMenu* menu, const QString& text, Qt::KeyboardModifiers modifiers = {})
{
    // An ASSERT inside a void helper returns only from the helper; the calling test goes on.
    QAction* item = menuItem(menu, text);
    ASSERT_NE(item, nullptr) << text.toStdString();
    // The menu must be shown and exposed before it can take an active item and key events.
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(item);
    QTest::keyClick(menu, Qt::Key_Return, modifiers);
}

// Builds groups.dat text: a "[name]" header, then NAMEn/LINKn pairs numbered from 1. For example,
// section("Work", {{"Mail", "u"}}) gives "[Work]\nNAME1=Mail\nLINK1=u\n", and no entries give the
// header alone.
QByteArray section(const QByteArray& name, const QList<QPair<QByteArray, QByteArray>>& entries)
{
    QByteArray text = "[" + name + "]\n";
    int n = 0;
    for (const auto& [title, link] : entries) {
        ++n;
        text += "NAME" + QByteArray::number(n) + "=" + title + "\nLINK" + QByteArray::number(n) + "=" + link + "\n";
    }
    return text;
}

class Groups : public ::testing::Test {
protected:
    // With no home page at start, the window begins without a page, which the menu checks below
    // rely on.
    void SetUp() override { ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nOpenMax=no\n")); }

    void writeGroups(const QByteArray& text) { ASSERT_TRUE(m_browser.writeFile("groups.dat", text)); }
    QByteArray groupsFile() const { return m_browser.fileBytes("groups.dat"); }

    ui::TfrmPeltoBrowser& create() { return m_browser.create(10000); }
    ui::PageManager& pages() { return test::part<ui::PageManager>(m_browser.window()); }
    ui::PageGroups& groups() { return test::part<ui::PageGroups>(m_browser.window()); }
    QAction* action(std::string_view name) { return test::part<ui::ActionRegistry>(m_browser.window()).action(name); }

    // The menu bar's "&Groups" menu, found the way the user finds it.
    QMenu* groupsMenu()
    {
        // The top-level title is compared with its mnemonic ampersand included.
        for (QAction* top : m_browser.window().menuBar()->actions()) {
            if (top->text() == "&Groups")
                return top->menu();
        }
        return nullptr;
    }

    // A page showing the address, whose document has the title.
    ui::TfrmPage* openPage(const QString& address, const QString& title)
    {
        return test::OpenShownPage(pages(), m_controls, address, title);
    }

    // Where each page was sent, oldest page first, from the control made first on.
    QStringList navigations(int first = 0) const
    {
        QStringList all;
        // mid(first) skips the controls made before; null entries are skipped, and each control's
        // addresses are joined by spaces, so one control sent to a and then b gives "a b".
        for (const auto& control : m_controls.controls.mid(first)) {
            if (control)
                all << control->navigations.join(' ');
        }
        return all;
    }

    // m_controls is declared before m_browser, which is built from it; members are constructed in
    // declaration order.
    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
};

TEST_F(Groups, MenuListsEachGroupAndOpensItsPages)
{
    // A 60-character title is shown cut to 50 characters followed by "...".
    const QString longTitle(60, QChar('x'));
    // Entries 1 and 2, then NAME4: number 3 is missing, so the gap ends the group and "After a
    // gap" shows neither in the menu nor in Open All.
    writeGroups(section("Daily", {{"Tom & Jerry", "http://127.0.0.1:9/a"}, {longTitle.toLatin1(), "http://127.0.0.1:9/b"}})
                + "NAME4=After a gap\nLINK4=http://127.0.0.1:9/gap\n"
                + section("Work", {{"Mail", "http://127.0.0.1:9/mail"}}));
    create();
    QMenu* menu = groupsMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "mGroups");
    // No page: nothing to make a group of or add.
    EXPECT_EQ(menuTexts(menu), (QStringList {kCreateGroup + " (off)", kOrganize, kAddCurrent + " (off)", "-", "Daily", "Work"}));
    QMenu* daily = menuItem(menu, "Daily")->menu();
    ASSERT_NE(daily, nullptr);
    // The "&" is doubled in the menu text so it shows as a character rather than marking a
    // mnemonic.
    EXPECT_EQ(menuTexts(daily), (QStringList {kOpenAll, "-", "Tom && Jerry", QString(50, QChar('x')) + "..."}));
    EXPECT_EQ(menuItem(daily, "Tom && Jerry")->toolTip(), "http://127.0.0.1:9/a");

    // Without a page an entry opens one; with one, the entry replaces its address, and with
    // Shift held it opens a new page.
    chooseWithKeys(daily, "Tom && Jerry");
    // No page existed, so choosing the entry made the first one.
    ASSERT_EQ(pages().pageCount(), 1);
    chooseWithKeys(daily, QString(50, QChar('x')) + "...");
    // With a page open, the second entry reuses it, so control 0 navigates to a and then b.
    ASSERT_EQ(pages().pageCount(), 1);
    chooseWithKeys(daily, "Tom && Jerry", Qt::ShiftModifier);
    EXPECT_EQ(pages().pageCount(), 2);
    // Control 0 holds both addresses of the reused page; control 1 is the page opened with Shift.
    EXPECT_EQ(navigations(), (QStringList {"http://127.0.0.1:9/a http://127.0.0.1:9/b", "http://127.0.0.1:9/a"}));

    // Open All opens the entries before the gap, each in a new page.
    chooseWithKeys(daily, kOpenAll);
    // Two more pages, one for each entry before the gap; navigations(2) reads only the two new
    // controls.
    EXPECT_EQ(pages().pageCount(), 4);
    EXPECT_EQ(navigations(2), (QStringList {"http://127.0.0.1:9/a", "http://127.0.0.1:9/b"}));
}

TEST_F(Groups, SwitchesMakeGroupsSingleItemsOrDropTheOpenAllItem)
{
    writeGroups(section("Daily", {{"A", "http://127.0.0.1:9/a"}, {"B", "http://127.0.0.1:9/b"}}));
    // EnableOpenAllGroup=no removes both the Open All item and its separator.
    ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nEnableOpenAllGroup=no\n"));
    create();
    EXPECT_EQ(menuTexts(menuItem(groupsMenu(), "Daily")->menu()), (QStringList {"A", "B"}));

    // The window is destroyed and the settings rewritten, so the next create reads the new
    // switches.
    m_browser.destroyWindow();
    // EnableOpenIdvGroup=no makes each group a single item with no submenu; choosing it opens
    // every link, each in its own page.
    ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nEnableOpenIdvGroup=no\n"));
    create();
    QAction* daily = menuItem(groupsMenu(), "Daily");
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->menu(), nullptr);
    chooseWithKeys(groupsMenu(), "Daily");
    EXPECT_EQ(navigations(), (QStringList {"http://127.0.0.1:9/a", "http://127.0.0.1:9/b"}));
}

TEST_F(Groups, AddingTheCurrentPageTellsTheUserAndListsItInTheMenu)
{
    writeGroups(section("Daily", {{"A", "http://127.0.0.1:9/a"}}));
    create();
    openPage("http://127.0.0.1:9/b", "Page B");
    QMenu* addMenu = groups().addMenu();
    // The third item of the Groups menu carries the same menu object that addMenu returns.
    EXPECT_EQ(menuTexts(groupsMenu()).at(2), kAddCurrent);
    EXPECT_EQ(menuItem(groupsMenu(), kAddCurrent)->menu(), addMenu);
    EXPECT_EQ(addMenu->objectName(), "mAddToGroup");

    QString told;
    // The handler runs when the next modal appears, checks the information box and confirms it
    // with Return, so the modal loop ends.
    NextModal ok([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        told = box->text();
        EXPECT_EQ(box->windowTitle(), "Pelto Browser");
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        QTest::keyClick(box, Qt::Key_Return);
    });
    chooseWithKeys(addMenu, "Daily");
    EXPECT_EQ(ok.seen(), 1);
    EXPECT_EQ(told, "\"Page B\" has been added to \"Daily\"");
    // The file is rewritten with the page appended as entry 2, titled with its document title.
    EXPECT_EQ(groupsFile(), section("Daily", {{"A", "http://127.0.0.1:9/a"}, {"Page B", "http://127.0.0.1:9/b"}}));
    EXPECT_EQ(menuTexts(menuItem(groupsMenu(), "Daily")->menu()), (QStringList {kOpenAll, "-", "A", "Page B"}));
}

TEST_F(Groups, TheTabMenuAddsTheRightClickedPageAndIsOffWithoutGroups)
{
    create();
    ui::TfrmPage* first = openPage("http://127.0.0.1:9/first", "First");
    openPage("http://127.0.0.1:9/second", "Second");
    ui::TabBar& tabs = test::part<ui::TabBar>(m_browser.window());
    // The first page's tab; the second page was opened after it, so the right click targets a page
    // other than the last one opened.
    ui::TTabButton* tab = tabs.tabOf(first);
    ASSERT_NE(tab, nullptr);
    const QPoint middle = tab->rect().center();

    // No groups.dat: "Add To Group" is off.
    QStringList shown;
    // Captures the tab's context menu texts and closes the menu so the click returns.
    NextPopup look([&](QMenu* menu) {
        shown = menuTexts(menu);
        menu->close();
    });
    QTest::mouseClick(tab, Qt::RightButton, {}, middle);
    ASSERT_EQ(look.seen(), 1);
    EXPECT_TRUE(shown.contains("Add To Group (off)"));

    // A group with no entries is enough to enable the item; the menus are refreshed because the
    // file changed after the window was built.
    writeGroups(section("Daily", {}));
    groups().RefreshGroupMenus();
    // Both handlers are armed before the click. The popup handler opens the submenu with Right and
    // adds with Return, and the information box that follows is confirmed by ok.
    NextModal ok([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    NextPopup choose([&](QMenu* menu) {
        QAction* add = menuItem(menu, "Add To Group");
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(add->isEnabled());
        EXPECT_EQ(add->menu()->objectName(), "mCAddToGroup");
        menu->setActiveAction(add);
        QTest::keyClick(menu, Qt::Key_Right);
        QMenu* submenu = add->menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(submenu));
        submenu->setActiveAction(menuItem(submenu, "Daily"));
        QTest::keyClick(submenu, Qt::Key_Return);
    });
    QTest::mouseClick(tab, Qt::RightButton, {}, middle);
    EXPECT_EQ(choose.seen(), 1);
    EXPECT_EQ(ok.seen(), 1);
    // The right-clicked page, not the active one.
    EXPECT_EQ(groupsFile(), section("Daily", {{"First", "http://127.0.0.1:9/first"}}));
}

TEST_F(Groups, ImportedFilesBecomeGroupsUnderFreeNames)
{
    create();
    const QString file = QString(PELTO_TEST_DATA_DIR) + "/groups/Daily Links.ngp";
    // The same file is imported twice; the second import gets " (1)" because the name is taken.
    for (int run = 0; run < 2; ++run) {
        NextModal pick([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // The user goes to the file's folder, waits for the listing and picks the file in it.
            dialog->setDirectory(QFileInfo(file).absolutePath());
            auto* view = dialog->findChild<QListView*>("listView");
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            // Guards against a dialog without this list view or button box, so a missing part
            // fails instead of crashing.
            QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
            QModelIndex item;
            // The listing fills in asynchronously, so the file's row is polled for up to 20000 ms.
            const bool listed = view && open && QTest::qWaitFor([&] {
                const QModelIndexList found = view->model()->match(
                    view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole, QFileInfo(file).fileName(), 1,
                    Qt::MatchExactly);
                item = found.value(0);
                return item.isValid();
            }, 20000);
            if (!listed) {
                // The dialog is rejected before FAIL, so its modal loop ends and the test does not
                // hang.
                dialog->reject();
                FAIL() << "the file dialog never listed the file";
            }
            view->scrollTo(item);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
            EXPECT_TRUE(open->isEnabled());
            QTest::mouseClick(open, Qt::LeftButton);
        });
        action(core::act::actImportGroups)->trigger();
        EXPECT_EQ(pick.seen(), 1);
    }
    const QStringList texts = menuTexts(groupsMenu());
    // mid(4) skips the three fixed items and the separator.
    EXPECT_EQ(texts.mid(4), (QStringList {"Daily Links", "Daily Links (1)"}));
    // Titles in the Western code page read as such; a "blank<n>" key gives the address as title.
    EXPECT_EQ(menuTexts(menuItem(groupsMenu(), "Daily Links")->menu()),
              (QStringList {kOpenAll, "-", "Morning News", "http://127.0.0.1/untitled", QString::fromUtf8("Caf\u00e9 menu"),
                            "Morning News"}));

    // Cancelled, nothing changes.
    const QByteArray before = groupsFile();
    // Escape cancels the file dialog.
    NextModal cancel([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    action(core::act::actImportGroups)->trigger();
    EXPECT_EQ(cancel.seen(), 1);
    EXPECT_EQ(groupsFile(), before);
}

// The Create Group dialog, driven by the user inside its own event loop.
class CreateGroupDialog : public Groups {
protected:
    void SetUp() override
    {
        Groups::SetUp();
        // "Group 1" and "Group 3" exist, so "Group 2" is the first free name the dialog proposes.
        writeGroups(section("Group 1", {{"Old", "http://127.0.0.1:9/old"}}) + section("Group 3", {}));
        create();
        openPage("http://127.0.0.1:9/a", "Page A");
        openPage("http://127.0.0.1:9/b", "");  // a page whose document has no title
        openPage("http://127.0.0.1:9/c", "Page C");
        // Clears the title the second page's fake control reports, so the dialog has to fall back
        // to the page's address.
        m_controls.controls[1]->title.clear();
    }

    static QListWidget* list(QWidget* dialog) { return dialog->findChild<QListWidget*>("lvPages"); }
    static QLineEdit* name(QWidget* dialog) { return dialog->findChild<QLineEdit*>("edtGName"); }
    static void click(QWidget* dialog, const char* button)
    {
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // A click on an item's text, away from its check box.
    static void clickText(QListWidget* list, int row)
    {
        // 60 px from the row's left edge lands on the text past the check box; the test shows that
        // such a click toggles the check as well.
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 60, rect.center().y()));
    }
    static QStringList checks(QListWidget* list)
    {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << (list->item(i)->checkState() == Qt::Checked ? "+" : "-") + list->item(i)->text();
        return shown;
    }
};

TEST_F(CreateGroupDialog, ProposesAFreeNameListsThePagesAndWritesTheCheckedOnes)
{
    QStringList listed;
    NextModal dialog([&](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), "frmCreateGroup");
        EXPECT_EQ(modal->windowTitle(), "Create Group");
        EXPECT_EQ(name(modal)->text(), "Group 2");
        listed = checks(list(modal));
        // Unchecks the untitled page, so only Page C and Page A are written.
        clickText(list(modal), 1);  // the text toggles the check too
        click(modal, "btnOK");
    });
    action(core::act::actCreateGroups)->trigger();
    EXPECT_EQ(dialog.seen(), 1);
    // Current page first; the page without a title under its address.
    EXPECT_EQ(listed, (QStringList {"+Page C", "+http://127.0.0.1:9/b", "+Page A"}));
    // The new group is appended after the existing ones.
    EXPECT_EQ(groupsFile(), section("Group 1", {{"Old", "http://127.0.0.1:9/old"}}) + section("Group 3", {})
                                + section("Group 2", {{"Page C", "http://127.0.0.1:9/c"}, {"Page A", "http://127.0.0.1:9/a"}}));
    EXPECT_TRUE(menuItem(groupsMenu(), "Group 2"));
}

TEST_F(CreateGroupDialog, WarnsWithoutACheckedPageAndAsksBeforeReplacingAGroup)
{
    const QByteArray before = groupsFile();
    QStringList told;
    NextModal dialog([&](QWidget* modal) {
        // Nothing checked: a warning, and the dialog stays.
        click(modal, "btnInvert");
        EXPECT_EQ(checks(list(modal)), (QStringList {"-Page C", "-http://127.0.0.1:9/b", "-Page A"}));
        // Armed inside the outer handler just before OK, so it catches the warning raised by that
        // click.
        NextModal warning([&](QWidget* box) {
            EXPECT_EQ(static_cast<QMessageBox*>(box)->icon(), QMessageBox::Warning);
            told << static_cast<QMessageBox*>(box)->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        click(modal, "btnOK");
        EXPECT_TRUE(modal->isVisible());

        // An existing name (in other letter case): No stays in the dialog, Yes replaces it.
        click(modal, "btnSelectAll");
        name(modal)->clear();
        // "group 1" differs from the existing "Group 1" only in letter case and still counts as a
        // match.
        QTest::keyClicks(name(modal), "group 1");
        NextModal no([&](QWidget* box) {
            told << static_cast<QMessageBox*>(box)->text();
            QTest::mouseClick(static_cast<QMessageBox*>(box)->button(QMessageBox::No), Qt::LeftButton);
        });
        click(modal, "btnOK");
        EXPECT_TRUE(modal->isVisible());
        EXPECT_EQ(modal->focusWidget(), name(modal));
        EXPECT_EQ(groupsFile(), before);
        // Unchecks Page C, so the replacing group holds the untitled page and Page A.
        clickText(list(modal), 0);
        NextModal yes([&](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        click(modal, "btnOK");
    });
    action(core::act::actCreateGroups)->trigger();
    EXPECT_EQ(dialog.seen(), 1);
    EXPECT_EQ(told, (QStringList {"You must select at least one link to create the group.",
                                  "The group name you have entered already exists. Would you like to overwrite it?"}));
    const QByteArray after = groupsFile();
    EXPECT_FALSE(after.contains("Old"));
    // The untitled page is written with its address as both name and link.
    EXPECT_TRUE(after.contains("NAME1=http://127.0.0.1:9/b\nLINK1=http://127.0.0.1:9/b\nNAME2=Page A\n"));
}

TEST_F(CreateGroupDialog, CancelWritesNothing)
{
    const QByteArray before = groupsFile();
    NextModal dialog([&](QWidget* modal) { click(modal, "btnCancel"); });
    action(core::act::actCreateGroups)->trigger();
    EXPECT_EQ(dialog.seen(), 1);
    EXPECT_EQ(groupsFile(), before);
}

// The Organize Groups dialog, driven by the user inside its own event loop.
class OrganizeGroupsDialog : public Groups {
protected:
    static QListWidget* groupList(QWidget* dialog) { return dialog->findChild<QListWidget*>("lvGroups"); }
    static QListWidget* links(QWidget* dialog) { return dialog->findChild<QListWidget*>("lvLinks"); }
    static QPushButton* button(QWidget* dialog, const char* name) { return dialog->findChild<QPushButton*>(name); }
    static void clickRow(QListWidget* list, int row)
    {
        // Clicks the centre of the row's visual rectangle.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // The editor of a caption being edited in place.
    static QLineEdit* editorOf(QListWidget* list)
    {
        // The in-place editor is a QLineEdit inside the viewport; only a visible one counts.
        for (QLineEdit* editor : list->viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
    static QStringList texts(QListWidget* list)
    {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        return shown;
    }
    // Which of Rename, Delete group, the address box, Add and Delete link are enabled.
    static QString enabled(QWidget* dialog)
    {
        QString states;
        // One character per widget, in this order. For example, "11101" means Rename, Delete group
        // and the address box are on, Add is off and Delete link is on.
        for (const char* name : {"btnRename", "btnDeleteGroup", "edtNewLink", "btnAdd", "btnDelete"})
            states += dialog->findChild<QWidget*>(name)->isEnabled() ? '1' : '0';
        return states;
    }
};

TEST_F(OrganizeGroupsDialog, EditsLinksOfTheSelectedGroupAndKeepsTheLastOne)
{
    const QList<QPair<QByteArray, QByteArray>> four = {
        {"One", "http://127.0.0.1:9/1"}, {"Two", "http://127.0.0.1:9/2"},
        {"Three", "http://127.0.0.1:9/3"}, {"Four", "http://127.0.0.1:9/4"}};
    writeGroups(section("Four", four) + section("Single", {{"Only", "http://127.0.0.1:9/only"}}));
    create();
    NextModal dialog([&](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), "frmOrganizeGroups");
        EXPECT_EQ(modal->windowTitle(), "Organize Groups");
        // The group list has the focus, which selects its first group.
        EXPECT_EQ(texts(groupList(modal)), (QStringList {"Four", "Single"}));
        EXPECT_EQ(groupList(modal)->currentRow(), 0);
        EXPECT_EQ(texts(links(modal)), (QStringList {"One", "Two", "Three", "Four"}));
        // No link is selected and the address box is empty, so Add and Delete link are off.
        EXPECT_EQ(enabled(modal), "11100");

        clickRow(links(modal), 1);
        EXPECT_EQ(enabled(modal), "11101");
        QTest::mouseClick(button(modal, "btnDelete"), Qt::LeftButton);
        EXPECT_EQ(texts(links(modal)), (QStringList {"One", "Three", "Four"}));
        // After the delete, the selection stays at row 1, which now holds "Three".
        EXPECT_EQ(links(modal)->currentRow(), 1);
        // The file is rewritten at once, renumbered without the deleted entry.
        EXPECT_EQ(groupsFile(), section("Four", {four[0], four[2], four[3]}) + section("Single", {{"Only", "http://127.0.0.1:9/only"}}));

        // Typing enables Add; the text is title and address.
        auto* box = modal->findChild<QLineEdit*>("edtNewLink");
        QTest::keyClicks(box, "http://127.0.0.1:9/new");
        EXPECT_EQ(enabled(modal), "11111");
        QTest::mouseClick(button(modal, "btnAdd"), Qt::LeftButton);
        EXPECT_EQ(texts(links(modal)), (QStringList {"One", "Three", "Four", "http://127.0.0.1:9/new"}));
        EXPECT_EQ(links(modal)->currentRow(), 3);
        // The address box keeps its text after Add.
        EXPECT_EQ(box->text(), "http://127.0.0.1:9/new");
        // The new link is written as entry 4, with the typed text as both name and address.
        EXPECT_TRUE(groupsFile().contains("NAME4=http://127.0.0.1:9/new\nLINK4=http://127.0.0.1:9/new\n[Single]"));

        // The last link of a group cannot be deleted.
        clickRow(groupList(modal), 1);
        EXPECT_EQ(texts(links(modal)), QStringList {"Only"});
        clickRow(links(modal), 0);
        EXPECT_FALSE(button(modal, "btnDelete")->isEnabled());
        QTest::mouseClick(button(modal, "btnClose"), Qt::LeftButton);
    });
    action(core::act::actOrganizeGroups)->trigger();
    EXPECT_EQ(dialog.seen(), 1);
    // The menus follow the dialog.
    EXPECT_EQ(menuTexts(menuItem(groupsMenu(), "Four")->menu()),
              (QStringList {kOpenAll, "-", "One", "Three", "Four", "http://127.0.0.1:9/new"}));
}

TEST_F(OrganizeGroupsDialog, RenamesAndDeletesGroups)
{
    writeGroups(section("Daily", {{"A", "http://127.0.0.1:9/a"}, {"B", "http://127.0.0.1:9/b"}})
                + section("Work", {{"W", "http://127.0.0.1:9/w"}}));
    create();
    QStringList asked;
    NextModal dialog([&](QWidget* modal) {
        QListWidget* list = groupList(modal);
        // Rename edits the caption in place; Enter ends the edit.
        QTest::mouseClick(button(modal, "btnRename"), Qt::LeftButton);
        auto* editor = editorOf(list);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "Morning");
        QTest::keyClick(editor, Qt::Key_Return);
        // The edit ends once the view has taken the text.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editorOf(list); }));
        EXPECT_EQ(texts(list), (QStringList {"Morning", "Work"}));
        // The renamed group moves to the end of the file.
        EXPECT_EQ(groupsFile(), section("Work", {{"W", "http://127.0.0.1:9/w"}})
                                    + section("Morning", {{"A", "http://127.0.0.1:9/a"}, {"B", "http://127.0.0.1:9/b"}}));

        // A name another group has is refused: both stay whole.
        clickRow(list, 0);
        QTest::mouseClick(button(modal, "btnRename"), Qt::LeftButton);
        editor = editorOf(list);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // "work" matches "Work" apart from letter case, so the rename is refused.
        QTest::keyClicks(editor, "work");
        QTest::keyClick(editor, Qt::Key_Return);
        // The edit ends once the view has taken the text.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editorOf(list); }));
        EXPECT_EQ(texts(list), (QStringList {"Morning", "Work"}));
        const QByteArray renamed = groupsFile();
        // The group keeps its name and its links after the refused rename.
        EXPECT_TRUE(renamed.contains("[Morning]\nNAME1=A"));

        // Delete asks; No keeps the group, Yes removes it.
        clickRow(list, 1);
        // The No handler is armed first and is used by the first Delete click; yes is armed only
        // after it.
        NextModal no([&](QWidget* box) {
            asked << static_cast<QMessageBox*>(box)->text();
            QTest::mouseClick(static_cast<QMessageBox*>(box)->button(QMessageBox::No), Qt::LeftButton);
        });
        QTest::mouseClick(button(modal, "btnDeleteGroup"), Qt::LeftButton);
        EXPECT_EQ(groupsFile(), renamed);
        NextModal yes([&](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        QTest::mouseClick(button(modal, "btnDeleteGroup"), Qt::LeftButton);
        EXPECT_EQ(texts(list), (QStringList {"Morning"}));
        EXPECT_EQ(links(modal)->count(), 0);
        // After the delete no group is selected, so the link list is empty and all five controls
        // are off.
        EXPECT_EQ(enabled(modal), "00000");
        // Escape closes the dialog and ends its loop.
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    action(core::act::actOrganizeGroups)->trigger();
    EXPECT_EQ(dialog.seen(), 1);
    EXPECT_EQ(asked, QStringList {"Are you sure you want to delete the selected group?"});
    EXPECT_EQ(groupsFile(), section("Morning", {{"A", "http://127.0.0.1:9/a"}, {"B", "http://127.0.0.1:9/b"}}));
    // mid(4) skips the fixed items, leaving only the remaining group.
    EXPECT_EQ(menuTexts(groupsMenu()).mid(4), QStringList {"Morning"});
}

}  // namespace

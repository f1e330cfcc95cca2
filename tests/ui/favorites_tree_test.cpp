// The favorites panel's content, shown on its own over the main window's favorites: the tree
// read folder by folder, clicks that open and expand, the popup menu, renaming, deleting, new
// folders, and items dragged to reorder, move or copy them, each change made on disk and in the
// stored order, and followed by the Favorites menu.
#include "favorites_fixture.h"

#include "support/next_modal.h"
#include "ui/favorites/favorites_model.h"
#include "ui/favorites/favorites_panel.h"
#include "ui/favorites/favorites_tree.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QToolBar>

#include <memory>

using namespace pelto;
using test::menuItem;
using test::menuTexts;
using test::NextModal;
using test::NextPopup;

namespace {

class FavoritesTreeTest : public test::FavoritesFixture {
protected:
    void SetUp() override
    {
        FavoritesFixture::SetUp();
        makeShortcut("Links/Home.url", "http://127.0.0.1:9/home");
        makeShortcut("News/Daily.url", "http://127.0.0.1:9/daily");
        makeShortcut("News/Old/Older.url", "http://127.0.0.1:9/older");
        makeFolder("Empty");
        makeShortcut("Alpha.url", "http://127.0.0.1:9/alpha");
        makeShortcut("Mail.url", "http://127.0.0.1:9/mail");
        makeShortcut("zeta.url", "http://127.0.0.1:9/zeta");
        makeShortcut("note.lnk", "http://127.0.0.1:9/lnk");
    }

    void TearDown() override
    {
        m_panel.reset();
        FavoritesFixture::TearDown();
    }

    ui::FavoritesTree& showPanel()
    {
        create();
        m_panel.reset(favoritesFeature().createPanel(nullptr));
        m_panel->resize(320, 480);
        m_panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        return m_panel->tree();
    }
    ui::FavoritesTree& tree() { return m_panel->tree(); }
    ui::FavoritesModel& model() { return favoritesFeature().model(); }

    // The index of the item shown with the path of names ("News/Old"), or an invalid one.
    QModelIndex indexAt(const QString& names)
    {
        QModelIndex at;
        for (const QString& name : names.split('/')) {
            const QModelIndexList found = model().match(model().index(0, 0, at), Qt::DisplayRole, name, 1, Qt::MatchExactly);
            if (found.isEmpty())
                return {};
            at = found.first();
        }
        return at;
    }
    // The names a folder shows in the tree, in order.
    QStringList shown(const QString& folder = {})
    {
        const QModelIndex parent = folder.isEmpty() ? QModelIndex() : indexAt(folder);
        QStringList names;
        for (int row = 0; row < model().rowCount(parent); ++row)
            names << model().index(row, 0, parent).data().toString();
        return names;
    }
    QPoint centreOf(const QString& names)
    {
        const QModelIndex index = indexAt(names);
        EXPECT_TRUE(index.isValid()) << names.toStdString();
        tree().scrollTo(index);
        return tree().visualRect(index).center();
    }
    void click(const QString& names, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, modifiers, centreOf(names));
    }
    // A double click as the window system delivers it: press, release, the double click in place
    // of the second press, release.
    void doubleClick(const QString& names)
    {
        const QPoint at = centreOf(names);
        QTest::mousePress(tree().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree().viewport(), Qt::LeftButton, {}, at);
    }
    // The popup's visible commands after a right click on the item.
    QStringList popupFor(const QString& names)
    {
        QStringList texts;
        NextPopup look([&](QMenu* menu) {
            for (QAction* item : menu->actions()) {
                if (item->isVisible() && !item->isSeparator())
                    texts << item->text();
            }
            menu->close();
        });
        QTest::mouseClick(tree().viewport(), Qt::RightButton, {}, centreOf(names));
        EXPECT_TRUE(test::waitUntil([&] { return look.seen() == 1; }, 5000));
        return texts;
    }
    // Runs a popup command on the item.
    void runPopup(const QString& names, const QString& command)
    {
        NextPopup choose([&](QMenu* menu) {
            QAction* item = menuItem(menu, command);
            ASSERT_NE(item, nullptr) << command.toStdString();
            menu->setActiveAction(item);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(tree().viewport(), Qt::RightButton, {}, centreOf(names));
        EXPECT_TRUE(test::waitUntil([&] { return choose.seen() == 1; }, 5000));
    }
    // Types a name into the box of the name being edited, as the user does, and ends with Return.
    void typeName(const QString& name)
    {
        QLineEdit* editor = nameEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([&] { return !tree().editingName(); }, 5000));
    }
    // The box in which a name is being edited.
    QLineEdit* nameEditor()
    {
        for (QLineEdit* editor : tree().viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    // Where a drop lands on an item.
    enum class Over { Above, On, Below };
    // Drags an item as the user does (press, and move until the drag starts), passes over the
    // other item and drops it there, with Ctrl held to copy. The test's platform ends a drag at
    // once, so the drag's own data is carried over the tree by hand.
    void drag(const QString& from, const QString& to, Over where, Qt::KeyboardModifiers modifiers = {})
    {
        const QPoint start = centreOf(from);
        const QModelIndex target = indexAt(to);
        ASSERT_TRUE(target.isValid()) << to.toStdString();
        QWidget* viewport = tree().viewport();
        const QPoint away = start + QPoint(QApplication::startDragDistance() * 4, 0);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QTest::mouseMove(viewport, start + QPoint(1, 0));
        QTest::mouseMove(viewport, away);
        auto* dragging = tree().findChild<QDrag*>();
        ASSERT_NE(dragging, nullptr) << "no drag started";
        const QRect rect = tree().visualRect(target);
        const QPoint at(rect.center().x(), where == Over::Above ? rect.top() + 1
                                           : where == Over::Below ? rect.bottom() - 1
                                                                  : rect.center().y());
        const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
        QDragEnterEvent enter(at, actions, dragging->mimeData(), Qt::LeftButton, modifiers);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, actions, dragging->mimeData(), Qt::LeftButton, modifiers);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(at, actions, dragging->mimeData(), Qt::LeftButton, modifiers);
        QApplication::sendEvent(viewport, &drop);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, away);
        // The drag is over: its data goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(tree().findChild<QDrag*>(), nullptr);
    }

    QString order(const QString& section)
    {
        const std::optional<std::string> value =
            m_browser.settings().store().document()->readValue(section.toStdString(), "Order");
        return value ? QString::fromStdString(*value) : QString("<none>");
    }

    std::unique_ptr<ui::FavoritesPanel> m_panel;
};

TEST_F(FavoritesTreeTest, FoldersAreReadWhenFirstOpenedAndAClickOpensAFavorite)
{
    showPanel();
    EXPECT_EQ(tree().objectName(), "VTFavorites");
    EXPECT_TRUE(tree().isHeaderHidden());
    EXPECT_EQ(shown(), (QStringList {"Empty", "Links", "News", "Alpha", "Mail", "zeta"}));
    // An unread folder holds the placeholder, which gives it its expand button.
    EXPECT_EQ(shown("News"), (QStringList {"[Empty]"}));
    auto* buttons = m_panel->findChild<QToolBar*>("tbxFavoritesTop");
    ASSERT_NE(buttons, nullptr);
    QStringList captions;
    for (QAction* button : buttons->actions())
        captions << button->text();
    EXPECT_EQ(captions, (QStringList {"Add...", "Organize..."}));

    click("News");
    EXPECT_TRUE(tree().isExpanded(indexAt("News")));
    EXPECT_EQ(shown("News"), (QStringList {"Old", "Daily"}));
    // The expand button reads a folder too.
    tree().expand(indexAt("News/Old"));
    EXPECT_EQ(shown("News/Old"), (QStringList {"Older"}));
    // An empty folder is read and stays closed; its menu says it has nothing.
    click("Empty");
    EXPECT_FALSE(model().hasChildren(indexAt("Empty")));
    test::showMenu(favoritesMenu());
    EXPECT_EQ(menuTexts(submenu(favoritesMenu(), "Empty")), (QStringList {"[Empty] (off)"}));

    // A click opens a favorite by the open rule: a new page, then the page in front.
    click("Mail");
    click("Alpha");
    EXPECT_EQ(navigations(), (QStringList {"http://127.0.0.1:9/mail http://127.0.0.1:9/alpha"}));
    // A double click runs the click once more: the page is sent there twice.
    doubleClick("zeta");
    EXPECT_EQ(navigations(), (QStringList {"http://127.0.0.1:9/mail http://127.0.0.1:9/alpha http://127.0.0.1:9/zeta "
                                           "http://127.0.0.1:9/zeta"}))
        << navigations().join('|').toStdString();
    // With NewFavorite each of the two opens a page of its own.
    m_browser.settings().store().WriteSetting("NewFavorite", "yes");
    m_browser.window().ApplySettings();
    doubleClick("Mail");
    EXPECT_EQ(navigations().mid(1), (QStringList {"http://127.0.0.1:9/mail", "http://127.0.0.1:9/mail"}))
        << navigations().join('|').toStdString();
}

TEST_F(FavoritesTreeTest, ThePopupShowsTheCommandsThatFitTheItem)
{
    showPanel();
    EXPECT_EQ(popupFor("Mail"), (QStringList {"Create New Folder", "Open", "Open in New Window", "Rename", "Delete"}));
    EXPECT_EQ(popupFor("News"), (QStringList {"Open All Favorites in This Folder", "Create New Folder", "Expand", "Rename", "Delete"}));
    click("News");
    EXPECT_EQ(popupFor("News"), (QStringList {"Open All Favorites in This Folder", "Create New Folder", "Collapse", "Rename", "Delete"}));

    // Open in New Window always makes a page; Open All opens the folder's shortcuts.
    runPopup("Mail", "Open in New Window");
    runPopup("Mail", "Open in New Window");
    runPopup("News", "Open All Favorites in This Folder");
    EXPECT_EQ(navigations(), (QStringList {"http://127.0.0.1:9/mail", "http://127.0.0.1:9/mail", "http://127.0.0.1:9/daily"}));
    runPopup("News", "Collapse");
    EXPECT_FALSE(tree().isExpanded(indexAt("News")));
}

TEST_F(FavoritesTreeTest, RenamingChangesTheFileAndTheStoredOrder)
{
    ASSERT_TRUE(m_browser.appendSettings("[Favorites\\News\\]\nOrder=:0000000000:Daily.url::0000000001:Old:\n"
                                         "[Favorites\\News\\Old\\]\nOrder=:0000000000:Older.url:\n"));
    showPanel();
    // F2 on the item, the new name, Return.
    click("Mail");
    QTest::keyClick(tree().viewport(), Qt::Key_F2);
    ASSERT_TRUE(tree().editingName());
    typeName("Post");
    EXPECT_TRUE(exists("Post.url"));
    EXPECT_FALSE(exists("Mail.url"));
    EXPECT_EQ(shown(), (QStringList {"Empty", "Links", "News", "Alpha", "Post", "zeta"}));
    EXPECT_EQ(order("Favorites\\"), ":0000000000:Empty::0000000001:Links::0000000002:News::0000000003:Alpha.url:"
                                    ":0000000004:Post.url::0000000005:zeta.url:");
    // The order reaches the file at once.
    EXPECT_TRUE(m_browser.settingsText().contains("[Favorites\\]\n"));
    test::showMenu(favoritesMenu());
    EXPECT_TRUE(menuTexts(favoritesMenu()).contains("Post"));

    // A name no file can have leaves the old one.
    click("Post");
    tree().renameFocused();
    typeName("Re: news?");
    EXPECT_TRUE(exists("Post.url"));
    EXPECT_EQ(shown().at(4), "Post");
    // So does a name another item has.
    tree().renameFocused();
    typeName("zeta");
    EXPECT_TRUE(exists("Post.url"));
    EXPECT_EQ(fileText("zeta.url"), "[InternetShortcut]\r\nURL=http://127.0.0.1:9/zeta\r\n");
    EXPECT_EQ(shown().at(4), "Post");

    // A folder renamed loses the stored order of its items and of the folders below it.
    click("News");
    tree().renameFocused();
    typeName("Papers");
    EXPECT_TRUE(exists("Papers/Daily.url"));
    EXPECT_EQ(order("Favorites\\News\\"), "<none>");
    EXPECT_EQ(order("Favorites\\News\\Old\\"), "<none>");
    EXPECT_TRUE(order("Favorites\\").contains(":0000000002:Papers:"));
}

TEST_F(FavoritesTreeTest, DeletingAsksAndSendsTheItemToTheTrash)
{
    showPanel();
    QString asked;
    NextModal no([&](QWidget* box) {
        asked = qobject_cast<QMessageBox*>(box)->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    runPopup("Mail", "Delete");
    EXPECT_EQ(no.seen(), 1);
    EXPECT_EQ(asked, "Are you sure you want to move \"Mail\" to the trash?");
    EXPECT_TRUE(exists("Mail.url"));
    EXPECT_EQ(shown(), (QStringList {"Empty", "Links", "News", "Alpha", "Mail", "zeta"}));

    NextModal yes([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    runPopup("News", "Delete");
    EXPECT_EQ(yes.seen(), 1);
    EXPECT_FALSE(exists("News"));
    EXPECT_EQ(shown(), (QStringList {"Empty", "Links", "Alpha", "Mail", "zeta"}));
    // It can be brought back from the trash.
    const QString trash = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath("Trash/files/News");
    EXPECT_TRUE(QFileInfo::exists(trash + "/Daily.url")) << trash.toStdString();
    QDir(trash).removeRecursively();
}

TEST_F(FavoritesTreeTest, ANewFolderTakesTheFirstFreeNameAndIsNamedAtOnce)
{
    makeFolder("New Folder");
    makeFolder("New Folder (1)");
    showPanel();
    runPopup("Mail", "Create New Folder");
    EXPECT_TRUE(exists("New Folder (2)"));
    ASSERT_TRUE(tree().editingName());
    EXPECT_EQ(tree().focusedNode()->Name, "New Folder (2)");
    // Made just before the focused item, and stored so.
    EXPECT_EQ(shown(), (QStringList {"Empty", "Links", "New Folder", "New Folder (1)", "News", "Alpha", "New Folder (2)", "Mail", "zeta"}));
    EXPECT_TRUE(order("Favorites\\").contains(":0000000006:New Folder (2)::0000000007:Mail.url:"));
    typeName("Work");
    EXPECT_TRUE(exists("Work"));
    EXPECT_FALSE(exists("New Folder (2)"));
}

TEST_F(FavoritesTreeTest, DraggingReordersMovesAndCopiesItems)
{
    makeFolder("Links/Work");
    showPanel();
    const QStringList before = listing();
    // Onto a shortcut above it in the same folder: before it, and nothing changes on disk.
    drag("zeta", "Alpha", Over::On);
    EXPECT_EQ(shown(), (QStringList {"Empty", "Links", "News", "zeta", "Alpha", "Mail"}));
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(order("Favorites\\"), ":0000000000:Empty::0000000001:Links::0000000002:News::0000000003:zeta.url:"
                                    ":0000000004:Alpha.url::0000000005:Mail.url:");
    // The stored order is what the menu shows and what the next start reads.
    test::showMenu(favoritesMenu());
    EXPECT_EQ(menuTexts(favoritesMenu()).mid(5), (QStringList {"Empty", "Links", "News", "zeta", "Alpha", "Mail"}));
    favoritesMenu()->close();

    // Onto a folder: moved into it, first.
    drag("Mail", "News", Over::On);
    EXPECT_FALSE(exists("Mail.url"));
    EXPECT_TRUE(exists("News/Mail.url"));
    EXPECT_EQ(shown("News"), (QStringList {"Mail", "Old", "Daily"}));
    EXPECT_EQ(order("Favorites\\News\\"), ":0000000000:Mail.url::0000000001:Old::0000000002:Daily.url:");
    EXPECT_FALSE(order("Favorites\\").contains("Mail.url"));

    // Into a folder inside the Links folder, whose menu the Links bar shows.
    tree().expand(indexAt("Links"));
    drag("zeta", "Links/Work", Over::On);
    EXPECT_TRUE(exists("Links/Work/zeta.url"));
    EXPECT_EQ(shown("Links/Work"), (QStringList {"zeta"}));
    EXPECT_EQ(order("Favorites\\Links\\Work\\"), ":0000000000:zeta.url:");

    // With Ctrl held: copied below a shortcut of another folder, the source kept.
    tree().expand(indexAt("News"));
    drag("Alpha", "News/Daily", Over::Below, Qt::ControlModifier);
    EXPECT_TRUE(exists("Alpha.url"));
    EXPECT_TRUE(exists("News/Alpha.url"));
    EXPECT_EQ(shown("News"), (QStringList {"Mail", "Old", "Daily", "Alpha"}));

    // A folder onto a folder inside it: refused.
    tree().expand(indexAt("News/Old"));
    drag("News", "News/Old", Over::On);
    EXPECT_TRUE(exists("News/Old/Older.url"));
    EXPECT_FALSE(exists("News/Old/News"));
    EXPECT_EQ(shown(), (QStringList {"Empty", "Links", "News", "Alpha"}));
}

TEST_F(FavoritesTreeTest, ADragFromElsewhereIsNotTaken)
{
    showPanel();
    QMimeData foreign;
    foreign.setData(ui::FavoritesModel::dragMimeType(), "12345");
    foreign.setText("http://127.0.0.1:9/elsewhere");
    const QPoint at = centreOf("News");
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &foreign, Qt::LeftButton, {});
    QApplication::sendEvent(tree().viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &foreign, Qt::LeftButton, {});
    QApplication::sendEvent(tree().viewport(), &drop);
    EXPECT_EQ(shown("News"), (QStringList {"[Empty]"}));
    EXPECT_EQ(listing("News"), (QStringList {"Daily.url", "Old"}));
}

}  // namespace

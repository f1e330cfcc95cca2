// The Favorites menu and the Links bar through the real main window on fake controls: the tree
// read when the menu first opens, the stored order, the open rule, reloading after changes from
// outside, adding pages with our dialog (Ctrl+D and the tab menu), organising, importing and
// exporting.
#include "favorites_fixture.h"

#include "core/collections/bookmarks_html.h"
#include "ui/favorites/add_favorite_dialog.h"
#include "ui/favorites/favorites_model.h"
#include "ui/favorites/favorites_tree.h"
#include "ui/favorites/organize_favorites_dialog.h"
#include "ui/tabs/tab_bar.h"
#include "support/next_modal.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

using namespace pelto;
using test::menuItem;
using test::menuTexts;
using test::NextModal;
using test::NextPopup;

namespace {

const QString kAdd = "Add to Favorites...";
const QString kOrganize = "Organize Favorites...";
const QString kOpenAll = "Open All Favorites in This Folder";

// The texts of a bar's items, "-" for a separator.
QStringList barTexts(const QToolBar* bar)
{
    QStringList texts;
    for (const QAction* action : bar->actions())
        texts << (action->isSeparator() ? QString("-") : action->text());
    return texts;
}

// A file dialog answered as the user answers it: the path typed into its name box and Return.
void typePathAndEnter(QWidget* modal, const QString& path)
{
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
}

class FavoritesMenu : public test::FavoritesFixture {
protected:
    // A folder as a long-used one looks: folders, shortcuts, a hidden one, a shell link and other
    // files, a bookmarklet.
    void fill()
    {
        makeShortcut("Links/Home.url", "http://127.0.0.1:9/home");
        makeShortcut("News/Daily.url", "http://127.0.0.1:9/daily");
        makeFolder("News/Old");
        makeShortcut("Mail.url", "http://127.0.0.1:9/mail");
        makeShortcut("zeta.url", "http://127.0.0.1:9/zeta");
        makeShortcut("Alpha.URL", "http://127.0.0.1:9/alpha");
        makeShortcut(".hidden.url", "http://127.0.0.1:9/hidden");
        makeShortcut("Script.url", "javascript:alert(1)");
        makeShortcut("note.lnk", "http://127.0.0.1:9/lnk");
        makeShortcut("readme.txt", "http://127.0.0.1:9/txt");
    }
};

TEST_F(FavoritesMenu, TheMenuListsTheFolderWhenFirstOpenedAndOpensFavoritesByTheOpenRule)
{
    fill();
    create();
    QMenu* menu = favoritesMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "mFavorites");
    // Nothing is read before the menu opens.
    EXPECT_FALSE(favoritesFeature().model().root()->Loaded);
    EXPECT_EQ(menuTexts(menu), (QStringList {kAdd + " (off)", kOrganize, "-"}));

    test::showMenu(menu);
    EXPECT_EQ(menuTexts(menu), (QStringList {kAdd + " (off)", kOrganize, "-", kOpenAll, "-", "Links", "News", ".hidden",
                                             "Alpha", "Mail", "Script", "zeta"}));
    EXPECT_EQ(menuItem(menu, kAdd)->shortcut(), QKeySequence("Ctrl+D"));
    // A folder lists its items once it opens; one with none says so.
    EXPECT_EQ(menuTexts(menuItem(menu, "News")->menu()), (QStringList {"[Empty] (off)"}));
    QMenu* news = submenu(menu, "News");
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(menuTexts(news), (QStringList {kOpenAll, "-", "Old", "Daily"}));
    QMenu* old = submenu(news, "Old");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(menuTexts(old), (QStringList {"[Empty] (off)"}));
    news->close();
    menu->close();

    // No page: a new one; then the page in front; Shift: a new page; a bookmarklet: nothing.
    test::chooseWithKeys(menu, "Mail");
    ASSERT_EQ(pages().pageCount(), 1);
    test::chooseWithKeys(menu, "Alpha");
    test::chooseWithKeys(menu, "zeta", Qt::ShiftModifier);
    test::chooseWithKeys(menu, "Script");
    EXPECT_EQ(navigations(), (QStringList {"http://127.0.0.1:9/mail http://127.0.0.1:9/alpha", "http://127.0.0.1:9/zeta"}));

    // Open All opens each shortcut directly in the folder in a new page.
    test::chooseWithKeys(submenu(menu, "News"), kOpenAll);
    EXPECT_EQ(navigations().mid(2), (QStringList {"http://127.0.0.1:9/daily"}));

    // NewFavorite: every favorite opens in a new page.
    m_browser.settings().store().WriteSetting("NewFavorite", "yes");
    m_browser.window().ApplySettings();
    test::chooseWithKeys(menu, "Alpha");
    EXPECT_EQ(pages().pageCount(), 4);
}

TEST_F(FavoritesMenu, TheLinksBarShowsTheLinksFolder)
{
    fill();
    ASSERT_TRUE(m_browser.appendSettings("Linksbar=yes\n"));
    create();
    QToolBar* links = favoritesFeature().linksBar();
    ASSERT_EQ(links->objectName(), "tbtLinks");
    ASSERT_TRUE(test::waitUntil([&] { return barTexts(links).contains("Home"); }, 10000)) << barTexts(links).join('|').toStdString();
    EXPECT_EQ(barTexts(links), (QStringList {"Add to Links...", "Organize Links...", kOpenAll, "-", "Home"}));
    EXPECT_EQ(links->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);

    // A bar item opens its favorite as a menu item does.
    QTest::mouseClick(links->widgetForAction(links->actions().last()), Qt::LeftButton);
    EXPECT_EQ(navigations(), (QStringList {"http://127.0.0.1:9/home"}));

    // Organize Links shows the Links folder's items.
    QStringList organized;
    NextModal organize([&](QWidget* modal) {
        auto* dialog = qobject_cast<ui::TfrmOrganizeFavorites*>(modal);
        ASSERT_NE(dialog, nullptr);
        QAbstractItemModel* model = dialog->tree().model();
        const QModelIndex root = dialog->tree().rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row)
            organized << model->index(row, 0, root).data().toString();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QAction* organizeLinks = action(core::act::actOrganizeLinks);
    ASSERT_TRUE(links->actions().contains(organizeLinks));
    QTest::mouseClick(links->widgetForAction(organizeLinks), Qt::LeftButton);
    EXPECT_EQ(organize.seen(), 1);
    EXPECT_EQ(organized, (QStringList {"Home"}));
}

TEST_F(FavoritesMenu, TheStoredOrderWinsUntilSortFAIsOn)
{
    makeShortcut("a.url", "http://127.0.0.1:9/a");
    makeShortcut("b.url", "http://127.0.0.1:9/b");
    makeShortcut("c.url", "http://127.0.0.1:9/c");
    makeFolder("Folder");
    // b has no stored place: it was added since.
    ASSERT_TRUE(m_browser.appendSettings("[Favorites\\]\nOrder=:0000000000:c.url::0000000001:Folder::0000000002:a.url:\n"));
    create();
    test::showMenu(favoritesMenu());
    EXPECT_EQ(menuTexts(favoritesMenu()).mid(5), (QStringList {"b", "c", "Folder", "a"}));

    m_browser.destroyWindow();
    m_browser.settings().store().WriteSetting("SortFA", "yes");
    ASSERT_TRUE(m_browser.settings().FlushSettings());
    create();
    test::showMenu(favoritesMenu());
    EXPECT_EQ(menuTexts(favoritesMenu()).mid(5), (QStringList {"Folder", "a", "b", "c"}));
}

TEST_F(FavoritesMenu, ChangesFromOutsideReloadTheMenu)
{
    fill();
    create();
    QMenu* menu = favoritesMenu();
    test::showMenu(menu);
    menu->close();
    makeShortcut("Added.url", "http://127.0.0.1:9/added");
    ASSERT_TRUE(QDir(favorites()).rename("News", "Papers"));
    EXPECT_TRUE(test::waitUntil([&] {
        const QStringList texts = menuTexts(menu);
        return texts.contains("Added") && texts.contains("Papers") && !texts.contains("News");
    }, 10000)) << menuTexts(menu).join('|').toStdString();
    // A folder made from outside below another is watched as well.
    makeShortcut("Papers/Old/Deep.url", "http://127.0.0.1:9/deep");
    // The items of a folder's submenu, opened as the user opens it.
    const auto opened = [](QMenu* menu, const QString& folder) -> QMenu* {
        QAction* item = menu ? menuItem(menu, folder) : nullptr;
        if (!item || !item->menu())
            return nullptr;
        test::showMenu(item->menu());
        return item->menu();
    };
    EXPECT_TRUE(test::waitUntil([&] {
        QMenu* papers = opened(menu, "Papers");
        QMenu* older = opened(papers, "Old");
        const bool found = older && menuTexts(older).contains("Deep");
        for (QMenu* each : {older, papers}) {
            if (each)
                each->close();
        }
        return found;
    }, 10000));
}

TEST_F(FavoritesMenu, CtrlDAddsTheCurrentPageWithOurDialog)
{
    fill();
    create();
    test::showMenu(favoritesMenu());
    favoritesMenu()->close();
    openPage("http://127.0.0.1:9/page", "What? A: <Page>");
    QString proposed;
    QString caption;
    NextModal add([&](QWidget* modal) {
        auto* dialog = qobject_cast<ui::TfrmAddFavorite*>(modal);
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->findChild<QLineEdit*>("edtName")->text();
        auto* folders = dialog->findChild<QTreeWidget*>("tvFolders");
        caption = folders->topLevelItem(0)->text(0);
        // The user picks News and confirms.
        const QList<QTreeWidgetItem*> news = folders->findItems("News", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(news.size(), 1);
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, folders->visualItemRect(news.first()).center());
        test::pressKeyIn(dialog, Qt::Key_Return);
    });
    QTest::keyClick(&m_browser.window(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(add.seen(), 1);
    EXPECT_EQ(proposed, "What A Page");
    EXPECT_EQ(caption, "Favorites");
    EXPECT_EQ(fileText("News/What A Page.url"), "[InternetShortcut]\nURL=http://127.0.0.1:9/page\n");
    // The monitor reloads the menu, where the new favorite is found and opened.
    QMenu* menu = favoritesMenu();
    ASSERT_TRUE(test::waitUntil([&] {
        QMenu* news = menuItem(menu, "News") ? menuItem(menu, "News")->menu() : nullptr;
        const bool found = news && (test::showMenu(news), menuTexts(news).contains("What A Page"));
        if (news)
            news->close();
        return found;
    }, 10000));
    test::chooseWithKeys(submenu(menu, "News"), "What A Page");
    EXPECT_EQ(m_controls.last()->navigations.last(), "http://127.0.0.1:9/page");

    // A name that is taken: the user is asked; No keeps the dialog, which is then cancelled.
    QString asked;
    NextModal taken([&](QWidget* modal) {
        auto* name = modal->findChild<QLineEdit*>("edtName");
        ASSERT_NE(name, nullptr);
        name->setText("Mail");
        NextModal question([&](QWidget* box) {
            asked = qobject_cast<QMessageBox*>(box)->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(question.seen(), 1);
        EXPECT_TRUE(modal->isVisible());
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::keyClick(&m_browser.window(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(taken.seen(), 1);
    EXPECT_EQ(asked, "A favorite named \"Mail\" is already in this folder. Do you want to replace it?");
    EXPECT_EQ(fileText("Mail.url"), "[InternetShortcut]\r\nURL=http://127.0.0.1:9/mail\r\n");
}

TEST_F(FavoritesMenu, TheTabMenuAddsTheRightClickedPageToLinksMadeOnDemand)
{
    makeShortcut("Mail.url", "http://127.0.0.1:9/mail");
    ASSERT_TRUE(m_browser.appendSettings("Linksbar=yes\n"));
    create();
    QToolBar* links = favoritesFeature().linksBar();
    // Without a Links folder the bar offers only to add to it.
    ASSERT_TRUE(test::waitUntil([&] { return favoritesFeature().model().root()->Loaded; }, 10000));
    EXPECT_EQ(barTexts(links), (QStringList {"Add to Links..."}));

    ui::TfrmPage* first = openPage("http://127.0.0.1:9/first", "First");
    openPage("http://127.0.0.1:9/second", "Second");
    ui::TTabButton* tab = test::part<ui::TabBar>(m_browser.window()).tabOf(first);
    ASSERT_NE(tab, nullptr);
    QString caption;
    NextModal add([&](QWidget* modal) {
        caption = modal->findChild<QTreeWidget*>("tvFolders")->topLevelItem(0)->text(0);
        test::pressKeyIn(modal, Qt::Key_Return);
    });
    NextPopup choose([&](QMenu* menu) {
        EXPECT_EQ(menuTexts(menu).mid(0, 2), (QStringList {"Add to Favorites...", "Add to Links..."}));
        menu->setActiveAction(menuItem(menu, "Add to Links..."));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(tab, Qt::RightButton, {}, tab->rect().center());
    ASSERT_EQ(choose.seen(), 1);
    ASSERT_EQ(add.seen(), 1);
    EXPECT_EQ(caption, "Links");
    // The right-clicked page, not the active one.
    EXPECT_EQ(fileText("Links/First.url"), "[InternetShortcut]\nURL=http://127.0.0.1:9/first\n");
    EXPECT_TRUE(test::waitUntil([&] { return barTexts(links).contains("First"); }, 10000)) << barTexts(links).join('|').toStdString();
}

TEST_F(FavoritesMenu, OrganizeMakesAFolderAndMovesAFavoriteIntoIt)
{
    fill();
    create();
    NextModal organize([&](QWidget* modal) {
        auto* dialog = qobject_cast<ui::TfrmOrganizeFavorites*>(modal);
        ASSERT_NE(dialog, nullptr);
        ui::FavoritesTree& tree = dialog->tree();
        // Create Folder, and the new name typed at once.
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnCreateFolder"), Qt::LeftButton);
        ASSERT_TRUE(tree.editingName());
        auto* editor = tree.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "Work");
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([&] { return !tree.editingName(); }, 5000));
        // Mail, Move to Folder..., Work, OK.
        const QModelIndexList mail = tree.model()->match(tree.model()->index(0, 0), Qt::DisplayRole, "Mail");
        ASSERT_EQ(mail.size(), 1);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(mail.first()).center());
        NextModal choose([&](QWidget* ask) {
            auto* folders = ask->findChild<QTreeWidget*>("tvFolders");
            const QList<QTreeWidgetItem*> work = folders->findItems("Work", Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(work.size(), 1);
            folders->setCurrentItem(work.first());
            QTest::keyClick(ask, Qt::Key_Return);
        });
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnMove"), Qt::LeftButton);
        EXPECT_EQ(choose.seen(), 1);
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    });
    test::chooseWithKeys(favoritesMenu(), kOrganize);
    ASSERT_EQ(organize.seen(), 1);
    EXPECT_EQ(listing("Work"), (QStringList {"Mail.url"}));
    EXPECT_FALSE(exists("Mail.url"));
    test::showMenu(favoritesMenu());
    EXPECT_EQ(menuTexts(submenu(favoritesMenu(), "Work")), (QStringList {kOpenAll, "-", "Mail"}));
}

TEST_F(FavoritesMenu, ImportedBookmarksExportAsTheSameTree)
{
    makeShortcut("Get Help.url", "https://elsewhere.example/");  // a name taken by another address
    create();
    const QString firefox = QString(PELTO_TEST_DATA_DIR) + "/bookmarks/firefox.html";
    QStringList menuPath;
    for (QAction* item : barMenu("&File")->actions()) {
        if (item->menu() && item->menu()->objectName() == "mImportExport")
            menuPath = menuTexts(item->menu());
    }
    EXPECT_EQ(menuPath, (QStringList {"Import Favorites...", "Import Groups...", "-", "Export Favorites..."}));

    // Imported twice: the second time finds everything there.
    for (int run = 0; run < 2; ++run) {
        NextModal pick([&](QWidget* modal) { typePathAndEnter(modal, firefox); });
        action(core::act::actImportFavorites)->trigger();
        ASSERT_EQ(pick.seen(), 1);
    }
    EXPECT_EQ(listing(), (QStringList {"Get Help (1).url", "Get Help.url", "Links", "Mozilla Firefox",
                                       "News & Weather.url", "Other Bookmarks"}));
    EXPECT_EQ(listing("Links/Work"), (QStringList {"Mail inbox.url", "Projects"}));
    EXPECT_EQ(fileText("Links/Work/Projects/Caf\u00e9 \u263a.url"), "[InternetShortcut]\nURL=https://code.example.com/p/1\n");

    const QString exported = m_browser.folder() + "/exported.htm";
    NextModal save([&](QWidget* modal) { typePathAndEnter(modal, exported); });
    action(core::act::actExportFavorites)->trigger();
    ASSERT_EQ(save.seen(), 1);
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    const auto entry = [](const char* title, const char* address) {
        core::BookmarkNode node;
        node.title = title;
        node.address = address;
        return node;
    };
    const auto folder = [](const char* title, std::vector<core::BookmarkNode> children, bool toolbar = false) {
        core::BookmarkNode node;
        node.folder = true;
        node.title = title;
        node.toolbar = toolbar;
        node.children = std::move(children);
        return node;
    };
    const core::BookmarkNode expected = folder(
        "", {folder("Links", {folder("Work", {folder("Projects", {entry("Caf\xC3\xA9 \xE2\x98\xBA", "https://code.example.com/p/1")}),
                                              entry("Mail inbox", "https://mail.example.com/")}),
                              entry("Getting Started", "https://www.example.org/firefox/central/")},
                     true),
             folder("Mozilla Firefox", {entry("Customize Firefox", "https://www.example.org/firefox/customize/"),
                                        entry("Get Involved", "https://www.example.org/contribute/")}),
             folder("Other Bookmarks", {entry("Notes", "file:///home/user/notes.html")}),
             entry("Get Help", "https://elsewhere.example/"),
             entry("Get Help (1)", "https://support.example.org/products/firefox"),
             entry("News & Weather", "https://news.example.com/?a=1&b=2")});
    EXPECT_EQ(core::ReadBookmarksHtml(std::string_view(html.constData(), std::size_t(html.size()))), expected) << html.toStdString();
}

}  // namespace

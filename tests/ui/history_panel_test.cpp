// The history panel through the real main window on fake controls: the views chosen from its
// View menu, the search strip, clicks, keys and the popup menu on the tree, what the pages
// record, the address box's completion, and a history file the program cannot use.
#include "core/app/action_ids.h"
#include "platform/history_store.h"
#include "platform/typed_addresses_store.h"
#include "support/browser_window.h"
#include "support/fake_web_control.h"
#include "support/menu_reading.h"
#include "support/next_modal.h"
#include "support/temp_env.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/base/action_registry.h"
#include "ui/navigation/address_bar.h"
#include "ui/navigation/address_box.h"
#include "ui/navigation/standard_buttons.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/sidebar/history_panel.h"

#include <sqlite3.h>

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

using namespace pelto;
using test::FakeWebControl;
using test::menuItem;
using test::menuTexts;
using test::NextModal;
using test::NextPopup;

namespace {

constexpr std::int64_t kDay = 86400;

// A page as the history store is to hold it before the window starts.
struct Visit {
    const char* url;
    const char* title;
    std::int64_t when;
};

// The tree as the user reads it: folders in brackets, their children indented below them.
QStringList outline(const QAbstractItemModel* model, const QModelIndex& parent = {}, const QString& indent = {})
{
    QStringList lines;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const QString text = index.data().toString();
        if (model->hasChildren(index)) {
            lines << indent + "[" + text + "]";
            lines += outline(model, index, indent + "  ");
        } else {
            lines << indent + text;
        }
    }
    return lines;
}

// Lets the event loop run until the callbacks queued so far have run.
void settle()
{
    bool done = false;
    QTimer::singleShot(0, [&done] { done = true; });
    ASSERT_TRUE(test::waitUntil([&] { return done; }, 5000));
}

class HistoryPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QDateTime now = QDateTime::currentDateTime();
        m_now = now.toSecsSinceEpoch();
        // Three moments of today that are not in the future, whatever the time of day.
        m_today = std::max<std::int64_t>(m_now - 3, now.date().startOfDay().toSecsSinceEpoch());
    }

    // Writes the visits into the history file the window will find.
    void prefill(std::initializer_list<Visit> visits)
    {
        platform::HistoryStore store(m_browser.filePath("history.sqlite").toStdString());
        ASSERT_TRUE(store.open(m_now));
        for (const Visit& visit : visits) {
            ASSERT_TRUE(store.recordVisit(visit.url, visit.when));
            store.setTitle(visit.url, visit.title, visit.when);
        }
    }

    ui::TfrmPeltoBrowser& create(const QByteArray& settings = "SideBar=yes\nHistoryBand=yes\n")
    {
        EXPECT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nOpenMax=no\nMaximized=no\n" + settings));
        ui::TfrmPeltoBrowser& window = m_browser.create(10000);
        window.resize(1000, 700);
        return window;
    }

    ui::HistoryPanel& panel() { return test::part<ui::HistoryPanel>(m_browser.window()); }
    QTreeView* tree() { return panel().tree(); }
    QStringList shown() { return outline(tree()->model()); }
    // Waits until the tree shows the lines (the panel reads its view after it shows).
    bool waitForTree(const QStringList& lines) { return test::waitUntil([&] { return shown() == lines; }, 5000); }
    QString setting(const char* key) { return QString::fromStdString(m_browser.settings().store().ReadSetting(key, "?")); }
    QAction* command(std::string_view name) { return test::part<ui::ActionRegistry>(m_browser.window()).action(name); }
    ui::PageManager& pages() { return test::part<ui::PageManager>(m_browser.window()); }

    QModelIndex find(const QString& text)
    {
        const QAbstractItemModel* model = tree()->model();
        const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, text, 1,
                                                   Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }

    void click(const QModelIndex& index, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        ASSERT_TRUE(index.isValid());
        tree()->scrollTo(index);
        QTest::mouseClick(tree()->viewport(), button, modifiers, tree()->visualRect(index).center());
    }

    // Picks an item of a menu the next click pops up, with the keyboard.
    void choose(const QString& caption, const std::function<void()>& popUp, QStringList* offered = nullptr)
    {
        NextPopup pick([&](QMenu* menu) {
            if (offered)
                *offered = menuTexts(menu);
            QAction* item = menuItem(menu, caption);
            ASSERT_NE(item, nullptr) << caption.toStdString();
            menu->setActiveAction(item);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        popUp();
        ASSERT_EQ(pick.seen(), 1) << caption.toStdString();
    }

    void chooseView(const QString& caption)
    {
        auto* viewButton = panel().findChild<QToolButton*>("bHView");
        choose(caption, [&] { QTest::mouseClick(viewButton, Qt::LeftButton); });
    }

    // Where each page was sent, oldest page first.
    QStringList navigations() const
    {
        QStringList all;
        for (const auto& control : m_controls.controls) {
            if (control)
                all << control->navigations.join(' ');
        }
        return all;
    }

    // A page that has completed its navigation to the address, with the title.
    void visit(FakeWebControl* control, const QString& address, const QString& title)
    {
        control->url = address;
        emit control->NavigateComplete2(true, QUrl(address));
        control->title = title;
        emit control->TitleChange(title);
    }

    std::int64_t m_now = 0;
    std::int64_t m_today = 0;
    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
};

TEST_F(HistoryPanelTest, EachViewListsTheVisitedPagesItsWay)
{
    prefill({
        {"http://www.alpha.example/1", "Alpha One", m_today + 2},
        {"https://www.alpha.example/2", "Alpha Two", m_today + 1},
        {"http://beta.example/x", "", m_today},
        {"http://www.alpha.example/old", "Old alpha", m_now - 10 * kDay},
        {"http://intranet/home", "Intranet", m_now - 10 * kDay - 1},
    });
    create("SideBar=yes\nHistoryBand=yes\nHistoryView=1\n");
    // The view of the last run, once the panel shows; hosts without a dot are left out.
    EXPECT_TRUE(waitForTree({"[beta.example]", "  http://beta.example/x", "[www.alpha.example]", "  Alpha One",
                             "  Old alpha", "  Alpha Two"}))
        << shown().join('|').toStdString();
    EXPECT_TRUE(command(core::act::actBySite)->isChecked());

    chooseView("By Order Visited Today");
    EXPECT_EQ(shown(), (QStringList {"Alpha One", "Alpha Two", "http://beta.example/x"}));
    EXPECT_EQ(setting("HistoryView"), "3");
    EXPECT_TRUE(command(core::act::actByVisitedToday)->isChecked());
    EXPECT_FALSE(command(core::act::actBySite)->isChecked());

    chooseView("By Order Visited");
    EXPECT_EQ(shown(), (QStringList {"Alpha One", "Alpha Two", "http://beta.example/x", "Old alpha", "Intranet"}));
    EXPECT_EQ(setting("HistoryView"), "2");

    chooseView("By Date");
    const QStringList byDate = shown();
    ASSERT_EQ(byDate.size(), 11) << byDate.join('|').toStdString();
    // Ten days back is last week or the week before, by the weekday of today.
    EXPECT_TRUE(byDate[0] == "[Last Week]" || byDate[0] == "[2 Weeks Ago]") << byDate[0].toStdString();
    EXPECT_EQ(byDate.mid(1), (QStringList {"  [intranet]", "    Intranet", "  [www.alpha.example]", "    Old alpha",
                                           "[Today]", "  [beta.example]", "    http://beta.example/x",
                                           "  [www.alpha.example]", "    Alpha One", "    Alpha Two"}));
    EXPECT_EQ(setting("HistoryView"), "0");
    // A folder tells its name, a page its address.
    EXPECT_EQ(find("Alpha Two").data(Qt::ToolTipRole).toString(), "https://www.alpha.example/2");
}

TEST_F(HistoryPanelTest, AClickOpensThePageWhereTheOpenRuleSays)
{
    prefill({{"http://a.example/", "Page A", m_today}});
    const struct {
        const char* name;
        QByteArray settings;
        bool pageOpen;
        Qt::KeyboardModifiers modifiers;
        QStringList sent;
    } cases[] = {
        {"reuses the active page", "NewHistory=no\n", true, {}, {"http://127.0.0.1:9/first http://a.example/"}},
        {"Shift makes a new page", "NewHistory=no\n", true, Qt::ShiftModifier,
         {"http://127.0.0.1:9/first", "http://a.example/"}},
        {"NewHistory makes a new page", "NewHistory=yes\n", true, {}, {"http://127.0.0.1:9/first", "http://a.example/"}},
        {"no page makes one", "NewHistory=no\n", false, {}, {"http://a.example/"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        m_browser.destroyWindow();
        m_controls.controls.clear();
        create("SideBar=yes\nHistoryBand=yes\nHistoryView=2\n" + each.settings);
        if (each.pageOpen)
            pages().OpenInNewPage("http://127.0.0.1:9/first");
        ASSERT_TRUE(waitForTree({"Page A"}));
        click(find("Page A"), each.modifiers);
        EXPECT_EQ(navigations(), each.sent);
    }
    // A double click opens it once; so does Enter on the focused page.
    m_browser.destroyWindow();
    m_controls.controls.clear();
    create("SideBar=yes\nHistoryBand=yes\nHistoryView=2\nNewHistory=yes\n");
    ASSERT_TRUE(waitForTree({"Page A"}));
    const QModelIndex page = find("Page A");
    // Through the window, as the user's double click arrives: press, release, press, release.
    QWindow* window = m_browser.window().windowHandle();
    QTest::mouseDClick(window, Qt::LeftButton, {},
                       window->mapFromGlobal(tree()->viewport()->mapToGlobal(tree()->visualRect(page).center())));
    EXPECT_EQ(navigations(), QStringList {"http://a.example/"});
    QTest::keyClick(tree(), Qt::Key_Return);
    EXPECT_EQ(navigations(), (QStringList {"http://a.example/", "http://a.example/"}));
}

TEST_F(HistoryPanelTest, AClickOnAFolderOpensOrClosesIt)
{
    prefill({{"http://a.example/1", "One", m_today}, {"http://a.example/2", "Two", m_today}});
    create("SideBar=yes\nHistoryBand=yes\nHistoryView=1\n");
    ASSERT_TRUE(waitForTree({"[a.example]", "  One", "  Two"}));
    const QModelIndex folder = find("a.example");
    click(folder);
    EXPECT_TRUE(tree()->isExpanded(folder));
    click(folder);
    EXPECT_FALSE(tree()->isExpanded(folder));
    // Keys walk the tree as the user expects: right opens the folder, Enter opens its page.
    QTest::keyClick(tree(), Qt::Key_Right);
    EXPECT_TRUE(tree()->isExpanded(folder));
    QTest::keyClick(tree(), Qt::Key_Down);
    QTest::keyClick(tree(), Qt::Key_Return);
    EXPECT_EQ(navigations(), QStringList {"http://a.example/1"});
}

TEST_F(HistoryPanelTest, ThePopupMenuOffersWhatTheNodeAllows)
{
    prefill({{"http://a.example/1", "One", m_today}});
    create("SideBar=yes\nHistoryBand=yes\nHistoryView=1\n");
    ASSERT_TRUE(waitForTree({"[a.example]", "  One"}));
    pages().OpenInNewPage("http://127.0.0.1:9/first");
    const QModelIndex folder = find("a.example");
    QStringList offered;
    choose("Expand", [&] { click(folder, {}, Qt::RightButton); }, &offered);
    EXPECT_EQ(offered.filter(QRegularExpression("^[^-]")), QStringList {"Expand"});
    EXPECT_TRUE(tree()->isExpanded(folder));
    choose("Collapse", [&] { click(folder, {}, Qt::RightButton); }, &offered);
    EXPECT_EQ(offered.filter(QRegularExpression("^[^-]")), QStringList {"Collapse"});
    EXPECT_FALSE(tree()->isExpanded(folder));

    tree()->expand(folder);
    choose("Open in New Window", [&] { click(find("One"), {}, Qt::RightButton); }, &offered);
    EXPECT_EQ(offered.filter(QRegularExpression("^[^-]")),
              (QStringList {"Open", "Open in New Window", "Add to Favorites..."}));
    EXPECT_EQ(navigations(), (QStringList {"http://127.0.0.1:9/first", "http://a.example/1"}));
    choose("Open", [&] { click(find("One"), {}, Qt::RightButton); });
    EXPECT_EQ(navigations(), (QStringList {"http://127.0.0.1:9/first", "http://a.example/1 http://a.example/1"}));

    // Add to Favorites proposes the page's name, and the shortcut lands in the Favorites folder.
    QString proposed;
    NextModal add([&](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("edtName");
        ASSERT_NE(name, nullptr);
        proposed = name->text();
        test::pressKeyIn(dialog, Qt::Key_Return);
    });
    choose("Add to Favorites...", [&] { click(find("One"), {}, Qt::RightButton); });
    ASSERT_TRUE(test::waitUntil([&] { return add.seen() == 1; }));
    EXPECT_EQ(proposed, "One");
    QFile shortcut(m_browser.folder() + "/Favorites/One.url");
    ASSERT_TRUE(shortcut.open(QIODevice::ReadOnly)) << shortcut.fileName().toStdString();
    EXPECT_TRUE(shortcut.readAll().contains("URL=http://a.example/1"));
}

TEST_F(HistoryPanelTest, TheSearchFindsTitlesAndAddressesWithoutRegardToCase)
{
    prefill({
        {"http://a.example/", "News Today", m_today + 2},
        {"https://b.example/NEWS/1", "Sport", m_today + 1},
        {"http://c.example/", "Weather", m_today},
    });
    create("SideBar=yes\nHistoryBand=yes\nHistoryView=2\n");
    ASSERT_TRUE(waitForTree({"News Today", "Sport", "Weather"}));
    auto* strip = panel().findChild<QWidget*>("pnlHSearchTop");
    auto* go = panel().findChild<QPushButton*>("xpbHSearch");
    EXPECT_FALSE(strip->isVisible());

    QTest::mouseClick(panel().findChild<QToolButton*>("bHSearch"), Qt::LeftButton);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(go->isEnabled());
    EXPECT_FALSE(command(core::act::actByVisited)->isChecked());
    QTest::keyClicks(panel().searchBox(), "news");
    EXPECT_TRUE(go->isEnabled());
    QTest::keyClick(panel().searchBox(), Qt::Key_Return);
    EXPECT_EQ(shown(), (QStringList {"News Today", "Sport"}));
    EXPECT_EQ(setting("HistoryView"), "4");
    EXPECT_TRUE(strip->isVisible());
    QTest::keyClick(panel().searchBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(panel().searchBox(), "WEATHER");
    QTest::mouseClick(go, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList {"Weather"});

    // The next start leaves the tree empty until a view is chosen.
    ASSERT_TRUE(m_browser.settings().FlushSettings());
    m_browser.destroyWindow();
    m_browser.create(10000);
    settle();
    EXPECT_TRUE(tree()->isVisible());
    EXPECT_TRUE(shown().isEmpty());
    chooseView("By Order Visited");
    EXPECT_EQ(shown().size(), 3);

    // Leaving the search shows the pages by date.
    strip = panel().findChild<QWidget*>("pnlHSearchTop");
    QTest::mouseClick(panel().findChild<QToolButton*>("bHSearch"), Qt::LeftButton);
    QTest::keyClicks(panel().searchBox(), "x");
    QTest::mouseClick(panel().findChild<QToolButton*>("bHSearch"), Qt::LeftButton);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(shown().value(0), "[Today]");
}

TEST_F(HistoryPanelTest, PagesRecordTheirAddressesAndTitlesAsTheyArrive)
{
    create("SideBar=no\n");
    settle();
    // Nothing is read or made while the program starts.
    EXPECT_FALSE(QFile::exists(m_browser.filePath("history.sqlite")));

    pages().OpenInNewPage("http://127.0.0.1:9/a");
    FakeWebControl* control = m_controls.last();
    visit(control, "http://127.0.0.1:9/a", "Page A");
    // The next document has no title: its address completes while the old title still shows,
    // and the engine then shows the address as the title.
    control->busy = true;
    control->url = "https://127.0.0.1:9/b";
    emit control->NavigateComplete2(true, QUrl(control->url));
    emit control->ProgressChange(30, 100);
    emit control->TitleChange("127.0.0.1:9/b");
    control->busy = false;
    visit(control, "http://127.0.0.1:9/c", "Page C");
    // A move inside the document keeps the title it has.
    control->url = "http://127.0.0.1:9/c#part";
    emit control->NavigateComplete2(true, QUrl(control->url));
    // Neither a blank page nor a local file is kept.
    visit(control, "about:blank", "about:blank");
    visit(control, "file:///tmp/page.html", "A file");

    QTest::mouseClick(test::part<ui::StandardButtons>(m_browser.window()).button("bHistory"), Qt::LeftButton);
    chooseView("By Order Visited");
    // All within one second: their order among themselves is not fixed.
    QStringList listed = shown();
    listed.sort();
    EXPECT_EQ(listed, (QStringList {"Page A", "Page C", "Page C", "https://127.0.0.1:9/b"}));
    EXPECT_EQ(find("Page A").data(Qt::ToolTipRole).toString(), "http://127.0.0.1:9/a");
}

TEST_F(HistoryPanelTest, TheAddressBoxCompletesFromTheHistoryAfterTheTypedAddresses)
{
    prefill({
        {"http://www.example.com/", "Example", m_today},
        {"http://examples.example/", "More", m_today},
        {"http://www.example.com/", "Example", m_today + 1},
        {"http://other.example/", "Other", m_today},
    });
    platform::TypedAddressesStore(m_browser.keys()).save({"http://example.org/typed", "http://www.example.com/"});
    create("SideBar=no\n");
    ui::AddressBox& box = test::part<ui::AddressBar>(m_browser.window()).box();
    box.setFocus();
    QTest::keyClicks(box.lineEdit(), "exa");
    EXPECT_EQ(box.currentSuggestions(), (QStringList {"http://example.org/typed", "http://www.example.com/",
                                                      "http://examples.example/"}));
}

// A history file the program cannot use: the browsing goes on, the user hears of it once, and
// the file is still there.
TEST_F(HistoryPanelTest, AnUnusableHistoryIsToldOnceAndKept)
{
    const QByteArray garbage = QByteArray::fromHex("00ff13a7c0de").repeated(3000);
    const struct {
        const char* name;
        QByteArray bytes;      // empty: a sound file held locked by another program
        const char* told;      // part of the notice
        const char* keptAs;    // where the original bytes are afterwards
        int listed;            // pages the history lists afterwards
    } cases[] = {
        {"damaged", garbage, "history.sqlite.damaged\", and a new history has been started", "history.sqlite.damaged", 2},
        {"newer", {}, "newer version of Pelto Browser", "history.sqlite", 0},
        {"locked", {}, "in use by another program", "history.sqlite", 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        m_browser.destroyWindow();
        m_controls.controls.clear();
        for (const char* name : {"history.sqlite", "history.sqlite.damaged", "history.sqlite-wal", "history.sqlite-shm",
                                 "pages.dat"})
            QFile::remove(m_browser.filePath(name));
        sqlite3* other = nullptr;
        if (each.bytes.isEmpty()) {
            prefill({{"http://kept.example/", "Kept", m_today}});
            ASSERT_EQ(sqlite3_open(m_browser.filePath("history.sqlite").toUtf8().constData(), &other), SQLITE_OK);
            const char* hold = std::string(each.name) == "newer" ? "PRAGMA user_version = 7"
                                                                 : "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE";
            ASSERT_EQ(sqlite3_exec(other, hold, nullptr, nullptr, nullptr), SQLITE_OK);
            if (std::string(each.name) == "newer") {
                sqlite3_close(other);
                other = nullptr;
            }
        } else {
            ASSERT_TRUE(m_browser.writeFile("history.sqlite", each.bytes));
        }
        const QByteArray before = m_browser.fileBytes("history.sqlite");

        QString told;
        NextModal notice([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            told = box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Information);
            box->accept();
        });
        create("SideBar=no\n");
        pages().OpenInNewPage("http://127.0.0.1:9/a");
        visit(m_controls.last(), "http://127.0.0.1:9/a", "Page A");
        ASSERT_TRUE(test::waitUntil([&] { return notice.seen() == 1; }, 5000));
        EXPECT_TRUE(told.contains(each.told)) << told.toStdString();

        NextModal again([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
        pages().OpenInNewPage("http://127.0.0.1:9/b");
        visit(m_controls.last(), "http://127.0.0.1:9/b", "Page B");
        settle();
        EXPECT_EQ(again.seen(), 0);
        EXPECT_EQ(navigations(), (QStringList {"http://127.0.0.1:9/a", "http://127.0.0.1:9/b"}));
        EXPECT_EQ(m_browser.fileBytes(each.keptAs), before);

        QTest::mouseClick(test::part<ui::StandardButtons>(m_browser.window()).button("bHistory"), Qt::LeftButton);
        chooseView("By Order Visited");
        EXPECT_EQ(shown().size(), each.listed);
        if (other) {
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
    }
}

}  // namespace

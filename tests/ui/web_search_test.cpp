// Web search, the keyword history and the keyword highlight and find through the real main
// window, driven with keys and clicks on its widgets, with pages on fake web controls.
#include "core/app/settings_keys.h"
#include "support/browser_window.h"
#include "support/fake_web_control.h"
#include "support/menu_reading.h"
#include "support/next_modal.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/base/action_registry.h"
#include "ui/navigation/address_bar.h"
#include "ui/navigation/address_box.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/search/keyword_box.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pelto;

namespace {

const QString kWeb = QStringLiteral("http://127.0.0.1:9/search?hl=en&ie=utf-8&oe=utf-8&q=");
const QString kNoKeywords = QStringLiteral("No keywords were found on the current page.");
const QString kFinished = QStringLiteral("Pelto Browser has finished searching the page.");

// Each test calls create() once before touching the window, because every helper below reaches its
// widgets through m_window, which stays null until then.
class WebSearchTest : public ::testing::Test {
protected:
    // The test's own settings lines are appended after the defaults. A failing ASSERT here ends
    // only this helper, not the calling test, so later checks in the test still run and fail on
    // their own.
    void create(const QByteArray& settings = {})
    {
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nMaximized=no\nSearchServer=127.0.0.1:9\n" + settings));
        m_window = &m_browser.build();
        ASSERT_TRUE(m_browser.waitForInitialisation(5000));
        m_window->resize(1200, 700);
        m_window->activateWindow();
        // Keys and clicks are sent to the window handle, so the window must be active before the
        // first key() or click().
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }

    ui::PageManager& pages() { return test::part<ui::PageManager>(*m_window); }
    // The box is found by object name and dereferenced unchecked, so that name must exist in the
    // window.
    ui::KeywordBox& searchBox() { return *m_window->findChild<ui::KeywordBox*>("cbSearchBar"); }
    QToolButton* button(const char* name) { return m_window->findChild<QToolButton*>(name); }
    QAction* action(const char* name) { return test::part<ui::ActionRegistry>(*m_window).action(name); }
    QLineEdit* addressEdit() { return test::part<ui::AddressBar>(*m_window).box().lineEdit(); }
    // The static_cast holds only because every page's control is made by the fake factory handed
    // to m_browser.
    test::FakeWebControl* controlOf(ui::TfrmPage* page) { return static_cast<test::FakeWebControl*>(page->WB()); }
    // Raw bytes let tests compare the CRLF line ends and the order of stored keywords exactly.
    QByteArray keywordsFile() const { return m_browser.fileBytes("keywords.dat"); }

    // Keys and clicks go where the user's go: to the window, at the widget.
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        // Sending to the window rather than to a widget lets focus routing and window shortcuts
        // (Ctrl+Q, Alt+S, F3) handle the key as for a real user.
        QTest::keyClick(m_window->windowHandle(), Qt::Key(key), modifiers);
    }
    void click(QWidget* widget, Qt::KeyboardModifiers modifiers = {})
    {
        ASSERT_NE(widget, nullptr);
        // The click lands 4 pixels in from the widget's left edge at half its height, mapped into
        // window coordinates. On a combo box this hits the edit part, away from the drop-down
        // arrow on the right.
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, modifiers,
                          widget->mapTo(m_window, QPoint(4, widget->height() / 2)));
    }
    // Clicks into the search box, types the text over what is there.
    void typeInSearchBox(const QString& text)
    {
        click(&searchBox());
        // Selecting everything and pressing Delete clears the old text, so the typed characters
        // replace it rather than join it.
        searchBox().lineEdit()->selectAll();
        key(Qt::Key_Delete);
        // Characters go through toLatin1, so only Latin-1 text can be typed this way; other text
        // has to be set directly.
        for (const QChar c : text)
            QTest::keyClick(m_window->windowHandle(), c.toLatin1());
    }

    ui::TfrmPage* openPage(const QString& address, const QString& text = {})
    {
        pages().OpenInNewPage(address.toStdString());
        // The page just opened is taken to be the active one.
        ui::TfrmPage* page = pages().activePage();
        test::FakeWebControl* control = controlOf(page);
        // The text is in place before the completion signal, so handlers reacting to it already
        // see the document.
        control->documentText = text;
        // The engine commits the address once the document is there.
        emit control->NavigateComplete2(true, QUrl(address));
        return page;
    }
    // Where every page was sent, oldest page first.
    QStringList navigations() const
    {
        // Each control contributes one entry, with its addresses joined by single spaces. A page
        // that went to two places therefore reads "first second", and controls that test false are
        // skipped.
        QStringList all;
        for (const auto& control : m_controls.controls) {
            if (control)
                all << control->navigations.join(' ');
        }
        return all;
    }

    // Runs something that shows a message box, and gives the box's text ("" when none showed).
    QString messageOf(const std::function<void()>& act)
    {
        QString text;
        // The handler is armed before act() runs, so the box that act() shows is read and answered
        // while act() is still inside it.
        test::NextModal answer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Pelto Browser");
            EXPECT_EQ(box->icon(), QMessageBox::Information);
            text = box->text();
            // Return closes the box, which lets act() return; text stays empty if no box appeared.
            QTest::keyClick(box, Qt::Key_Return);
        });
        act();
        return text;
    }

    // Members are built in declaration order and destroyed in reverse, so the factory outlives the
    // browser that uses it.
    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
    ui::TfrmPeltoBrowser* m_window = nullptr;
};

TEST_F(WebSearchTest, EnterInTheSearchBoxSearchesTheWebWhereTheOpenRuleSays)
{
    create();
    // Nothing typed: Enter searches nothing, and Search Web cannot run.
    click(&searchBox());
    // With an empty box, Return must not open a page.
    key(Qt::Key_Return);
    EXPECT_EQ(pages().pageCount(), 0);
    EXPECT_FALSE(action("actSearchWeb")->isEnabled());

    // No page: a new one.
    typeInSearchBox("a+b & c");
    EXPECT_TRUE(action("actSearchWeb")->isEnabled());
    key(Qt::Key_Return);
    ASSERT_EQ(pages().pageCount(), 1);
    // One control with one address: '+' is sent as %2B, '&' as %26, and each space as '+'.
    EXPECT_EQ(navigations(), QStringList {kWeb + "a%2Bb+%26+c"});
    // A page: the page in front goes there; with Shift, a new page does.
    typeInSearchBox("two  words");
    key(Qt::Key_Return);
    // The second search reuses the first page's control, so both addresses share one entry; the
    // two spaces become "++".
    EXPECT_EQ(navigations(), QStringList {kWeb + "a%2Bb+%26+c " + kWeb + "two++words"});
    // Sending the page away took the focus out of the box.
    EXPECT_NE(QApplication::focusWidget(), &searchBox());
    click(&searchBox());
    // Shift+Return opens a second page, whose control is the last entry.
    key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(pages().pageCount(), 2);
    EXPECT_EQ(navigations().last(), kWeb + "two++words");

    // The keywords were remembered once each, whatever their case.
    typeInSearchBox("TWO  WORDS");
    click(button("bSearchWeb"));
    EXPECT_EQ(keywordsFile(), "a+b & c\r\ntwo  words\r\n");
    EXPECT_EQ(navigations().last(), kWeb + "two++words " + kWeb + "TWO++WORDS");
}

TEST_F(WebSearchTest, NewSearchOpensEverySearchInANewPage)
{
    // NewSearch=yes makes even a search with a page already open go to a new page.
    create("NewSearch=yes\n");
    openPage("http://127.0.0.1:9/a");
    typeInSearchBox("x");
    key(Qt::Key_Return);
    // Two controls with one address each: the opened page and the new search page.
    EXPECT_EQ(navigations(), (QStringList {"http://127.0.0.1:9/a", kWeb + "x"}));
}

TEST_F(WebSearchTest, AHundredKilobytesOfKeywordsAreCutWhereTheBoxEnds)
{
    create();
    QString pasted;
    // Each "word\tx " piece is 7 characters; the loop stops at 14629 pieces, which is 102403
    // characters.
    while (pasted.size() < 100 * 1024)
        pasted += "word\tx ";
    QGuiApplication::clipboard()->setText(pasted);
    click(&searchBox());
    key(Qt::Key_V, Qt::ControlModifier);
    // The paste is cut to 32767 characters, the default maximum length of a QLineEdit.
    ASSERT_EQ(searchBox().text().size(), 32767);
    key(Qt::Key_Return);
    ASSERT_EQ(navigations().size(), 1);
    const QString sent = navigations().first();
    // The tab goes out as %09 and the space as '+'.
    EXPECT_TRUE(sent.startsWith(kWeb + "word%09x+word%09x+")) << sent.left(100).toStdString();
    // This encoding makes the address longer than the 32767 characters in the box.
    EXPECT_GT(sent.size(), 32767);
    // The history keeps it on one line.
    EXPECT_EQ(keywordsFile().size(), 32767 + 2);
    EXPECT_EQ(keywordsFile().count('\n'), 1);
}

TEST_F(WebSearchTest, TheCategoriesOfTheSearchWebDropDownSearchEvenForNoKeywords)
{
    create();
    QToolButton* searchWeb = button("bSearchWeb");
    ASSERT_NE(searchWeb, nullptr);
    ASSERT_NE(searchWeb->menu(), nullptr);
    // In this mode, clicking the button runs the plain web search and its arrow opens the category
    // menu.
    EXPECT_EQ(searchWeb->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(test::menuTexts(searchWeb->menu()),
              (QStringList {"Search for Images", "Search for Groups", "Search for Directories", "Search for News",
                            "Search for Lyrics", "Search for Software"}));
    // Rows count from 0: row 0 is Images, row 2 Directories and row 4 Lyrics. Setting the active
    // action and pressing Return triggers that row as a keyboard user would.
    const auto choose = [&](int row) {
        QMenu* menu = searchWeb->menu();
        menu->popup(searchWeb->mapToGlobal(QPoint(0, searchWeb->height())));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(menu->actions().at(row));
        QTest::keyClick(menu, Qt::Key_Return);
    };
    choose(0);
    // The empty box still navigates, with an empty q parameter; no page was open, so a new one was
    // made.
    EXPECT_EQ(navigations(), QStringList {"http://127.0.0.1:9/images?hl=en&ie=utf-8&oe=utf-8&q="});
    typeInSearchBox("song");
    choose(2);
    choose(4);
    // All three addresses sit in one entry, because the later categories went to the page opened
    // by the first. The Lyrics row goes to its own site rather than the search server, with q as
    // its only parameter.
    EXPECT_EQ(navigations(), QStringList {"http://127.0.0.1:9/images?hl=en&ie=utf-8&oe=utf-8&q= "
                                          "http://127.0.0.1:9/search?&cat=gwd%2FTop&hl=en&ie=utf-8&oe=utf-8&q=song "
                                          "https://www.lyrics.com/a/search/?q=song"});
}

TEST_F(WebSearchTest, KeywordsGoInTheCharsetAndLanguageTheSettingsName)
{
    // Japanese results, keywords in euc-jp.
    create("SearchLang=38\nSearchEncode=9\n");
    // setText is used because typeInSearchBox cannot type characters outside Latin-1.
    searchBox().setText(QString::fromUtf8("日本 語"));
    click(button("bSearchWeb"));
    // hl, ie and oe come from the two numbered settings, and the space between the words is still
    // sent as '+'.
    EXPECT_EQ(navigations(), QStringList {"http://127.0.0.1:9/search?hl=ja&ie=euc-jp&oe=euc-jp&q=%C6%FC%CB%DC+%B8%EC"});
}

TEST_F(WebSearchTest, SearchSiteRestrictsTheSearchToTheAddressHost)
{
    create();
    ui::TfrmPage* page = openPage("http://www.b.example/a/b.html");
    // With a page open but the box empty, Search Site cannot run.
    EXPECT_FALSE(action("actSearchSite")->isEnabled());
    typeInSearchBox("red car");
    EXPECT_TRUE(action("actSearchSite")->isEnabled());
    click(button("bSearchSite"));
    // Only the host of the page's address is kept, as "site:host", ahead of the keywords joined by
    // '+'.
    const QString siteSearch = kWeb + "site:www.b.example+red+car";
    EXPECT_EQ(controlOf(page)->navigations.last(), siteSearch);
    // The address box shows the search address as well.
    EXPECT_EQ(addressEdit()->text(), siteSearch);

    // On the results, new keywords take the old ones' place.
    typeInSearchBox("blue");
    ASSERT_TRUE(action("actSearchSite")->isEnabled());
    click(button("bSearchSite"));
    // On a site search result, the site: host of that result is kept and only the keywords are
    // replaced.
    EXPECT_EQ(controlOf(page)->navigations.last(), kWeb + "site:www.b.example+blue");

    // A result page of the search host that is no site search, and a page without a host.
    NavigatePage(page, kWeb + "plain");
    // A search-server page without site: gives no host to restrict to, and neither does the file
    // address below.
    EXPECT_FALSE(action("actSearchSite")->isEnabled());
    NavigatePage(page, "file:///home/user/page.html");
    EXPECT_FALSE(action("actSearchSite")->isEnabled());
    // Both site searches are stored, in order, with the typed spaces.
    EXPECT_EQ(keywordsFile(), "red car\r\nblue\r\n");
}

TEST_F(WebSearchTest, QuickSearchSearchesTheAddressBoxTextFromCtrlQAndTheGoMenu)
{
    create();
    ui::TfrmPage* page = openPage("http://127.0.0.1:9/a");
    click(addressEdit());
    addressEdit()->selectAll();
    for (const QChar c : QString("pelto browser"))
        QTest::keyClick(m_window->windowHandle(), c.toLatin1());
    EXPECT_TRUE(test::part<ui::AddressBar>(*m_window).addressEditing());
    // Ctrl+Q searches the address box text on the page in front, ends address editing, and opens
    // no page.
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(test::part<ui::AddressBar>(*m_window).addressEditing());
    EXPECT_EQ(controlOf(page)->navigations.last(), kWeb + "pelto+browser");
    EXPECT_EQ(pages().pageCount(), 1);
    // The keyword history is not touched.
    EXPECT_TRUE(keywordsFile().isEmpty());

    QMenu& go = test::part<ui::AddressBar>(*m_window).goMenu();
    // Quick Search is the fourth entry of the Go menu, between separators.
    EXPECT_EQ(test::menuTexts(&go).mid(0, 5), (QStringList {"Open", "Open in a New Window", "-", "Quick Search", "-"}));
}

TEST_F(WebSearchTest, KeywordHistoryFillsTheListSortedOnceTheBoxIsUsed)
{
    ASSERT_TRUE(m_browser.writeFile("keywords.dat", "zeta\r\nAlpha\r\n\x01junk\r\nbeta\r\n"));
    create();
    // Nothing is read at start.
    EXPECT_EQ(searchBox().count(), 0);
    click(&searchBox());
    QStringList listed;
    for (int row = 0; row < searchBox().count(); ++row)
        listed << searchBox().itemText(row);
    // The sort ignores case, so "Alpha" comes before "beta".
    EXPECT_EQ(listed, (QStringList {"Alpha", "beta", "zeta"}));

    // A search adds its keyword to the list; the typed text stays in the box.
    typeInSearchBox("gamma");
    key(Qt::Key_Return);
    EXPECT_EQ(searchBox().count(), 4);
    EXPECT_EQ(searchBox().itemText(3), "zeta");
    // "gamma" is inserted at its sorted place, while the file only gains it at the end, behind the
    // kept junk line.
    EXPECT_EQ(searchBox().itemText(2), "gamma");
    EXPECT_EQ(searchBox().text(), "gamma");
    EXPECT_EQ(keywordsFile(), "zeta\r\nAlpha\r\n\x01junk\r\nbeta\r\ngamma\r\n");

    // Choosing from the drop-down puts the keyword in the box.
    searchBox().showPopup();
    QAbstractItemView* list = searchBox().view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    const QRect first = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(searchBox().text(), "Alpha");
}

TEST_F(WebSearchTest, AHugeKeywordsFileListsOnlyItsLastKeywords)
{
    QByteArray file;
    // One million lines of "keyword N"; only the last 1000 reach the list.
    for (int line = 0; line < 1000000; ++line)
        file += "keyword " + QByteArray::number(line) + "\r\n";
    ASSERT_TRUE(m_browser.writeFile("keywords.dat", file));
    create();
    click(&searchBox());
    EXPECT_EQ(searchBox().count(), 1000);
    typeInSearchBox("keyword 5");
    key(Qt::Key_Return);
    // "keyword 5" is already in the file, so searching it appends nothing and the size is
    // unchanged.
    EXPECT_EQ(keywordsFile().size(), file.size());
    typeInSearchBox("new");
    key(Qt::Key_Return);
    EXPECT_TRUE(keywordsFile().endsWith("keyword 999999\r\nnew\r\n"));
    // Adding "new" still leaves 1000 entries in the list.
    EXPECT_EQ(searchBox().count(), 1000);
}

TEST_F(WebSearchTest, HighlightTogglesTheMarksOfEachWordAndSaysWhenNoneIsFound)
{
    create();
    // No page: Highlight cannot run.
    typeInSearchBox("red bus");
    // Keywords alone are not enough: Highlight needs a page in front.
    EXPECT_FALSE(action("actHighlight")->isEnabled());
    ui::TfrmPage* page = openPage("http://127.0.0.1:9/a", "A red car and a red bus");
    test::FakeWebControl* control = controlOf(page);
    click(&searchBox());
    ASSERT_TRUE(action("actHighlight")->isEnabled());

    // The count is read before the click, so the check below sees exactly one focus given to the
    // page by Highlight.
    const int focused = control->focusCount;
    EXPECT_EQ(messageOf([&] { click(button("bHighlight")); }), "");
    // One mark per word, each word in its own colour, with "red" in yellow first.
    ASSERT_EQ(control->marked.size(), 2);
    EXPECT_EQ(control->marked[0].text, "red");
    EXPECT_EQ(control->marked[0].colour, "yellow");
    EXPECT_EQ(control->marked[1].colour, "Red");
    EXPECT_EQ(page->HighlightWords, (QStringList {"red", "bus"}));
    EXPECT_EQ(control->focusCount, focused + 1);

    // The same words again take the marks away; other words replace them.
    click(button("bHighlight"));
    // Clicking again with the same words sends an empty word list and clears the page's
    // HighlightWords.
    EXPECT_EQ(control->highlights.last(), QStringList());
    EXPECT_TRUE(page->HighlightWords.isEmpty());
    typeInSearchBox("car \"a\"");
    click(button("bHighlight"));
    // The quotes are stripped, so `car "a"` gives the words car and a.
    EXPECT_EQ(control->highlights.last(), (QStringList {"car", "a"}));
    EXPECT_EQ(page->HighlightWords, (QStringList {"car", "a"}));

    // Words the page lacks: the message, and the old marks are gone.
    typeInSearchBox("pear");
    EXPECT_EQ(messageOf([&] { click(button("bHighlight")); }), kNoKeywords);
    EXPECT_TRUE(control->marked.isEmpty());
    // A search that finds nothing clears the marks but leaves HighlightWords at the last words
    // found.
    EXPECT_EQ(page->HighlightWords, (QStringList {"car", "a"}));
    // The repeated "red bus" click did not store the keyword a second time.
    EXPECT_EQ(keywordsFile(), "red bus\r\ncar \"a\"\r\npear\r\n");

    // A document that cannot be reached ends the command without a word.
    control->documentReachable = false;
    // With the document unreachable, no message box appears.
    EXPECT_EQ(messageOf([&] { click(button("bHighlight")); }), "");
}

TEST_F(WebSearchTest, F3WalksTheOccurrencesThenSaysTheEndAndStartsAgainFromTheTop)
{
    create();
    ui::TfrmPage* first = openPage("http://127.0.0.1:9/a", "red car, red bus");
    typeInSearchBox("Red");
    // From the page itself, as from the search box.
    first->WB()->widget()->setFocus();
    key(Qt::Key_F3);
    test::FakeWebControl* control = controlOf(first);
    // "Red" matches "red" regardless of case, at character 0 and then at character 9.
    EXPECT_EQ(control->selectionStart, 0);
    key(Qt::Key_F3);
    EXPECT_EQ(control->selectionStart, 9);
    // The third F3 finds nothing more, shows the finish message and clears the selection.
    EXPECT_EQ(messageOf([&] { key(Qt::Key_F3); }), kFinished);
    EXPECT_EQ(control->selectionStart, -1);
    click(button("bFind"));
    EXPECT_EQ(control->selectionStart, 0);
    // The bool is true for a search from the top: the first F3, then the Find button after the
    // finish message.
    EXPECT_EQ(control->keywordFinds,
              (QList<QPair<QString, bool>> {{"Red", true}, {"Red", false}, {"Red", false}, {"Red", true}}));

    // Another page in front: its find starts from the top.
    ui::TfrmPage* second = openPage("http://127.0.0.1:9/b", "red");
    key(Qt::Key_F3);
    // A page newly in front starts its find from the top.
    EXPECT_EQ(controlOf(second)->keywordFinds.last(), qMakePair(QString("Red"), true));
    pages().activatePage(first);
    key(Qt::Key_F3);
    // Going back to the first page also starts from the top, instead of after its last find.
    EXPECT_EQ(control->keywordFinds.last(), qMakePair(QString("Red"), true));
    // Repeated finds store the keyword only once.
    EXPECT_EQ(keywordsFile(), "Red\r\n");
}

TEST_F(WebSearchTest, TheSearchBarShowsAndHidesFromTheViewMenuAndAltSFocusesItsBox)
{
    create();
    QToolBar* bar = m_window->findChild<QToolBar*>("tbtSearchBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    QAction* command = action("actSearchBar");
    EXPECT_TRUE(command->isChecked());
    const QList<QAction*> view = m_window->menuBar()->actions();
    QMenu* viewMenu = nullptr;
    // The View menu is found by its object name among the menu bar's menus.
    for (QAction* menu : view) {
        if (menu->menu() && menu->menu()->objectName() == "mView")
            viewMenu = menu->menu();
    }
    ASSERT_NE(viewMenu, nullptr);
    ASSERT_TRUE(viewMenu->actions().contains(command));

    addressEdit()->setFocus();
    key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), &searchBox());
    // Ready to be typed over, also when the box had the focus already.
    QTest::keyClick(m_window->windowHandle(), 'a');
    key(Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(m_window->windowHandle(), 'b');
    // Alt+S selects the box text even when the box already has focus, so 'b' replaces 'a'.
    EXPECT_EQ(searchBox().text(), "b");

    viewMenu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewMenu));
    viewMenu->setActiveAction(command);
    QTest::keyClick(viewMenu, Qt::Key_Return);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(command->isChecked());
    // Hiding the bar through the menu also stores "no" under the SearchBar key.
    EXPECT_TRUE(m_browser.settings().store().ReadSetting(core::key::SearchBar, "") == "no");
    // Hidden, Alt+S leaves the focus where it is.
    addressEdit()->setFocus();
    QWidget* before = QApplication::focusWidget();
    key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);

    // The next start keeps it hidden.
    ASSERT_TRUE(m_browser.settings().FlushSettings());
    m_browser.destroyWindow();
    m_window = &m_browser.build();
    ASSERT_TRUE(m_browser.waitForInitialisation(5000));
    EXPECT_FALSE(m_window->findChild<QToolBar*>("tbtSearchBar")->isVisible());
    EXPECT_FALSE(action("actSearchBar")->isChecked());
}

}  // namespace

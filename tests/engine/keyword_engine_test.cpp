// The keyword highlight and find on the engine: on the control against fixture pages (frames of
// the page's own origin and of another, a page of 10 MB of text), and through the real main
// window with its search bar.
#include "engine_fixture.h"

#include "support/browser_window.h"
#include "support/next_modal.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/search/keyword_box.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>

#include <optional>

#include <gtest/gtest.h>

using namespace pelto;
using namespace pelto::enginetest;
using pelto::test::HttpTestServer;

namespace {

HttpTestServer::Response page(const QByteArray& body)
{
    return HttpTestServer::Response {200, "text/html; charset=utf-8", "<html><head><title>T</title></head><body>" + body
                                                                          + "</body></html>", {}, 0};
}

// Runs a script in the document's own world and waits for its answer.
QVariant evaluate(ui::WebControl* control, const QString& script)
{
    std::optional<QVariant> answer;
    static_cast<ui::WebEngineControl*>(control)->page()->runJavaScript(
        script, [&answer](const QVariant& value) { answer = value; });
    waitFor([&] { return answer.has_value(); });
    return answer.value_or(QVariant());
}

std::optional<ui::HighlightResult> highlight(ui::WebControl* control, const QList<ui::HighlightWord>& words)
{
    std::optional<ui::HighlightResult> result;
    control->highlightWords(words, [&result](const ui::HighlightResult& r) { result = r; });
    waitFor([&] { return result.has_value(); });
    return result;
}

std::optional<bool> find(ui::WebControl* control, const QString& text, bool fromTop)
{
    std::optional<std::optional<bool>> result;
    control->findNextKeyword(text, fromTop, [&result](std::optional<bool> found) { result = found; });
    waitFor([&] { return result.has_value(); });
    return result.value_or(std::nullopt);
}

// The marks in the document and in its first frame, as "colour:text".
const QString kMarks = QStringLiteral(
    "(function () { function of(d) { return Array.from(d.querySelectorAll('pelto-mark')).map(function (m) {"
    " return m.style.backgroundColor + ':' + m.textContent; }); }"
    " var f = document.querySelector('iframe');"
    " return of(document).concat(f && f.contentDocument ? of(f.contentDocument).map(function (m) { return 'frame ' + m; }) : []); })()");

// Where the selection is: the id of the element around it in the document or its first frame.
const QString kSelected = QStringLiteral(
    "(function () { function at(w) { var s = w.getSelection(); if (!s || !s.rangeCount || s.isCollapsed) return '';"
    " return s.anchorNode.parentNode.id + ':' + s.toString(); }"
    " var f = document.querySelector('iframe');"
    " return at(window) || (f && f.contentWindow ? at(f.contentWindow) : ''); })()");

class KeywordEngineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(m_other.start());
        m_other.route("/foreign", page("<p>red from elsewhere</p>"));
        server().route("/frame", page("<p><span id=c>Red</span> in a frame</p>"));
        server().route("/keywords", page("<p id=p><span id=a>red</span> car, <b>bus</b> and <span id=b>RED</span> bus</p>"
                                         "<iframe src='/frame'></iframe>"
                                         "<iframe src='" + m_other.url("/foreign").toString().toUtf8() + "'></iframe>"
                                         "<script>var s = 'red';</script>"));
    }

    // Opens the keywords page and waits until both its frames have loaded.
    bool openKeywordsPage(Shown& shown)
    {
        if (!shown.open(url("/keywords")))
            return false;
        return waitFor([&] {
            return evaluate(shown.control, "Array.from(frames).every(function (f, i) { try { return f.document.readyState"
                                           " === 'complete'; } catch (e) { return true; } })")
                .toBool();
        });
    }

    HttpTestServer m_other;
};

TEST_F(KeywordEngineTest, HighlightMarksEveryOccurrenceInItsColourAndLeavesTheDocumentAsItWas)
{
    Shown shown;
    ASSERT_TRUE(openKeywordsPage(shown));
    const QString before = evaluate(shown.control, "document.documentElement.outerHTML").toString();
    // The document's own script keeps the first text node of the paragraph.
    evaluate(shown.control, "window.kept = document.getElementById('a').firstChild; window.tail = document.getElementById('p').childNodes[5];");

    const auto marked = highlight(shown.control, {{"red", "yellow"}, {"bus", "Red"}});
    ASSERT_TRUE(marked);
    EXPECT_TRUE(marked->reached);
    EXPECT_FALSE(marked->cutShort);
    // Both cases of "red" and both "bus" here, the frame of the page's own origin; not the other
    // origin's frame, nor the script.
    EXPECT_EQ(marked->marks, 5);
    EXPECT_EQ(evaluate(shown.control, kMarks).toStringList(),
              (QStringList {"yellow:red", "red:bus", "yellow:RED", "red:bus", "frame yellow:Red"}));

    // No words: the marks go, and every node is the one it was.
    const auto removed = highlight(shown.control, {});
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->marks, 0);
    EXPECT_TRUE(evaluate(shown.control, kMarks).toStringList().isEmpty());
    EXPECT_EQ(evaluate(shown.control, "document.documentElement.outerHTML").toString(), before);
    EXPECT_TRUE(evaluate(shown.control, "document.getElementById('a').firstChild === window.kept && "
                                        "document.getElementById('p').childNodes[5] === window.tail "
                                        "&& document.getElementById('p').childNodes.length === 6").toBool());

    // A second highlight replaces the first.
    ASSERT_TRUE(highlight(shown.control, {{"car", "Aqua"}}));
    ASSERT_TRUE(highlight(shown.control, {{"frame", "Lime"}}));
    EXPECT_EQ(evaluate(shown.control, kMarks).toStringList(), QStringList {"frame lime:frame"});
}

TEST_F(KeywordEngineTest, FindWalksTheOccurrencesThroughTheFramesThenEnds)
{
    Shown shown;
    ASSERT_TRUE(openKeywordsPage(shown));
    QStringList walked;
    for (int step = 0; step < 4; ++step) {
        const std::optional<bool> found = find(shown.control, "red", step == 0);
        ASSERT_TRUE(found);
        walked << (*found ? evaluate(shown.control, kSelected).toString() : QString("end"));
    }
    EXPECT_EQ(walked, (QStringList {"a:red", "b:RED", "c:Red", "end"}));
    EXPECT_EQ(evaluate(shown.control, kSelected).toString(), "");
    // From the top again; a page clicked elsewhere meanwhile still goes on after the last match.
    ASSERT_EQ(find(shown.control, "red", true), std::optional<bool>(true));
    evaluate(shown.control, "getSelection().selectAllChildren(document.getElementById('c') || document.body)");
    ASSERT_EQ(find(shown.control, "red", false), std::optional<bool>(true));
    EXPECT_EQ(evaluate(shown.control, kSelected).toString(), "b:RED");
    // A phrase across elements is found as the page shows it.
    EXPECT_EQ(find(shown.control, "car, bus", true), std::optional<bool>(true));
}

TEST_F(KeywordEngineTest, HighlightOnTenMegabytesOfTextStopsAtItsBoundAndThePageStaysUsable)
{
    QByteArray text;
    text.reserve(10 * 1024 * 1024 + 64);
    while (text.size() < 10 * 1024 * 1024)
        text += "lorem ipsum dolor sit amet word\n";
    server().route("/big", page("<pre>" + text + "</pre>"));
    Shown shown;
    ASSERT_TRUE(shown.open(url("/big")));
    const QString nodes = QStringLiteral("document.querySelector('pre').childNodes.length");
    const int textNodes = evaluate(shown.control, nodes).toInt();

    QElapsedTimer timer;
    timer.start();
    const auto marked = highlight(shown.control, {{"word", "yellow"}, {"nowhere", "Red"}});
    const qint64 took = timer.elapsed();
    ASSERT_TRUE(marked);
    EXPECT_TRUE(marked->reached);
    EXPECT_TRUE(marked->cutShort);
    EXPECT_EQ(marked->marks, 10000);
    EXPECT_LT(took, 20000);
    // The page answers at once afterwards, and the marks go again.
    timer.restart();
    EXPECT_EQ(evaluate(shown.control, "document.querySelectorAll('pelto-mark').length").toInt(), 10000);
    EXPECT_LT(timer.elapsed(), 5000);
    const auto removed = highlight(shown.control, {});
    ASSERT_TRUE(removed);
    EXPECT_EQ(evaluate(shown.control, "document.querySelectorAll('pelto-mark').length").toInt(), 0);
    EXPECT_EQ(evaluate(shown.control, nodes).toInt(), textNodes);

    // A word found nowhere: the whole text is looked through, within the time bound.
    timer.restart();
    const auto none = highlight(shown.control, {{"nowhere", "yellow"}});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->marks, 0);
    EXPECT_LT(timer.elapsed(), 20000);
}

// The real window: keywords typed into the search bar, Highlight and F3 as the user uses them.
class KeywordWindowTest : public KeywordEngineTest {
protected:
    void SetUp() override
    {
        KeywordEngineTest::SetUp();
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nMaximized=no\n"));
        m_window = &m_browser.create(kTimeoutMs);
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }
    void TearDown() override { m_browser.destroyWindow(); }

    ui::TfrmPage* openPage(const QString& address)
    {
        ui::PageManager& pages = test::part<ui::PageManager>(*m_window);
        pages.OpenInNewPage(address.toStdString());
        ui::TfrmPage* opened = pages.activePage();
        if (!waitFor([&] { return opened->WB()->LocationName() == "T" && !opened->WB()->Busy(); }))
            return nullptr;
        return opened;
    }
    void typeKeywords(const QString& text)
    {
        auto* box = m_window->findChild<ui::KeywordBox*>("cbSearchBar");
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }
    void click(const char* name)
    {
        auto* button = m_window->findChild<QToolButton*>(name);
        ASSERT_TRUE(button && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    // Presses F3 in the window and gives the message it showed, once it answered.
    QString f3(ui::TfrmPage* on)
    {
        QString told;
        test::NextModal ok([&](QWidget* modal) {
            told = static_cast<QMessageBox*>(modal)->text();
            QTest::keyClick(modal, Qt::Key_Return);
        });
        const QString selectedBefore = evaluate(on->WB(), kSelected).toString();
        QTest::keyClick(m_window->windowHandle(), Qt::Key_F3);
        waitFor([&] { return ok.seen() > 0 || evaluate(on->WB(), kSelected).toString() != selectedBefore; });
        return told;
    }

    test::TestBrowser m_browser {factory()};
    ui::TfrmPeltoBrowser* m_window = nullptr;
};

TEST_F(KeywordWindowTest, HighlightButtonMarksTheWordsAndASecondClickTakesThemAway)
{
    ui::TfrmPage* shown = openPage(url("/keywords"));
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(waitFor([&] { return evaluate(shown->WB(), "frames[0].document.readyState").toString() == "complete"; }));
    typeKeywords("red \"bus\"");
    click("bHighlight");
    ASSERT_TRUE(waitFor([&] { return shown->HighlightWords == QStringList({"red", "bus"}); }));
    EXPECT_EQ(evaluate(shown->WB(), kMarks).toStringList(),
              (QStringList {"yellow:red", "red:bus", "yellow:RED", "red:bus", "frame yellow:Red"}));
    click("bHighlight");
    ASSERT_TRUE(waitFor([&] { return shown->HighlightWords.isEmpty(); }));
    EXPECT_TRUE(evaluate(shown->WB(), kMarks).toStringList().isEmpty());
}

TEST_F(KeywordWindowTest, F3WalksTheMatchesAndSaysWhenItHasFinishedSearchingThePage)
{
    ui::TfrmPage* shown = openPage(url("/keywords"));
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(waitFor([&] { return evaluate(shown->WB(), "frames[0].document.readyState").toString() == "complete"; }));
    typeKeywords("red");
    EXPECT_EQ(f3(shown), "");
    EXPECT_EQ(evaluate(shown->WB(), kSelected).toString(), "a:red");
    EXPECT_EQ(f3(shown), "");
    EXPECT_EQ(f3(shown), "");
    EXPECT_EQ(evaluate(shown->WB(), kSelected).toString(), "c:Red");
    EXPECT_EQ(f3(shown), "Pelto Browser has finished searching the page.");
    EXPECT_EQ(f3(shown), "");
    EXPECT_EQ(evaluate(shown->WB(), kSelected).toString(), "a:red");
}

}  // namespace

/*
 * Tests one page window, TfrmPage, through a fake page host and fake web controls, and tests the
 * site icon fetcher on its own. Events from the control change the page's own fields, and reach
 * the host's display only while the page is active and not closing; activation shows the page's
 * stored state again. Script placement, the page's own maximise and restore, and closing are
 * checked through geometry, window flags and the calls the host records. Icon tests run local HTTP
 * test servers and wait for the fetch with QTest::qWaitFor or QSignalSpy::wait. The last three
 * tests drive SiteIconFetcher directly: how it asks, redirects, timeouts, abort, and decoding
 * bytes into an icon.
 */
#include "support/fake_page_host.h"
#include "support/fake_web_control.h"
#include "support/http_test_server.h"
#include "ui/pages/page.h"
#include "ui/pages/page_pictures.h"
#include "ui/pages/site_icon_fetcher.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace pelto;
using ui::TfrmPage;
using test::FakePageHost;
using test::FakeWebControl;
using test::HttpTestServer;

namespace {

// Encodes the image into bytes in memory; a failed write, such as a format the image plugins
// cannot write, fails the test with the writer's message.
QByteArray imageBytes(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

// A solid square of side pixels, ICO unless told otherwise; the single colour lets centreColour
// tell which icon is shown.
QByteArray iconBytes(QColor colour, const char* format = "ico", int side = 16)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return imageBytes(image, format);
}

// A solid 16×16 icon, used as the icon a document declares.
QIcon solidIcon(QColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Reads the middle pixel of the 16×16 rendering, away from any transparent padding around a scaled
// picture.
QColor centreColour(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8);
}

// A 200 answer with no extra headers and a zero last field.
HttpTestServer::Response iconResponse(const QByteArray& body, const QByteArray& type = "image/x-icon")
{
    return HttpTestServer::Response {200, type, body, {}, 0};
}

class PageTest : public ::testing::Test {
protected:
    // The fake control inside the page, reached through the host.
    static FakeWebControl* wb(const TfrmPage* page) { return FakePageHost::control(page); }

    // A top-level navigation as the control reports it.
    static void navigate(TfrmPage* page, const QUrl& address)
    {
        // The icon fetch begins at the second signal, not at this one.
        emit wb(page)->BeforeNavigate2(true, address);
        emit wb(page)->NavigateComplete2(true, address);
    }

    // Both must hold: no site icon flagged on the tab, and the page's icon image equal to the
    // plain page picture; images are compared because pixmaps have no equality operator.
    bool showsPlainPicture(const TfrmPage* page) const
    {
        return !page->TabButton.hasSiteIcon
            && page->SiteIcon.toImage() == host.pagePictures().picture(ui::PagePictures::kPlainPage).toImage();
    }

    // Each test gets its own host and so its own pages.
    FakePageHost host;
};

TEST_F(PageTest, NewPageStartsBlankAndTellsTheHost)
{
    // The flags are checked below to reach the control unchanged.
    host.downloadFlagsValue = 0x70;
    host.settingsValue.WebPageAutoComplete = false;
    // The host's caption is set as the page is created, before the second page exists.
    TfrmPage* first = host.createPage();
    EXPECT_EQ(host.caption, "about:blank - Pelto Browser");
    TfrmPage* second = host.createPage();

    EXPECT_EQ(first->windowTitle(), "about:blank");
    EXPECT_EQ(first->PageAddress, "about:blank");
    EXPECT_EQ(first->TabButton.caption, "about:blank");
    // A fresh page shows picture 9, the same value a finished load returns to in
    // ProgressAnimatesTheTab.
    EXPECT_EQ(first->TabButton.picture, 9);
    // Slots count from 0 in creation order.
    EXPECT_EQ(first->TabButton.slot, 0);
    EXPECT_EQ(second->TabButton.slot, 1);
    // -1 before any lock report.
    EXPECT_EQ(first->SecureLockState, -1);
    EXPECT_TRUE(showsPlainPicture(first));
    EXPECT_EQ(wb(first)->downloadOptions, 0x70u);
    EXPECT_FALSE(wb(first)->formsAutoComplete);
    EXPECT_TRUE(host.tabChanges.contains(first));

    // The child objects carry fixed names, and the refresh timer starts stopped.
    EXPECT_EQ(first->WB()->objectName(), "WB");
    EXPECT_EQ(first->pnlWB()->objectName(), "pnlWB");
    EXPECT_EQ(first->tmrRefresh()->objectName(), "tmrRefresh");
    EXPECT_FALSE(first->tmrRefresh()->isActive());
    // The page's widget is the panel that holds the control.
    EXPECT_EQ(first->widget(), first->pnlWB());
}

TEST_F(PageTest, TitleShowsItsAmpersandsOnTheTab)
{
    TfrmPage* behind = host.createPage();
    TfrmPage* page = host.createPage();

    emit wb(page)->TitleChange("Tom & Jerry && friends");
    EXPECT_EQ(page->windowTitle(), "Tom & Jerry && friends");
    // Each & is doubled on the tab only: "Tom & Jerry && friends" becomes "Tom && Jerry &&&&
    // friends", while the window title, hint and host caption keep the raw text.
    EXPECT_EQ(page->TabButton.caption, "Tom && Jerry &&&& friends");
    EXPECT_EQ(page->TabButton.hint, "Tom & Jerry && friends");
    EXPECT_EQ(host.caption, "Tom & Jerry && friends - Pelto Browser");

    // A page in the background keeps its title to itself until it is activated.
    emit wb(behind)->TitleChange("Behind");
    // The background page's own tab still follows its title.
    EXPECT_EQ(behind->TabButton.caption, "Behind");
    EXPECT_EQ(host.caption, "Tom & Jerry && friends - Pelto Browser");
    host.activatePage(behind);
    EXPECT_EQ(host.caption, "Behind - Pelto Browser");

    // A huge title is taken whole.
    const QString huge(200000, QChar('x'));
    // 200000 characters must reach tab and caption without being cut.
    emit wb(behind)->TitleChange(huge);
    EXPECT_EQ(behind->TabButton.caption.size(), huge.size());
    EXPECT_EQ(host.caption, huge + " - Pelto Browser");
}

TEST_F(PageTest, StatusTextGetsTwoLeadingSpaces)
{
    TfrmPage* behind = host.createPage();
    TfrmPage* page = host.createPage();

    emit wb(page)->StatusTextChange("Done & dusted");
    // The same & doubling as the tab caption, behind a two-space prefix: "Done & dusted" becomes "
    // Done && dusted".
    EXPECT_EQ(page->StatusText, "  Done && dusted");
    EXPECT_EQ(host.statusText, "  Done && dusted");

    // Stored on the background page, not shown by the host.
    emit wb(behind)->StatusTextChange("http://a.b/");
    EXPECT_EQ(behind->StatusText, "  http://a.b/");
    EXPECT_EQ(host.statusText, "  Done && dusted");

    // An empty status still gets the prefix.
    emit wb(page)->StatusTextChange("");
    EXPECT_EQ(page->StatusText, "  ");
}

TEST_F(PageTest, ProgressAnimatesTheTab)
{
    TfrmPage* behind = host.createPage();
    TfrmPage* page = host.createPage();
    struct Case {
        int progress;
        int maximum;
        int picture;
        int percent;
        int shownPosition;
        int shownMaximum;
    };
    // Each row gives the progress and maximum sent, then the expected tab picture, percent, and
    // bar position and maximum. 1 of 1000 gives 0 percent, as the percent is a whole number; a
    // zero maximum gives 0 percent and an empty bar of 0 out of 100.
    const Case cases[] = {
        {5, 10, 5, 50, 5, 10},
        {10, 10, 0, 100, 10, 10},
        {0, 10, 9, 0, 0, 10},
        {30, 0, 0, 0, 0, 100},     // no maximum: the bar shows nothing
        {1, 1000, 1, 0, 1, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " of " << c.maximum);
        emit wb(page)->ProgressChange(c.progress, c.maximum);
        EXPECT_EQ(page->TabButton.picture, c.picture);
        EXPECT_EQ(page->ProgressPercent, c.percent);
        EXPECT_EQ(host.progressPosition, c.shownPosition);
        EXPECT_EQ(host.progressMaximum, c.shownMaximum);
    }

    // The same picture again does not repaint the tab.
    emit wb(page)->ProgressChange(5, 10);
    // The report above set picture 5, so this identical one must add no tab change.
    const qsizetype changes = host.tabChanges.size();
    emit wb(page)->ProgressChange(5, 10);
    EXPECT_EQ(host.tabChanges.size(), changes);

    // A background page animates its tab but leaves the progress bar alone.
    emit wb(behind)->ProgressChange(2, 10);
    // The background page's own tab still moves.
    EXPECT_EQ(behind->TabButton.picture, 2);
    // Still 5 from the active page's last report.
    EXPECT_EQ(host.progressPosition, 5);

    // The document completes: the plain picture only once the control is idle.
    wb(page)->busy = true;
    // A busy control makes DocumentComplete keep the picture and percent of the last report.
    emit wb(page)->DocumentComplete(true);
    EXPECT_EQ(page->TabButton.picture, 5);
    EXPECT_EQ(page->ProgressPercent, 50);
    wb(page)->busy = false;
    const int focusBefore = wb(page)->focusCount;
    // Once the control is idle, the same event resets picture and percent and gives the control
    // the focus once.
    emit wb(page)->DocumentComplete(true);
    EXPECT_EQ(page->TabButton.picture, 9);
    EXPECT_EQ(page->ProgressPercent, 0);
    EXPECT_EQ(wb(page)->focusCount, focusBefore + 1);
}

TEST_F(PageTest, ActivationShowsThePagesOwnState)
{
    TfrmPage* a = host.createPage();
    TfrmPage* b = host.createPage();
    // Only what follows is recorded; a is behind b while its state is set.
    host.clearRecords();
    emit wb(a)->TitleChange("Page A");
    emit wb(a)->StatusTextChange("Loading A");
    emit wb(a)->ProgressChange(40, 100);
    emit wb(a)->SetSecureLockIcon(6);
    a->SetPageAddress("http://a.example.org/");
    wb(a)->hasDocumentValue = true;
    wb(a)->back = QStringList {"Back 1", "Back 2"};
    wb(a)->forward = QStringList {"Forward 1"};
    emit wb(a)->CommandStateChange(2, true);
    emit wb(a)->CommandStateChange(1, true);
    wb(a)->busy = true;
    EXPECT_TRUE(a->CanGoBack);
    EXPECT_TRUE(a->CanGoForward);
    EXPECT_EQ(host.secureState, -2);  // background pages keep their state to themselves

    host.clearRecords();
    const int focusBefore = wb(a)->focusCount;
    // Activation shows everything a stored, namely caption, address, status, progress, lock state,
    // history menus and icon, restarts the find and the activation timer once, and focuses the
    // control.
    host.activatePage(a);
    EXPECT_EQ(host.lastActivatedPage(), a);
    EXPECT_EQ(host.caption, "Page A - Pelto Browser");
    EXPECT_EQ(host.address, "http://a.example.org/");
    EXPECT_EQ(host.statusText, "  Loading A");
    EXPECT_EQ(host.progressPosition, 40);
    EXPECT_EQ(host.progressMaximum, 100);
    EXPECT_EQ(host.secureState, 6);
    EXPECT_EQ(host.backMenu, (QStringList {"Back 1", "Back 2"}));
    EXPECT_EQ(host.forwardMenu, (QStringList {"Forward 1"}));
    EXPECT_EQ(host.siteIcon.deviceIndependentSize(), QSizeF(16, 16));
    EXPECT_EQ(host.findRestarts, 1);
    EXPECT_EQ(host.activationTimerRestarts, 1);
    EXPECT_EQ(wb(a)->focusCount, focusBefore + 1);
    EXPECT_EQ(a->TabButton.picture, 4);  // still loading: the animation stays

    // The area deactivating and reactivating the same page changes nothing.
    host.clearRecords();
    host.area().setActiveSubWindow(nullptr);
    host.area().setActiveSubWindow(a);
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(' ').toStdString();

    // While the user edits the address box, an activation leaves its text alone; an idle page
    // shows the plain picture.
    host.addressEditingValue = true;
    wb(b)->busy = false;
    // An old picture on an idle page, to see activation replace it with 9.
    b->TabButton.picture = 3;
    host.activatePage(b);
    // The caption is still shown; only the address box keeps its text.
    EXPECT_FALSE(host.calls.contains("showAddress"));
    EXPECT_EQ(host.caption, "about:blank - Pelto Browser");
    EXPECT_EQ(b->TabButton.picture, 9);

    // Nothing is shown while the program exits.
    host.clearRecords();
    // With the exit flag set, activation makes no host call at all.
    host.exitingValue = true;
    host.activatePage(a);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(PageTest, ClosingPageIgnoresDisplayEvents)
{
    // The two ways a page counts as closing: its own flag, or the host closing in bulk.
    const std::function<void(FakePageHost&, TfrmPage*)> marks[] = {
        [](FakePageHost&, TfrmPage* page) { page->IsClosing = true; },
        [](FakePageHost& h, TfrmPage*) { h.closingInBulkValue = true; },
    };
    for (const auto& mark : marks) {
        // A local host per case, so that the bulk flag set by the second case does not reach the
        // fixture's host.
        FakePageHost local;
        TfrmPage* page = local.createPage();
        FakeWebControl* control = wb(page);
        // Document and history are set so that a handled command-state event would fill the page's
        // back titles.
        control->hasDocumentValue = true;
        control->back = QStringList {"Earlier"};
        mark(local, page);
        EXPECT_TRUE(ui::PageIsClosing(page));
        local.clearRecords();

        // None of these may change the page or reach the host.
        emit control->TitleChange("Late title");
        emit control->StatusTextChange("Late status");
        emit control->ProgressChange(5, 10);
        emit control->CommandStateChange(2, true);
        emit control->DocumentComplete(true);

        EXPECT_EQ(page->windowTitle(), "about:blank");
        EXPECT_EQ(page->TabButton.caption, "about:blank");
        EXPECT_TRUE(page->StatusText.isEmpty());
        EXPECT_EQ(page->TabButton.picture, 9);
        EXPECT_EQ(page->ProgressPercent, 0);
        EXPECT_FALSE(page->CanGoBack);
        EXPECT_TRUE(page->BackTitles.isEmpty());
        EXPECT_TRUE(local.calls.isEmpty()) << local.calls.join(' ').toStdString();
        EXPECT_TRUE(local.tabChanges.isEmpty());
    }
    // A null page does not count as closing.
    EXPECT_FALSE(ui::PageIsClosing(nullptr));
}

enum class Request { Width, Height, Left, Top };

// Sends a script's request for one size or edge as the matching control signal.
void sendPlacement(FakeWebControl* control, Request request, int value)
{
    switch (request) {
    case Request::Width: emit control->WindowSetWidth(value); break;
    case Request::Height: emit control->WindowSetHeight(value); break;
    case Request::Left: emit control->WindowSetLeft(value); break;
    case Request::Top: emit control->WindowSetTop(value); break;
    }
}

// Sizes are read from the client area, positions from the page's frame.
int placementValue(const TfrmPage* page, Request request)
{
    switch (request) {
    case Request::Width: return page->clientWidth();
    case Request::Height: return page->clientHeight();
    case Request::Left: return page->x();
    case Request::Top: return page->y();
    }
    // Reached only with a value outside the enum.
    return 0;
}

TEST_F(PageTest, ScriptPlacesANormalPageWithinLimits)
{
    // The left limit depends on the main window's client width, here 1000.
    host.mainClientWidthValue = 1000;
    const int areaHeight = host.pageAreaSize().height();
    struct Case {
        Request request;
        int value;
        bool applied;
    };
    // Width and height must exceed 150, and left and top must be at least 1. Left 899 leaves 101
    // of the 1000 pixels and passes, while 900 leaves 100 and fails. Top areaHeight - 31 passes
    // and areaHeight - 30 fails. A negative width is refused.
    const Case cases[] = {
        {Request::Width, 150, false},
        {Request::Width, 151, true},
        {Request::Width, -400, false},
        {Request::Height, 150, false},
        {Request::Height, 151, true},
        {Request::Left, 0, false},
        {Request::Left, 1, true},
        {Request::Left, 899, true},
        {Request::Left, 900, false},       // less than 100 pixels of the main window left
        {Request::Top, 0, false},
        {Request::Top, 1, true},
        {Request::Top, areaHeight - 31, true},
        {Request::Top, areaHeight - 30, false},  // less than 30 pixels of the page area below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.request) << " " << c.value);
        // A fresh page per case, so that an applied request never shifts where the next case
        // starts.
        TfrmPage* page = host.createPage(QRect(20, 30, 400, 300));
        const QRect before = page->geometry();
        sendPlacement(wb(page), c.request, c.value);
        if (c.applied)
            EXPECT_EQ(placementValue(page, c.request), c.value);
        else
            EXPECT_EQ(page->geometry(), before);
        // A page not waiting as a new window is placed at once and never marked as script-placed.
        EXPECT_FALSE(page->ScriptPlaced);
        delete page;
    }
}

TEST_F(PageTest, ScriptResizingAMaximisedPageLeavesTheMaximisedStateFirst)
{
    TfrmPage* page = host.createPage(QRect(20, 30, 400, 300));
    // Taken before maximising, to compare with the height after the script's resize.
    const int normalClientHeight = page->clientHeight();
    page->MaximizePage();

    sendPlacement(wb(page), Request::Width, 150);  // refused: stays maximised
    EXPECT_TRUE(page->IsMaximized);

    // An accepted width first brings back the normal frame and the saved position 20,30, then sets
    // the client width; the height stays the normal one.
    sendPlacement(wb(page), Request::Width, 500);
    EXPECT_FALSE(page->IsMaximized);
    EXPECT_FALSE(page->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(page->pos(), QPoint(20, 30));
    EXPECT_EQ(page->clientWidth(), 500);
    EXPECT_EQ(page->clientHeight(), normalClientHeight);

    // Resizable true leaves a normal page and a maximised page as they are; false takes a
    // maximised page back to its normal placement.
    emit wb(page)->WindowSetResizable(true);
    page->MaximizePage();
    emit wb(page)->WindowSetResizable(true);
    EXPECT_TRUE(page->IsMaximized);
    emit wb(page)->WindowSetResizable(false);
    EXPECT_FALSE(page->IsMaximized);
    EXPECT_EQ(page->pos(), QPoint(20, 30));
}

TEST_F(PageTest, NewWindowBehindIsPlacedAtItsFirstNavigation)
{
    // OpenMax is on, yet a script-placed popup ends up normal.
    host.settingsValue.OpenMax = true;
    TfrmPage* current = host.createPage();
    // What the page manager does for a new-window page that opens behind.
    TfrmPage* popup = host.createPage(QRect(50, 60, 400, 300));
    popup->NewWindowPending = true;
    popup->OpenBehind = true;
    // Far off the left edge, out of view until it is placed.
    popup->move(-200000, popup->y());
    host.activatePage(current);
    ASSERT_EQ(host.pages().first(), current);

    // While the new window is pending and behind, each request is only saved, and the page is
    // marked as script-placed.
    sendPlacement(wb(popup), Request::Width, 500);
    sendPlacement(wb(popup), Request::Height, 250);
    sendPlacement(wb(popup), Request::Left, 70);
    sendPlacement(wb(popup), Request::Top, 80);
    EXPECT_TRUE(popup->ScriptPlaced);
    EXPECT_EQ(popup->SavedClientWidth, 500);
    EXPECT_EQ(popup->SavedClientHeight, 250);
    EXPECT_EQ(popup->SavedLeft, 70);
    EXPECT_EQ(popup->SavedTop, 80);
    EXPECT_EQ(popup->x(), -200000);  // only saved so far

    // The first top-level navigation applies the saved placement, clears both pending flags,
    // leaves the current page in front and writes no OpenMax setting.
    emit wb(popup)->BeforeNavigate2(true, QUrl("http://a.example.org/"));
    EXPECT_EQ(popup->pos(), QPoint(70, 80));
    EXPECT_EQ(popup->clientWidth(), 500);
    EXPECT_EQ(popup->clientHeight(), 250);
    EXPECT_FALSE(popup->NewWindowPending);
    EXPECT_FALSE(popup->OpenBehind);
    EXPECT_FALSE(popup->IsMaximized);  // placed by its script, so not maximised
    EXPECT_EQ(host.pages().first(), current);
    EXPECT_TRUE(host.openMaxWrites.isEmpty());

    // A later navigation does not place it again.
    popup->move(10, 10);
    emit wb(popup)->BeforeNavigate2(true, QUrl("http://a.example.org/2"));
    EXPECT_EQ(popup->pos(), QPoint(10, 10));
}

TEST_F(PageTest, NewWindowWithoutScriptIsMaximisedWhenOpenMaxIsOn)
{
    host.settingsValue.OpenMax = true;
    host.settingsValue.StopAutoPopup = true;
    host.createPage();
    TfrmPage* popup = host.createPage(QRect(50, 60, 400, 300));
    popup->NewWindowPending = true;
    // Hidden, to check that the first navigation shows it.
    popup->hide();

    // With no script placement and OpenMax on, the page is shown maximised and OpenMax is written
    // once.
    emit wb(popup)->BeforeNavigate2(true, QUrl("about:blank"));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->IsMaximized);
    EXPECT_EQ(host.userClickWindows, 1);  // a blank window may open its own popup
    EXPECT_EQ(host.openMaxWrites, QList<bool> {true});

    // A script that placed a maximised new page takes it out of the maximised state.
    TfrmPage* placed = host.createPage(QRect(50, 60, 400, 300));
    // Maximised before the script's request: the request alone keeps it maximised, and the
    // navigation then restores it.
    placed->MaximizePage();
    placed->NewWindowPending = true;
    sendPlacement(wb(placed), Request::Left, 40);
    EXPECT_TRUE(placed->IsMaximized);
    emit wb(placed)->BeforeNavigate2(true, QUrl("http://a.example.org/"));
    EXPECT_FALSE(placed->IsMaximized);
}

TEST_F(PageTest, MaximizeAndRestoreUseThePagesOwnState)
{
    TfrmPage* other = host.createPage();
    TfrmPage* page = host.createPage(QRect(20, 30, 400, 300));
    const QRect normal = page->geometry();
    const QSize client(page->clientWidth(), page->clientHeight());

    // The page's own maximise makes it frameless and fills the page area without Qt's maximised
    // state; it saves the normal placement and writes OpenMax on.
    page->MaximizePage();
    EXPECT_EQ(page->geometry(), QRect(QPoint(0, 0), host.pageAreaSize()));
    EXPECT_TRUE(page->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(page->clientWidth(), host.pageAreaSize().width());
    EXPECT_FALSE(page->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(page->IsMaximized);
    EXPECT_EQ(host.openMaxWrites, QList<bool> {true});
    EXPECT_EQ(QPoint(page->SavedLeft, page->SavedTop), normal.topLeft());
    EXPECT_EQ(QSize(page->SavedClientWidth, page->SavedClientHeight), client);

    page->MaximizePage();  // again: the saved placement stays the normal one
    page->RestorePage();
    EXPECT_EQ(page->geometry(), normal);
    EXPECT_FALSE(page->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(page->IsMaximized);
    EXPECT_EQ(host.openMaxWrites, (QList<bool> {true, true}));  // RestorePage itself writes nothing

    // The title bar's maximise becomes the page's own, and brings the page to the front.
    host.activatePage(other);
    // Qt's maximise is turned into the page's own, and the page moves to the front of the host's
    // list.
    page->showMaximized();
    EXPECT_FALSE(page->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(page->IsMaximized);
    EXPECT_EQ(page->geometry(), QRect(QPoint(0, 0), host.pageAreaSize()));
    EXPECT_EQ(host.pages().first(), page);
    EXPECT_EQ(host.openMaxWrites.last(), true);

    // The restore command switches OpenMax off, so that later pages open normal.
    page->SysCommandRestore();
    EXPECT_EQ(host.openMaxWrites.last(), false);
    EXPECT_FALSE(host.settingsValue.OpenMax);
    EXPECT_EQ(page->geometry(), normal);

    // A minimised page comes back to normal before it is maximised; restoring it from the
    // minimised state is the restore command.
    page->showMinimized();
    page->MaximizePage();
    EXPECT_FALSE(page->isMinimized());
    EXPECT_EQ(page->geometry(), QRect(QPoint(0, 0), host.pageAreaSize()));
    page->showMinimized();
    host.openMaxWrites.clear();
    // showNormal from the minimised state counts as the restore command: it writes OpenMax off,
    // goes back to the normal geometry and shows the panel again.
    page->showNormal();
    EXPECT_EQ(host.openMaxWrites, QList<bool> {false});
    EXPECT_FALSE(page->IsMaximized);
    EXPECT_EQ(page->geometry(), normal);
    EXPECT_TRUE(page->pnlWB()->isVisible());
}

TEST_F(PageTest, ClosingTheActivePageClearsTheDisplayInOrder)
{
    TfrmPage* first = host.createPage();
    TfrmPage* page = host.createPage();
    emit wb(first)->TitleChange("First");
    // With a document loaded, closing must stop the control.
    wb(page)->hasDocumentValue = true;
    host.clearRecords();

    // Turns null once the page is deleted.
    QPointer<TfrmPage> closing(page);
    // Kept only to compare with the host's record after deletion; never dereferenced.
    TfrmPage* const address = page;
    // Closing marks the page, stops its control once and reports it to the host, while deletion
    // waits.
    EXPECT_TRUE(page->close());
    EXPECT_TRUE(page->IsClosing);
    EXPECT_EQ(wb(page)->stopCount, 1);
    EXPECT_EQ(host.closingPages, QList<QPointer<TfrmPage>> {page});

    // These three calls come first and in this order; more may follow.
    const QStringList expected {"showSiteIcon", "pageClosing", "clearPageDisplay"};
    ASSERT_GE(host.calls.size(), expected.size());
    EXPECT_EQ(host.calls.mid(0, expected.size()), expected);
    EXPECT_EQ(host.clearPageDisplayCount, 1);
    EXPECT_EQ(host.focusAddressBoxCount, 0);    // not the last page
    // The next page is activated after the display was cleared.
    EXPECT_EQ(host.caption, "First - Pelto Browser");

    // Deletion waits for the deferred-delete events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(host.destroyedPages, QList<TfrmPage*> {address});
    EXPECT_EQ(host.pages(), QList<TfrmPage*> {first});

    // The last page: the address box gets the focus. A bulk close it is part of goes on: its
    // scope ends it.
    host.clearRecords();
    {
        const ui::BulkCloseScope bulk = host.closeInBulk();
        first->close();
        // Still in bulk after the last page closed.
        EXPECT_TRUE(host.closingInBulk());
    }
    EXPECT_FALSE(host.closingInBulk());
    EXPECT_EQ(host.focusAddressBoxCount, 1);
    EXPECT_EQ(host.clearPageDisplayCount, 1);
}

TEST_F(PageTest, ClosingABackgroundPageLeavesTheDisplay)
{
    TfrmPage* behind = host.createPage();
    host.createPage();
    host.clearRecords();

    // The document closing its own window closes the page.
    emit wb(behind)->WindowClosing();
    // The background page closes without clearing the display or showing a site icon.
    EXPECT_TRUE(behind->IsClosing);
    EXPECT_EQ(host.closingPages.size(), 1);
    EXPECT_EQ(host.clearPageDisplayCount, 0);
    EXPECT_FALSE(host.calls.contains("showSiteIcon"));
    EXPECT_EQ(wb(behind)->stopCount, 0);  // no document to stop
}

TEST_F(PageTest, ControlRequestsReachTheHost)
{
    TfrmPage* page = host.createPage();
    FakeWebControl* control = wb(page);

    // New windows: the host's answer goes back to the control.
    FakeWebControl target;
    // The fake host refuses by default, and the request is still marked answered.
    ui::NewWindowRequest refused(ui::NewWindowKind::Window, QUrl("http://pop.example.org/"), false);
    emit control->NewWindow2(&refused);
    EXPECT_TRUE(refused.answered());
    EXPECT_EQ(refused.target(), nullptr);
    // From here the host hands back target for requests from this page.
    host.newWindowAnswer = [&](TfrmPage* opener, ui::NewWindowRequest&) -> ui::WebControl* {
        return opener == page ? &target : nullptr;
    };
    ui::NewWindowRequest allowed(ui::NewWindowKind::ForegroundTab, QUrl("http://pop.example.org/2"), true);
    emit control->NewWindow2(&allowed);
    EXPECT_EQ(allowed.target(), &target);
    EXPECT_EQ(host.newWindowRequests.size(), 2);

    emit control->contextMenuShown();
    EXPECT_EQ(host.contextMenus, 1);

    // Auto refresh reloads only a page that has an address.
    const auto tick = [&] {
        page->tmrRefresh()->setSingleShot(true);
        page->tmrRefresh()->start(0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->tmrRefresh()->isActive(); }, 1000));
    };
    // tick fires the refresh timer once with no delay and waits up to a second for it to finish.
    tick();
    // The control has no address yet, so nothing is reloaded.
    EXPECT_EQ(control->refreshCount, 0);
    control->url = "http://a.example.org/";
    tick();
    EXPECT_EQ(control->refreshCount, 1);

    // A download empties the highlighted keywords; the layout nudge stops after nine.
    page->HighlightWords = QStringList {"word"};
    emit control->DownloadBegin();
    EXPECT_TRUE(page->HighlightWords.isEmpty());
    for (int i = 0; i < 12; ++i)
        emit control->DownloadComplete();
    EXPECT_EQ(page->NudgeCount, 9);

    // The navigation: the address as given is shown, the control gets it unquoted; the
    // completed top-level navigation is reported, a frame's is not.
    ui::NavigatePage(page, "  \"http://a.example.org/x y\"");
    EXPECT_EQ(page->PageAddress, "  \"http://a.example.org/x y\"");
    EXPECT_EQ(host.address, "  \"http://a.example.org/x y\"");
    EXPECT_EQ(control->navigations.last(), "http://a.example.org/x y");
    // An empty address sends nothing: the count stays 1.
    ui::NavigatePage(page, "");
    EXPECT_EQ(control->navigations.size(), 1);
    // false marks a frame's completion, which the host does not get.
    emit control->NavigateComplete2(false, QUrl("http://frame.example.org/"));
    EXPECT_TRUE(host.navigatedPages.isEmpty());
    // (A host without a dot has no icon to fetch, so the test stays off the network.)
    emit control->NavigateComplete2(true, QUrl("http://localhost/done"));
    EXPECT_EQ(page->PageAddress, "http://localhost/done");
    EXPECT_EQ(host.navigatedPages.size(), 1);
}

TEST_F(PageTest, SiteIconIsFetchedOncePerHost)
{
    // Two servers give two hosts, one serving a red ICO and one a blue PNG.
    HttpTestServer server;
    HttpTestServer other;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(other.start());
    server.route("/favicon.ico", iconResponse(iconBytes(Qt::red, "ico")));
    other.route("/favicon.ico", iconResponse(iconBytes(Qt::blue, "png"), "image/png"));

    TfrmPage* page = host.createPage();
    navigate(page, server.url("/a.html"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->TabButton.hasSiteIcon; }, 5000));
    EXPECT_EQ(centreColour(page->TabButton.siteIcon), QColor(Qt::red));
    EXPECT_EQ(host.siteIcon.toImage().pixelColor(8, 8), QColor(Qt::red));
    // The page's own icon is 18×18, unlike the 16×16 tab picture.
    EXPECT_EQ(page->SiteIcon.deviceIndependentSize(), QSizeF(18, 18));
    EXPECT_EQ(centreColour(page->windowIcon()), QColor(Qt::red));  // the page's title bar

    // The fetch starts as the navigation completes, or not at all.
    navigate(page, server.url("/b.html"));
    // The same host again: no second request and no fetch running.
    EXPECT_FALSE(page->auHTTPGet().isRunning());
    EXPECT_EQ(server.requestCount("/favicon.ico"), 1);
    EXPECT_TRUE(page->TabButton.hasSiteIcon);

    // Another host: the plain picture until its own icon arrives.
    emit wb(page)->BeforeNavigate2(true, other.url("/c.html"));
    // The plain picture returns as soon as navigation to another host begins.
    EXPECT_TRUE(showsPlainPicture(page));
    emit wb(page)->NavigateComplete2(true, other.url("/c.html"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->TabButton.hasSiteIcon; }, 5000));
    EXPECT_EQ(centreColour(page->TabButton.siteIcon), QColor(Qt::blue));
    EXPECT_EQ(other.requestCount("/favicon.ico"), 1);

    // A page without a host shows the plain picture and fetches nothing.
    navigate(page, QUrl("about:blank"));
    EXPECT_TRUE(showsPlainPicture(page));
    EXPECT_EQ(page->windowIcon().pixmap(18, 18).toImage(),
              host.pagePictures().picture(ui::PagePictures::kPlainPage).toImage());
    // No fetch for about:blank: the fetcher keeps the last address it asked for, and the two
    // servers saw two icon requests in all.
    EXPECT_FALSE(page->auHTTPGet().isRunning());
    EXPECT_EQ(page->auHTTPGet().currentAddress(), other.url("/favicon.ico").toString());
    EXPECT_EQ(server.requestCount("/favicon.ico") + other.requestCount("/favicon.ico"), 2);
}

TEST_F(PageTest, UnusableIconLeavesThePlainPicture)
{
    // 5000×5000 pixels, far larger than an icon.
    QImage huge(5000, 5000, QImage::Format_Mono);
    huge.fill(0);
    struct Case {
        const char* name;
        HttpTestServer::Response response;
    };
    // Each answer must make the fetch fail and leave the plain picture: bad icon data, HTML, an
    // empty body, a 404 carrying a valid icon, an oversized picture and a 2 MiB body.
    const Case cases[] = {
        {"junk bytes", iconResponse(QByteArray("\x00\x00\x01\x00", 4) + "garbage that is no icon")},
        {"an HTML page", iconResponse("<html><body>Not here</body></html>", "text/html")},
        {"an empty answer", iconResponse(QByteArray())},
        {"a not-found status", HttpTestServer::Response {404, "image/x-icon", iconBytes(Qt::red), {}, 0}},
        {"a picture too large to be an icon", iconResponse(imageBytes(huge, "png"), "image/png")},
        {"an answer above the size limit", iconResponse(QByteArray(2 * 1024 * 1024, 'x'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server per case, so that routes do not carry over.
        HttpTestServer server;
        ASSERT_TRUE(server.start());
        server.route("/favicon.ico", c.response);
        TfrmPage* page = host.createPage();
        // Spying before the navigation, so that a quick failure is not missed.
        QSignalSpy failed(&page->auHTTPGet(), &ui::SiteIconFetcher::failed);
        navigate(page, server.url("/"));
        ASSERT_TRUE(failed.wait(5000));
        EXPECT_TRUE(showsPlainPicture(page));
        EXPECT_EQ(page->TabButton.picture, 9);
        delete page;
    }
}

TEST_F(PageTest, DeclaredIconStandsInWhenTheFetchFails)
{
    HttpTestServer missing;
    HttpTestServer present;
    ASSERT_TRUE(missing.start());
    ASSERT_TRUE(present.start());
    present.route("/favicon.ico", iconResponse(iconBytes(Qt::red)));

    // Declared while the fetch runs, and declared after it failed.
    for (const bool declaredFirst : {true, false}) {
        // The declared icon must show whether it arrives while the fetch runs or after the fetch
        // failed.
        SCOPED_TRACE(declaredFirst ? "declared first" : "declared later");
        TfrmPage* page = host.createPage();
        QSignalSpy failed(&page->auHTTPGet(), &ui::SiteIconFetcher::failed);
        emit wb(page)->BeforeNavigate2(true, missing.url("/a.html"));
        if (declaredFirst)
            emit wb(page)->documentIconChanged(solidIcon(Qt::green));
        emit wb(page)->NavigateComplete2(true, missing.url("/a.html"));
        ASSERT_TRUE(failed.wait(5000));
        // Sent after the failure in both orders, this null icon must not hide the declared one.
        emit wb(page)->documentIconChanged(QIcon());  // a null icon changes nothing
        if (!declaredFirst)
            emit wb(page)->documentIconChanged(solidIcon(Qt::green));
        EXPECT_TRUE(page->TabButton.hasSiteIcon);
        EXPECT_EQ(centreColour(page->TabButton.siteIcon), QColor(Qt::green));
        EXPECT_EQ(host.siteIcon.toImage().pixelColor(8, 8), QColor(Qt::green));
        delete page;
    }

    // The site's own icon wins over the declared one.
    TfrmPage* page = host.createPage();
    // The fetched icon replaces a declared one and is not replaced by a later declaration.
    emit wb(page)->BeforeNavigate2(true, present.url("/a.html"));
    emit wb(page)->documentIconChanged(solidIcon(Qt::green));
    emit wb(page)->NavigateComplete2(true, present.url("/a.html"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->TabButton.hasSiteIcon; }, 5000));
    emit wb(page)->documentIconChanged(solidIcon(Qt::green));
    EXPECT_EQ(centreColour(page->TabButton.siteIcon), QColor(Qt::red));
}

TEST(SiteIconFetcher, AsksPlainlyAndFollowsRedirects)
{
    HttpTestServer server;
    ASSERT_TRUE(server.start());
    // A 301 pointing at a 64-pixel PNG.
    server.route("/favicon.ico", HttpTestServer::Response {301, "text/html", "moved", {{"Location", "/icons/real.png"}}, 0});
    server.route("/icons/real.png", iconResponse(iconBytes(Qt::red, "png", 64), "image/png"));

    ui::SiteIconFetcher fetcher;
    QSignalSpy ready(&fetcher, &ui::SiteIconFetcher::iconReady);
    fetcher.request(server.url("/favicon.ico"));
    EXPECT_EQ(fetcher.currentAddress(), server.url("/favicon.ico").toString());
    ASSERT_TRUE(ready.wait(5000));
    const QIcon icon = ready.first().first().value<QIcon>();
    // Decoded and offered at 16×16.
    EXPECT_EQ(icon.availableSizes().first(), QSize(16, 16));
    EXPECT_EQ(centreColour(icon), QColor(Qt::red));

    const QList<HttpTestServer::Request> requests = server.requests();
    // Qt now and then sends a redirected request twice; what matters is that the redirect
    // was followed and that every request asks the same way.
    EXPECT_GE(server.requestCount("/icons/real.png"), 1);
    // Every request, redirected or not, is a GET with the same user-agent and referer and no
    // cookie.
    for (const HttpTestServer::Request& request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.headers.value("user-agent"), "Pelto Browser (https://peltobrowser.org/)");
        EXPECT_EQ(request.headers.value("referer"), "https://peltobrowser.org/");
        EXPECT_FALSE(request.headers.contains("cookie"));
    }
}

TEST(SiteIconFetcher, GivesUpOnASilentServerAndOnAbort)
{
    HttpTestServer server;
    ASSERT_TRUE(server.start());
    // The answer is held back far beyond the 200 ms timeout set below.
    server.route("/favicon.ico", HttpTestServer::Response {200, "image/x-icon", iconBytes(Qt::red), {}, 60000});

    ui::SiteIconFetcher fetcher;
    fetcher.setTransferTimeout(200);
    QSignalSpy failed(&fetcher, &ui::SiteIconFetcher::failed);
    QSignalSpy ready(&fetcher, &ui::SiteIconFetcher::iconReady);
    fetcher.request(server.url("/favicon.ico"));
    ASSERT_TRUE(failed.wait(5000));
    // A timed-out request sends failed and leaves the fetcher idle.
    EXPECT_FALSE(fetcher.isRunning());

    // An aborted request, and one replaced by the next, say nothing.
    failed.clear();
    fetcher.request(server.url("/favicon.ico"));
    fetcher.abort();
    // Replacing a running request drops it without a signal; the no-host request then replaces
    // this one.
    fetcher.request(server.url("/favicon.ico"));
    fetcher.request(QUrl("http:///no-host"));  // fails at once, after the caller's turn
    EXPECT_EQ(failed.size(), 0);
    // Only the no-host request fails here; the aborted and replaced ones stay silent.
    ASSERT_TRUE(failed.wait(1000));
    // A later request that gives up the same way: the ones before it would have spoken by then.
    fetcher.request(server.url("/favicon.ico"));
    // This one times out like the first, and by then the earlier requests would have failed too,
    // so a count of 2 shows they did not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fetcher.isRunning(); }, 5000));
    EXPECT_EQ(failed.size(), 2);
    // No icon arrives from any of them.
    EXPECT_EQ(ready.size(), 0);
}

TEST(SiteIconFetcher, ReadsIconFormatsAndRefusesJunk)
{
    // Twice as wide as high.
    QImage wide(32, 16, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    const QIcon fromIco = ui::SiteIconFetcher::iconFromData(iconBytes(Qt::red, "ico", 32));
    ASSERT_FALSE(fromIco.isNull());
    EXPECT_EQ(centreColour(fromIco), QColor(Qt::red));
    const QIcon fromWide = ui::SiteIconFetcher::iconFromData(imageBytes(wide, "png"));
    ASSERT_FALSE(fromWide.isNull());
    // Proportions kept: the picture is centred with room above and below.
    const QImage square = fromWide.pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(square.pixelColor(8, 8), QColor(Qt::blue));
    // Row 0 is transparent padding above the centred picture.
    EXPECT_EQ(square.pixelColor(8, 0).alpha(), 0);

    // Empty data, 4096 bytes of 0xff and an ICO cut to 30 bytes all give a null icon.
    EXPECT_TRUE(ui::SiteIconFetcher::iconFromData({}).isNull());
    EXPECT_TRUE(ui::SiteIconFetcher::iconFromData(QByteArray(4096, '\xff')).isNull());
    QByteArray truncated = iconBytes(Qt::red, "ico", 32);
    truncated.truncate(30);
    EXPECT_TRUE(ui::SiteIconFetcher::iconFromData(truncated).isNull());
}

}  // namespace

/*
 * Checks a real page manager over a shown QMdiArea whose pages run on fake web controls. The tests
 * cover which display signals the manager sends for the active page and when, how bulk-close
 * scopes nest, and what counts as inside the active page. The fixture passes the area, settings,
 * control factory and pictures to the manager as services, and each test reads the manager's state
 * and its QSignalSpy records. Closing finishes through posted events, so tests call settle() after
 * a close before they check counts or the active page.
 */
#include "support/fake_web_control.h"
#include "ui/base/applied_settings.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/pages/page_pictures.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pelto;
using ui::PageManager;
using ui::TfrmPage;

namespace {

// A real page manager over a page area, pages on fake controls.
class PageManagerTest : public ::testing::Test {
protected:
    // OpenMax off and popups in front are set before the manager exists; the area is sized and
    // shown so that pages open inside a visible area.
    PageManagerTest()
    {
        m_settings.setOpenMax(false);
        m_settings.setPopupForeground(true);
        m_area.resize(800, 600);
        m_area.show();
        PageManager::Services services;
        services.area = &m_area;
        services.settings = &m_settings;
        services.factory = &m_controls;
        services.pictures = &m_pictures;
        m_pages = std::make_unique<PageManager>(services);
    }

    // Members die in reverse order after this body, so without it m_pages would be destroyed
    // before m_area deletes its pages.
    ~PageManagerTest() override
    {
        // The pages report their end to the manager: they go first.
        qDeleteAll(m_area.subWindowList());
    }

    // Null when the page's control is not a fake one.
    static test::FakeWebControl* wb(const TfrmPage* page) { return qobject_cast<test::FakeWebControl*>(page->WB()); }

    // Deletions posted by deleteLater are sent explicitly, since processEvents called outside an
    // event loop leaves them queued.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ui::AppliedSettings m_settings;
    QMdiArea m_area;
    test::FakeWebControlFactory m_controls;
    ui::PagePictures m_pictures;
    // Declared last, so it is destroyed before the area, controls and pictures it was given.
    std::unique_ptr<PageManager> m_pages;
};

TEST_F(PageManagerTest, ActivePageDisplayComesOutAsSignals)
{
    // The page created last ends up active, which the assert below relies on.
    TfrmPage* a = m_pages->CreatePage(false, true);
    TfrmPage* b = m_pages->CreatePage(false, true);
    ASSERT_EQ(m_pages->activePage(), b);
    EXPECT_EQ(m_pages->activeControl(), b->WB());
    wb(a)->hasDocumentValue = true;
    wb(a)->back = QStringList {"Back 1"};

    QSignalSpy caption(m_pages.get(), &PageManager::captionChanged);
    QSignalSpy address(m_pages.get(), &PageManager::addressChanged);
    QSignalSpy status(m_pages.get(), &PageManager::statusTextChanged);
    QSignalSpy progress(m_pages.get(), &PageManager::progressChanged);
    QSignalSpy secure(m_pages.get(), &PageManager::secureStateChanged);
    QSignalSpy icon(m_pages.get(), &PageManager::siteIconChanged);
    QSignalSpy back(m_pages.get(), &PageManager::backListChanged);
    QSignalSpy forward(m_pages.get(), &PageManager::forwardListChanged);
    // Kept in one list so that each check below covers all eight signals, with the signal's name
    // labelling a failure.
    const QList<QSignalSpy*> spies {&caption, &address, &status, &progress, &secure, &icon, &back, &forward};

    // A page behind keeps its display to itself.
    emit wb(a)->TitleChange("Page A");
    emit wb(a)->StatusTextChange("Loading A");
    emit wb(a)->CommandStateChange(2, true);
    emit wb(a)->SetSecureLockIcon(3);
    for (const QSignalSpy* spy : spies)
        EXPECT_EQ(spy->count(), 0) << spy->signal().toStdString();

    // Activated, it shows everything, and its own Back state.
    m_pages->activatePage(a);
    // Activation sends every display signal exactly once, even those whose value a never changed.
    for (const QSignalSpy* spy : spies)
        EXPECT_EQ(spy->count(), 1) << spy->signal().toStdString();
    EXPECT_EQ(caption.last().first().toString(), "Page A - Pelto Browser");
    EXPECT_EQ(address.last().first().toString(), "about:blank");
    EXPECT_EQ(status.last().first().toString(), "  Loading A");
    EXPECT_EQ(secure.last().first().toInt(), 3);
    // The back signal carries the titles and two flags; a's document and history come from the
    // fake's fields set above.
    EXPECT_EQ(back.last(), (QList<QVariant> {QStringList {"Back 1"}, true, true}));
    EXPECT_EQ(forward.last(), (QList<QVariant> {QStringList {}, true, false}));

    // The last page closing asks for the address box, then empties the display.
    QSignalSpy focus(m_pages.get(), &PageManager::addressBoxFocusRequested);
    QSignalSpy cleared(m_pages.get(), &PageManager::displayCleared);
    // b is behind a, so its close clears nothing.
    b->close();
    EXPECT_EQ(cleared.count(), 0);  // behind: nothing to clear
    // Lets b's deferred deletion run, so that a is then the only page left.
    settle();
    a->close();
    EXPECT_EQ(focus.count(), 1);
    EXPECT_EQ(cleared.count(), 1);
    settle();
    EXPECT_EQ(m_pages->activePage(), nullptr);
    EXPECT_EQ(m_pages->activeControl(), nullptr);
}

TEST_F(PageManagerTest, BulkCloseScopesNestAndOutliveTheLastPage)
{
    TfrmPage* page = m_pages->CreatePage(false, true);
    EXPECT_FALSE(m_pages->closingInBulk());
    {
        const ui::BulkCloseScope outer = m_pages->closeInBulk();
        {
            const ui::BulkCloseScope inner = m_pages->closeInBulk();
            // While any scope lives, every page counts as closing.
            EXPECT_TRUE(ui::PageIsClosing(page));
        }
        // The inner scope ending leaves the outer one in force.
        EXPECT_TRUE(m_pages->closingInBulk());
        // The last page closing does not end the bulk close it is part of.
        page->close();
        settle();
        EXPECT_EQ(m_pages->pageCount(), 0);
        EXPECT_TRUE(m_pages->closingInBulk());
    }
    // Only the outermost scope ending ends the bulk close.
    EXPECT_FALSE(m_pages->closingInBulk());
}

TEST_F(PageManagerTest, InsideActivePageMeansInsideItsView)
{
    TfrmPage* behind = m_pages->CreatePage(false, true);
    TfrmPage* front = m_pages->CreatePage(false, true);
    QWidget* view = front->WB()->widget();
    ASSERT_NE(view, nullptr);
    // Owned by the view, so it is deleted with the page.
    auto* child = new QWidget(view);
    EXPECT_TRUE(m_pages->insideActivePage(view));
    EXPECT_TRUE(m_pages->insideActivePage(child));
    EXPECT_FALSE(m_pages->insideActivePage(front));  // the page's frame is not its view
    EXPECT_FALSE(m_pages->insideActivePage(behind->WB()->widget()));
    // Null is inside no page.
    EXPECT_FALSE(m_pages->insideActivePage(nullptr));
}

}  // namespace

#include "ui/tabs/window_commands.h"

#include "core/app/general_settings.h"
#include "core/pages/window_arrangement.h"
#include "ui/base/action_registry.h"
#include "ui/base/page_list.h"
#include "ui/engine/web_control.h"
#include "ui/pages/page.h"
#include "ui/pages/site_icon_fetcher.h"
#include "ui/tabs/tab_menu.h"

#include <QCoreApplication>
#include <QMdiArea>

#include <algorithm>

namespace pelto::ui {

namespace {


// Lets the posted close requests run, including the deletion of the closed pages.
void runPendingWork()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

WindowCommands::WindowCommands(PageList& pages, QMdiArea& area, const core::GeneralSettings& settings,
                               TabMenu& tabMenu, Confirm confirm, QObject* parent)
    : QObject(parent)
    , m_pages(pages)
    , m_area(area)
    , m_settings(settings)
    , m_tabMenu(tabMenu)
    , m_confirm(std::move(confirm))
{
}

void WindowCommands::attach(ActionRegistry& actions)
{
    const std::pair<std::string_view, void (WindowCommands::*)()> commands[] = {
        {core::act::actClose, &WindowCommands::closeActive},
        {core::act::actPreviousPage, &WindowCommands::previousPage}, {core::act::actNextPage, &WindowCommands::nextPage},
        {core::act::actCloseAll, &WindowCommands::closeAll}, {core::act::actCloseExcept, &WindowCommands::closeAllExceptCurrent},
        {core::act::actStopAll, &WindowCommands::stopAll}, {core::act::actRefreshAll, &WindowCommands::refreshAll},
        {core::act::actCascade, &WindowCommands::cascade}, {core::act::actTileHorizontally, &WindowCommands::tileHorizontally},
        {core::act::actTileVertically, &WindowCommands::tileVertically}, {core::act::actArrangeIcons, &WindowCommands::arrangeIcons},
        {core::act::actMaximizeAll, &WindowCommands::maximizeAll}, {core::act::actRestoreAll, &WindowCommands::restoreAll},
        {core::act::actMinimizeAll, &WindowCommands::minimizeAll}, {core::act::actCCloseExcept, &WindowCommands::closeAllExceptThis},
        {core::act::actCloseChecked, &WindowCommands::closeChecked}, {core::act::actSysMinimize, &WindowCommands::sysMinimize},
        {core::act::actSysRestore, &WindowCommands::sysRestore}, {core::act::actSysClose, &WindowCommands::sysClose},
    };
    auto atLeastOne = [this] { return m_pages.pageCount() > 0; };
    auto moreThanOne = [this] { return m_pages.pageCount() > 1; };
    for (const auto& [name, command] : commands) {
        actions.onTriggered(name, [this, command = command] { (this->*command)(); });
        const std::string_view given(name);
        const bool needsTwo = given == core::act::actPreviousPage || given == core::act::actNextPage || given == core::act::actCloseExcept;
        actions.setEnabledRule(name, needsTwo ? std::function<bool()>(moreThanOne) : std::function<bool()>(atLeastOne));
    }
    actions.setEnabledRule(core::act::actCCloseExcept, [this] { return m_tabMenu.page() && m_pages.pageCount() > 1; });
    for (const std::string_view name : {core::act::actSysMinimize, core::act::actSysRestore, core::act::actSysClose})
        actions.setEnabledRule(name, [this] { return sysCommandsEnabled(); });
}

void WindowCommands::closeActive()
{
    if (TfrmPage* page = m_pages.activePage())
        page->close();
}

void WindowCommands::stepPage(bool forward)
{
    const QList<TfrmPage*> pages = m_pages.pages();
    if (pages.isEmpty())
        return;
    const int count = int(pages.size());
    const int current = pages.first()->TabButton.slot;
    const int target = forward ? core::NextTabSlot(current, count) : core::PreviousTabSlot(current, count);
    for (TfrmPage* page : pages) {
        if (page->TabButton.slot == target) {
            m_pages.activatePage(page);
            return;
        }
    }
}

void WindowCommands::previousPage() { stepPage(false); }
void WindowCommands::nextPage() { stepPage(true); }

void WindowCommands::closeAll()
{
    if (m_pages.pageCount() == 0)
        return;
    if (m_settings.ConfirmCloseAll && !m_confirm(core::Msg::scfmCloseAll))
        return;
    m_tabMenu.setPage(nullptr);
    QCoreApplication::processEvents();
    closeInBulk([this] {
        const QList<TfrmPage*> pages = m_pages.pages();
        for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
            (*it)->IsClosing = true;
            (*it)->close();
        }
    });
    m_pages.clearPageDisplay();
}

void WindowCommands::closeAllExceptCurrent()
{
    if (m_pages.pageCount() < 2)
        return;
    if (m_settings.ConfirmCloseExcept && !m_confirm(core::Msg::scfmCloseAllExcept))
        return;
    QCoreApplication::processEvents();
    closeInBulk([this] {
        const QList<TfrmPage*> pages = m_pages.pages();
        for (int i = int(pages.size()) - 1; i >= 1; --i) {
            pages[i]->IsClosing = true;
            pages[i]->close();
        }
    });
}

void WindowCommands::closeAllExceptThis()
{
    TfrmPage* keep = m_tabMenu.page();
    if (!keep || m_pages.pageCount() < 2)
        return;
    if (m_settings.ConfirmCloseExcept && !m_confirm(core::Msg::scfmCloseAllExceptS))
        return;
    QCoreApplication::processEvents();
    // The page may have closed while the question was shown.
    if (m_tabMenu.page() != keep)
        return;
    closeInBulk([this, keep] {
        const QList<TfrmPage*> pages = m_pages.pages();
        for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
            if (*it == keep)
                continue;
            (*it)->IsClosing = true;
            (*it)->close();
        }
    });
}

void WindowCommands::closeChecked()
{
    if (m_pages.pageCount() == 0 || !m_choosePages)
        return;
    if (const auto chosen = m_choosePages(m_pages.pages()))
        closePages(*chosen);
}

void WindowCommands::closePages(const QList<TfrmPage*>& pages)
{
    closeInBulk([&pages] {
        for (TfrmPage* page : pages) {
            if (page)
                page->closeLater();
        }
    });
    if (m_pages.pageCount() == 0)
        m_pages.clearPageDisplay();
}

void WindowCommands::closeInBulk(const std::function<void()>& closePages)
{
    {
        const BulkCloseScope bulk = m_pages.closeInBulk();
        closePages();
        // The closes and the deletions they lead to run inside the bulk close.
        runPendingWork();
    }
    emit bulkCloseFinished();
}

TfrmPage* WindowCommands::maximizedPage() const
{
    for (TfrmPage* page : m_pages.pages()) {
        if (page->IsMaximized)
            return page;
    }
    return nullptr;
}

bool WindowCommands::sysCommandsEnabled() const
{
    const QList<TfrmPage*> pages = m_pages.pages();
    return std::any_of(pages.begin(), pages.end(), [](const TfrmPage* page) {
        return !PageIsClosing(page) && page->IsMaximized && !page->isMinimized();
    });
}

void WindowCommands::sysMinimize()
{
    QCoreApplication::processEvents();
    if (TfrmPage* page = maximizedPage())
        page->minimizeLater();
}

void WindowCommands::sysRestore()
{
    if (TfrmPage* page = maximizedPage())
        page->restoreLater();
}

void WindowCommands::sysClose()
{
    if (TfrmPage* page = maximizedPage())
        page->closeLater();
}

void WindowCommands::stopAll()
{
    const QList<TfrmPage*> pages = m_pages.pages();
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        (*it)->auHTTPGet().abort();
        (*it)->WB()->Stop();
    }
}

void WindowCommands::refreshAll()
{
    const QList<TfrmPage*> pages = m_pages.pages();
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        if (!(*it)->WB()->LocationURL().isEmpty())
            (*it)->WB()->Refresh();
    }
}

void WindowCommands::restoreMaximizedPages()
{
    for (TfrmPage* page : m_pages.pages()) {
        if (page->IsMaximized)
            page->RestorePage();
    }
}

QList<TfrmPage*> WindowCommands::arrangedPages() const
{
    QList<TfrmPage*> pages;
    for (TfrmPage* page : m_pages.pages()) {
        if (!page->isMinimized())
            pages.append(page);
    }
    return pages;
}

void WindowCommands::cascade()
{
    restoreMaximizedPages();
    const QList<TfrmPage*> pages = arrangedPages();
    if (pages.isEmpty())
        return;
    // One title bar further right and down per page, as the eye follows the stack.
    const int step = pages.first()->contentsMargins().top();
    const QSize area = m_area.viewport()->size();
    const auto bounds = core::CascadeBounds(int(pages.size()), area.width(), area.height(), step);
    // The least recently used page goes to the back, the current page to the front.
    for (int i = 0; i < int(bounds.size()); ++i) {
        TfrmPage* page = pages[int(pages.size()) - 1 - i];
        page->setGeometry(bounds[i].left, bounds[i].top, bounds[i].width, bounds[i].height);
        page->raise();
    }
}

void WindowCommands::tile(core::TileMode mode)
{
    restoreMaximizedPages();
    const QList<TfrmPage*> pages = arrangedPages();
    const QSize area = m_area.viewport()->size();
    const auto bounds = core::TileBounds(int(pages.size()), area.width(), area.height(), mode);
    for (int i = 0; i < int(bounds.size()); ++i)
        pages[i]->setGeometry(bounds[i].left, bounds[i].top, bounds[i].width, bounds[i].height);
}

void WindowCommands::tileHorizontally() { tile(core::TileMode::Horizontal); }
void WindowCommands::tileVertically() { tile(core::TileMode::Vertical); }

void WindowCommands::arrangeIcons()
{
    // Minimised pages line up along the bottom of the page area, in page order.
    const QSize area = m_area.viewport()->size();
    int left = 0;
    int bottom = area.height();
    for (TfrmPage* page : m_pages.pages()) {
        if (!page->isMinimized())
            continue;
        const QSize size = page->size();
        if (left > 0 && left + size.width() > area.width()) {
            left = 0;
            bottom -= size.height();
        }
        page->move(left, bottom - size.height());
        left += size.width();
    }
}

void WindowCommands::maximizeAll()
{
    const QList<TfrmPage*> pages = m_pages.pages();
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        (*it)->SysCommandMaximize();
    QCoreApplication::processEvents();
}

void WindowCommands::restoreAll()
{
    const QList<TfrmPage*> pages = m_pages.pages();
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        if ((*it)->isMinimized() || (*it)->IsMaximized)
            (*it)->SysCommandRestore();
    }
}

void WindowCommands::minimizeAll()
{
    const QList<TfrmPage*> pages = m_pages.pages();
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        if (!(*it)->isMinimized())
            (*it)->showMinimized();
    }
}

}  // namespace pelto::ui

#include "ui/content/auto_refresh.h"

#include "core/content/auto_refresh.h"
#include "ui/base/action_registry.h"
#include "ui/base/page_list.h"
#include "ui/pages/page.h"

#include <QTimer>

namespace pelto::ui {

AutoRefresh::AutoRefresh(PageList& pages, std::function<TfrmPage*()> tabMenuPage, QObject* parent)
    : QObject(parent)
    , m_pages(pages)
    , m_tabMenuPage(std::move(tabMenuPage))
{
}

void AutoRefresh::setInterval(TfrmPage* page, int milliseconds)
{
    QTimer* timer = page->tmrRefresh();
    if (milliseconds > 0)
        timer->start(milliseconds);  // starting again restarts the count
    else
        timer->stop();
}

int AutoRefresh::interval(const TfrmPage* page)
{
    const QTimer* timer = page->tmrRefresh();
    return timer->isActive() ? timer->interval() : 0;
}

void AutoRefresh::attach(ActionRegistry& actions)
{
    for (const core::RefreshInterval& choice : core::RefreshIntervals()) {
        const int ms = choice.milliseconds;
        actions.onTriggered(choice.current, [this, ms] {
            if (TfrmPage* page = m_pages.activePage())
                setInterval(page, ms);
        });
        actions.onTriggered(choice.all, [this, ms] {
            for (TfrmPage* page : m_pages.pages())
                setInterval(page, ms);
        });
        actions.onTriggered(choice.tabPage, [this, ms] {
            if (TfrmPage* page = m_tabMenuPage())
                setInterval(page, ms);
        });
        // The check marks follow the pages' timers, whichever command set them.
        QAction* current = actions.action(choice.current);
        actions.setEnabledRule(choice.current, [this, current, ms] {
            TfrmPage* page = m_pages.activePage();
            if (page && interval(page) == ms)
                current->setChecked(true);
            return page != nullptr;
        });
        QAction* tabPage = actions.action(choice.tabPage);
        actions.setEnabledRule(choice.tabPage, [this, tabPage, ms] {
            if (TfrmPage* page = m_tabMenuPage(); page && interval(page) == ms)
                tabPage->setChecked(true);
            return true;
        });
    }
}

}  // namespace pelto::ui

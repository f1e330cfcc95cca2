#pragma once

#include <QObject>

#include <functional>

namespace pelto::ui {

class ActionRegistry;
class PageList;
class TfrmPage;

// Auto refresh: the interval commands for the current page, for every open page and for the
// page of the tab menu. Each page reloads itself on its own timer (tmrRefresh); this sets the
// timers and shows the current page's and the tab menu page's choice. Nothing is stored.
class AutoRefresh : public QObject {
    Q_OBJECT
public:
    AutoRefresh(PageList& pages, std::function<TfrmPage*()> tabMenuPage, QObject* parent = nullptr);

    // Attaches the commands' handlers and their update rules.
    void attach(ActionRegistry& actions);

    // Sets the page's timer: a new count of the interval from now, or off for 0.
    static void setInterval(TfrmPage* page, int milliseconds);
    // The page's interval; 0 when it does not refresh itself.
    static int interval(const TfrmPage* page);

private:
    PageList& m_pages;
    std::function<TfrmPage*()> m_tabMenuPage;
};

}  // namespace pelto::ui

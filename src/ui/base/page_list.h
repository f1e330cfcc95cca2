#pragma once

#include <QList>

#include <string>

class QWidget;

namespace pelto::ui {

class TfrmPage;
class WebControl;

// Marks the pages as closing in bulk for as long as it lives: while one command closes several
// pages, a closing page ignores its control's display events and the recent pages are written
// once, at the end. Scopes nest; the mark ends with the outermost one.
class BulkCloseScope {
public:
    explicit BulkCloseScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~BulkCloseScope() { --m_depth; }
    BulkCloseScope(const BulkCloseScope&) = delete;
    BulkCloseScope& operator=(const BulkCloseScope&) = delete;

private:
    int& m_depth;
};

// The open pages as the features see them: the list in activation order, the active page and
// its control, the making of new pages, and the bulk close. The page manager implements it.
class PageList {
public:
    virtual ~PageList() = default;

    // The pages, most recently activated first: element 0 is the active page.
    virtual QList<TfrmPage*> pages() const = 0;
    virtual int pageCount() const = 0;
    // The active page and its control (null when there is no page).
    virtual TfrmPage* activePage() const = 0;
    virtual WebControl* activeControl() const = 0;
    // Makes the page the active one, in front of the others.
    virtual void activatePage(TfrmPage* page) = 0;
    // True when the widget is the active page's document view or lies inside it.
    virtual bool insideActivePage(const QWidget* widget) const = 0;

    // Creates a page. forNewWindow: the page answers a document's new-window request and is
    // placed by its first navigation. mayOpenInFront: the caller allows the front (Ctrl held or
    // "PopupForeground" off still send it behind).
    virtual TfrmPage* CreatePage(bool forNewWindow, bool mayOpenInFront) = 0;
    // Opens a text from outside (an address, a file path or an Internet shortcut file) in a new
    // page.
    virtual void OpenInNewPage(const std::string& text) = 0;

    // Starts a bulk close, which lasts as long as the returned scope.
    [[nodiscard]] virtual BulkCloseScope closeInBulk() = 0;
    // True while a bulk close lasts.
    virtual bool closingInBulk() const = 0;
    // True once the exit is decided and the pages are closing for good.
    virtual bool isExiting() const = 0;
    // Empties what the window shows of the active page (after the last page has gone).
    virtual void clearPageDisplay() = 0;
};

}  // namespace pelto::ui

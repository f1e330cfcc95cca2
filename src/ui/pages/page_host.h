#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace pelto::core {
struct GeneralSettings;
}

namespace pelto::ui {

class NewWindowGate;
class NewWindowRequest;
class PagePictures;
class TfrmPage;
class WebControl;

// What a page needs of the page manager: its place among the other pages, the window-wide
// state it reads, where it shows itself while it is the active page, and where it reports its
// events. The page manager implements it; tests use a fake.
class PageHost {
public:
    virtual ~PageHost() = default;

    // The pages, most recently activated first: element 0 is the active page.
    virtual QList<TfrmPage*> pages() const = 0;
    bool isActive(const TfrmPage* page) const { const QList<TfrmPage*> list = pages(); return page && !list.isEmpty() && list.first() == page; }
    // Makes the page the active one, in front of the others.
    virtual void activatePage(TfrmPage* page) = 0;
    // True while the page is being put behind the active page: the page area activates it for
    // a moment then, which must not count as its activation.
    virtual bool placingBehind(const TfrmPage* page) const = 0;
    // The page whose activation was processed last (none at start, none once it is gone): an
    // activation of that same page again shows nothing anew.
    virtual TfrmPage* lastActivatedPage() const = 0;
    virtual void setLastActivatedPage(TfrmPage* page) = 0;
    // The size of the area the pages live in, and the main window's client width: a script's
    // placement of its window is kept within them.
    virtual QSize pageAreaSize() const = 0;
    virtual int mainClientWidth() const = 0;

    // The general settings as last applied.
    virtual const core::GeneralSettings& settings() const = 0;
    // The user is typing in the address box: the page leaves its text alone.
    virtual bool addressEditing() const = 0;
    // A bulk close lasts: every page counts as closing.
    virtual bool closingInBulk() const = 0;
    // The exit is decided: activations show nothing.
    virtual bool isExiting() const = 0;
    // The "OpenMax" switch: changes the window's state and writes the setting.
    virtual void setOpenMax(bool on) = 0;
    // The download options every page's control gets.
    virtual std::uint32_t downloadFlags() const = 0;
    // The page pictures the tabs, the title bars and the address box show.
    virtual const PagePictures& pagePictures() const = 0;

    // Display of the active page; only the active page calls these.
    virtual void showCaption(const QString& caption) = 0;      // the main window caption
    virtual void showAddress(const QString& address) = 0;      // the address box
    virtual void showStatusText(const QString& text) = 0;      // the status bar text
    virtual void showProgress(int position, int maximum) = 0;  // the status bar's progress
    virtual void showSecureState(int secureLockState) = 0;     // the two status bar pictures
    virtual void showSiteIcon(const QPixmap& icon) = 0;        // the address box's icon
    virtual void refreshBackMenu(const QStringList& titles) = 0;
    virtual void refreshForwardMenu(const QStringList& titles) = 0;
    // Both secure pictures hidden, status text and address emptied, progress 0, caption
    // "Pelto Browser": the active page is closing.
    virtual void clearPageDisplay() = 0;
    // The last page is closing: the address box takes the focus.
    virtual void focusAddressBox() = 0;

    // Page events other features react to.
    virtual void pageNavigated(TfrmPage* page) = 0;  // a top-level navigation completed
    virtual void pageClosing(TfrmPage* page) = 0;    // the page is closing: its title and address go to the recent pages
    virtual void pageDestroyed(TfrmPage* page) = 0;  // the page is gone: off the list and the tab bar
    virtual void tabChanged(TfrmPage* page) = 0;     // the page's tab caption, hint or picture changed
    virtual void restartActivationTimer() = 0;       // the page was activated: the toolbar bands follow later
    virtual void restartFind() = 0;                  // the next keyword find starts from the top

    // What weighs the user's input inside the pages for the new-window decision.
    virtual NewWindowGate& newWindowGate() = 0;
    // The document asks for a new window: the popup decision, then a page for it. Returns the
    // control that is to show the window, or null when it is refused.
    virtual WebControl* requestNewWindow(TfrmPage* opener, NewWindowRequest& request) = 0;
};

}  // namespace pelto::ui

#pragma once

#include "ui/base/page_list.h"
#include "ui/pages/page_host.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace pelto::ui {

class AppliedSettings;
class Lifecycle;
class NewWindowGate;
class WebControlFactory;

// The only way pages come into being, and the pages' view of the main window: creates pages in
// front of or behind the current one, opens texts from outside in new pages, keeps the pages in
// activation order (element 0 is the active page), re-emits what the active page shows as
// signals of its own and relays page events to the features. Pages in their own maximised state
// keep covering the page area as it changes size.
class PageManager : public QObject, public PageList, public PageHost {
    Q_OBJECT
public:
    struct Services {
        QMdiArea* area = nullptr;                 // the page area
        QWidget* mainWindow = nullptr;
        AppliedSettings* settings = nullptr;      // read; "OpenMax" changes here
        const Lifecycle* lifecycle = nullptr;
        WebControlFactory* factory = nullptr;
        const PagePictures* pictures = nullptr;
        std::function<void(bool)> writeOpenMax;   // stores the "OpenMax" setting
        std::function<bool()> addressEditing;     // the user is typing in the address box
        std::function<std::uint32_t()> downloadFlags;  // the download options a new page gets
    };

    explicit PageManager(Services services, QObject* parent = nullptr);
    ~PageManager() override;

    // What answers the pages' new-window requests (none: every one opens).
    void setNewWindowGate(NewWindowGate* gate) { m_newWindowGate = gate; }

    // The page the hosted toolbar bands were last handed to (none at start). Cleared when the
    // window comes back from the tray, so that the bands are handed over again.
    TfrmPage* bandPage() const { return m_bandPage; }
    void clearBandPage();
    // The activation timer: restarted by each page activation, it hands the bands over 300 ms
    // after the last one.
    const QTimer& activationTimer() const { return m_tmrPageActive; }

    // PageList
    QList<TfrmPage*> pages() const override;
    int pageCount() const override { return int(m_order.size()); }
    TfrmPage* activePage() const override;
    WebControl* activeControl() const override;
    void activatePage(TfrmPage* page) override;
    bool insideActivePage(const QWidget* widget) const override;
    TfrmPage* CreatePage(bool forNewWindow, bool mayOpenInFront) override;
    void OpenInNewPage(const std::string& text) override;
    [[nodiscard]] BulkCloseScope closeInBulk() override { return BulkCloseScope(m_bulkCloseDepth); }
    bool closingInBulk() const override { return m_bulkCloseDepth > 0; }
    bool isExiting() const override;
    void clearPageDisplay() override { emit displayCleared(); }

    // PageHost
    bool placingBehind(const TfrmPage* page) const override { return page && page == m_placingBehind; }
    TfrmPage* lastActivatedPage() const override { return m_lastActivated; }
    void setLastActivatedPage(TfrmPage* page) override { m_lastActivated = page; }
    QSize pageAreaSize() const override;
    int mainClientWidth() const override;
    const core::GeneralSettings& settings() const override;
    bool addressEditing() const override;
    void setOpenMax(bool on) override;
    std::uint32_t downloadFlags() const override;
    const PagePictures& pagePictures() const override;
    void showCaption(const QString& caption) override { emit captionChanged(caption); }
    void showAddress(const QString& address) override { emit addressChanged(address); }
    void showStatusText(const QString& text) override { emit statusTextChanged(text); }
    void showProgress(int position, int maximum) override { emit progressChanged(position, maximum); }
    void showSecureState(int state) override { emit secureStateChanged(state); }
    void showSiteIcon(const QPixmap& icon) override { emit siteIconChanged(icon); }
    void refreshBackMenu(const QStringList& titles) override;
    void refreshForwardMenu(const QStringList& titles) override;
    void focusAddressBox() override { emit addressBoxFocusRequested(); }
    void pageNavigated(TfrmPage* page) override { emit pageNavigatedSignal(page); }
    void pageClosing(TfrmPage* page) override { emit pageClosingSignal(page); }
    void pageDestroyed(TfrmPage* page) override;
    void tabChanged(TfrmPage* page) override { emit tabChangedSignal(page); }
    void restartActivationTimer() override;
    void restartFind() override;
    NewWindowGate& newWindowGate() override;
    WebControl* requestNewWindow(TfrmPage* opener, NewWindowRequest& request) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // What the active page shows, for the window to show it: the main window's caption, the
    // address box's text, the status bar's text, progress and secure pictures, the address
    // box's icon.
    void captionChanged(const QString& caption);
    void addressChanged(const QString& address);
    void statusTextChanged(const QString& text);
    void progressChanged(int position, int maximum);
    void secureStateChanged(int secureLockState);
    void siteIconChanged(const QPixmap& icon);
    // The active page's back or forward history titles (nearest first), whether there is a
    // page and whether it can go that way.
    void backListChanged(const QStringList& titles, bool hasPage, bool canGoBack);
    void forwardListChanged(const QStringList& titles, bool hasPage, bool canGoForward);
    // The active page closed: the display shows no page.
    void displayCleared();
    // The last page is closing: the address box is to take the focus.
    void addressBoxFocusRequested();

    // A page was added or removed.
    void pageCountChanged(int count);
    // A page's top-level navigation completed (the saved pages follow it).
    void pageNavigatedSignal(pelto::ui::TfrmPage* page);
    // A page is closing, with its tab caption and address (the recent pages take them).
    void pageClosingSignal(pelto::ui::TfrmPage* page);
    // A page's tab caption, hint or picture changed.
    void tabChangedSignal(pelto::ui::TfrmPage* page);
    // The activation timer handed the hosted toolbar bands to a newly active page.
    void bandPageChanged(pelto::ui::TfrmPage* page);
    // Another page came to the front: the next keyword find starts from the top of its document.
    void findRestartRequested();

private:
    void onSubWindowActivated(QMdiSubWindow* window);
    void onActivationTimer();

    Services m_services;
    QList<QPointer<TfrmPage>> m_order;  // most recently activated first
    QTimer m_tmrPageActive;
    QPointer<TfrmPage> m_bandPage;
    QPointer<TfrmPage> m_placingBehind;
    QPointer<TfrmPage> m_lastActivated;
    int m_bulkCloseDepth = 0;
    NewWindowGate* m_newWindowGate = nullptr;
};

}  // namespace pelto::ui

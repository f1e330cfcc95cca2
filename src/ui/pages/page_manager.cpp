/*
 * Keeps the pages of the page area in most-recently-activated order and serves them as their
 * PageHost. CreatePage adds each new page at the end of the order, sizes it and shows it in front
 * or behind. The area's activation signal, and activatePage, which forwards to the same handler,
 * move a page to the front, and pageDestroyed takes it off. Resizes of the area's viewport keep
 * maximised pages filling it. After each activation a 300 ms single-shot timer hands the active
 * page to the toolbar bands. New-window requests pass the gate before a page is made for them.
 */
#include "ui/pages/page_manager.h"

#include "core/pages/open_rules.h"
#include "core/pages/page_rules.h"
#include "platform/atomic_file.h"
#include "ui/base/applied_settings.h"
#include "ui/base/lifecycle.h"
#include "ui/base/start_trace.h"
#include "ui/pages/page.h"
#include "ui/engine/web_control.h"
#include "ui/pages/new_window_gate.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace pelto::ui {

namespace {

// A page shown behind is moved this far left while it is shown, so that its brief appearance is
// not seen; only the ordinary path of CreatePage moves it back.
constexpr int kOffScreenLeft = -200000;
// Internet shortcut files larger than 1 MiB are not read.
constexpr qint64 kMaxShortcutFileBytes = 1024 * 1024;

// The gate of a manager that has none: every request opens.
class OpenEveryWindow : public NewWindowGate {
public:
    // Every request is answered Open, so without a gate each new window opens and may come to the
    // front.
    NewWindowAnswer decide(const TfrmPage*, const NewWindowRequest&) override { return NewWindowAnswer::Open; }
    void OpenUserClickWindow() override {}
    void contextMenuShown() override {}
};

}  // namespace

// The activation timer is single-shot with a 300 ms interval. The viewport filter is there for its
// resize events.
PageManager::PageManager(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    m_tmrPageActive.setObjectName(QStringLiteral("tmrPageActive"));
    m_tmrPageActive.setInterval(300);
    m_tmrPageActive.setSingleShot(true);
    connect(&m_tmrPageActive, &QTimer::timeout, this, &PageManager::onActivationTimer);
    connect(m_services.area, &QMdiArea::subWindowActivated, this, &PageManager::onSubWindowActivated);
    m_services.area->viewport()->installEventFilter(this);
}

PageManager::~PageManager() = default;

// For example, a 1000×800 area gives a 750×600 page. A 300×200 area gives max(300, 225) × max(200,
// 150), which is 300×200.
TfrmPage* PageManager::CreatePage(bool forNewWindow, bool mayOpenInFront)
{
    TfrmPage* previous = activePage();
    auto* page = new TfrmPage(*this, *m_services.factory);
    MarkStartStep("page created");
    // A new page takes the last place until it is activated.
    m_order.append(page);
    m_services.area->addSubWindow(page);
    // A new page starts at three quarters of the page area, the size it returns to from its
    // maximised state and the one a script's window keeps where it sets no size.
    const QSize area = pageAreaSize();
    page->resize(std::max(300, area.width() * 3 / 4), std::max(200, area.height() * 3 / 4));
    emit pageCountChanged(pageCount());

    // Holding Ctrl always opens the page behind. Otherwise it opens in front only when the caller
    // allows it and PopupForeground is on.
    const bool ctrlHeld = QApplication::queryKeyboardModifiers() & Qt::ControlModifier;
    const bool inFront = mayOpenInFront && !ctrlHeld && settings().PopupForeground;
    page->SavedTop = page->y();
    page->SavedLeft = page->x();
    page->SavedClientHeight = page->height();
    page->SavedClientWidth = page->width();
    page->NewWindowPending = forNewWindow;
    page->OpenBehind = !inFront;

    // While m_placingBehind names the page, its activation is ignored, so it keeps the last place;
    // activating the previous page then restores it in front. Without a previous page, the page
    // simply becomes active.
    auto showBehind = [&] {
        const int left = page->x();
        page->move(kOffScreenLeft, page->y());
        // Showing a page activates it; behind another page, that passes unnoticed.
        if (previous)
            m_placingBehind = page;
        page->show();
        if (previous)
            activatePage(previous);
        m_placingBehind = nullptr;
        return left;
    };

    // A new-window page opening in front is returned unshown and unactivated. One opening behind
    // stays at kOffScreenLeft.
    if (forNewWindow) {
        if (page->OpenBehind)
            showBehind();
        return page;
    }
    // Maximising comes before show, so the page never appears with its normal frame first.
    if (settings().OpenMax)
        page->MaximizePage();
    if (inFront) {
        page->show();
        activatePage(page);
    } else {
        const int left = showBehind();
        page->move(left, page->y());
    }
    return page;
}

// Empty text opens nothing. Shortcut text is taken as a file path, trimmed. If the file cannot be
// read or has no target, the new page stays open and is sent to an empty address, which loads
// nothing.
void PageManager::OpenInNewPage(const std::string& text)
{
    if (text.empty())
        return;
    if (core::IsInternetShortcutText(text)) {
        TfrmPage* page = CreatePage(false, true);
        std::string target;
        const platform::ReadResult file =
            platform::readWholeFile(QString::fromUtf8(text.data(), static_cast<int>(text.size())).trimmed(),
                                    kMaxShortcutFileBytes);
        if (file.status == platform::ReadStatus::Ok) {
            target = core::InternetShortcutTarget(std::string_view(file.data.constData(),
                                                                   static_cast<size_t>(file.data.size())))
                         .value_or(std::string());
        }
        NavigatePage(page, QString::fromUtf8(target.data(), static_cast<int>(target.size())));
        return;
    }
    const std::string address = core::StripQuotes(text);
    TfrmPage* page = CreatePage(false, true);
    NavigatePage(page, QString::fromUtf8(address.data(), static_cast<int>(address.size())));
}

// Destroyed pages leave null pointers in m_order; they are skipped here.
QList<TfrmPage*> PageManager::pages() const
{
    QList<TfrmPage*> list;
    for (const QPointer<TfrmPage>& page : m_order) {
        if (page)
            list.append(page.data());
    }
    return list;
}

TfrmPage* PageManager::activePage() const
{
    const QList<TfrmPage*> list = pages();
    return list.isEmpty() ? nullptr : list.first();
}

WebControl* PageManager::activeControl() const
{
    TfrmPage* page = activePage();
    return page ? page->WB() : nullptr;
}

bool PageManager::insideActivePage(const QWidget* widget) const
{
    return InsidePageView(activePage(), widget);
}

void PageManager::activatePage(TfrmPage* page)
{
    if (!page)
        return;
    m_services.area->setActiveSubWindow(page);
    // The area may already count it as active (it was shown last): keep our order right too.
    onSubWindowActivated(page);
}

// Pages missing from the order are prepended, which covers activation before CreatePage appended
// them.
void PageManager::onSubWindowActivated(QMdiSubWindow* window)
{
    auto* page = qobject_cast<TfrmPage*>(window);
    if (!page || placingBehind(page))
        return;
    const int index = m_order.indexOf(page);
    if (index > 0)
        m_order.move(index, 0);
    else if (index < 0)
        m_order.prepend(page);
}

QSize PageManager::pageAreaSize() const
{
    return m_services.area->viewport()->size();
}

int PageManager::mainClientWidth() const
{
    return m_services.mainWindow ? m_services.mainWindow->width() : m_services.area->width();
}

// The event is always passed on.
bool PageManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_services.area->viewport() && event->type() == QEvent::Resize && !isExiting()) {
        const QSize area = pageAreaSize();
        for (TfrmPage* page : pages()) {
            if (page->IsMaximized && !page->isMinimized())
                page->setGeometry(0, 0, area.width(), area.height());
        }
    }
    return QObject::eventFilter(watched, event);
}

const core::GeneralSettings& PageManager::settings() const { return m_services.settings->settings(); }
// Without the callback, the address box never counts as being edited.
bool PageManager::addressEditing() const { return m_services.addressEditing && m_services.addressEditing(); }
bool PageManager::isExiting() const { return m_services.lifecycle && m_services.lifecycle->isExiting(); }

// The applied settings change at once; writing the setting is left to the optional callback.
void PageManager::setOpenMax(bool on)
{
    m_services.settings->setOpenMax(on);
    if (m_services.writeOpenMax)
        m_services.writeOpenMax(on);
}

std::uint32_t PageManager::downloadFlags() const { return m_services.downloadFlags ? m_services.downloadFlags() : 0; }
const PagePictures& PageManager::pagePictures() const { return *m_services.pictures; }

// Along with the titles, the signal carries whether there is an active page and whether it can go
// back.
void PageManager::refreshBackMenu(const QStringList& titles)
{
    const TfrmPage* page = activePage();
    emit backListChanged(titles, page != nullptr, page && page->CanGoBack);
}

void PageManager::refreshForwardMenu(const QStringList& titles)
{
    const TfrmPage* page = activePage();
    emit forwardListChanged(titles, page != nullptr, page && page->CanGoForward);
}

void PageManager::pageDestroyed(TfrmPage* page)
{
    m_order.removeAll(page);
    // This also drops the entries of any other pages already destroyed.
    m_order.removeAll(nullptr);
    // A later page may be made at this page's address; it must not pass for this one.
    if (m_lastActivated == page)
        m_lastActivated = nullptr;
    emit pageCountChanged(pageCount());
}

// Stopping and starting restarts the 300 ms countdown, so several activations in quick succession
// lead to a single timeout.
void PageManager::restartActivationTimer()
{
    m_tmrPageActive.stop();
    m_tmrPageActive.start();
}

// Handing over the same page twice is skipped. clearBandPage allows the current page to be handed
// over again.
void PageManager::onActivationTimer()
{
    if (isExiting())
        return;
    m_tmrPageActive.stop();
    TfrmPage* page = activePage();
    if (!page || page == m_bandPage)
        return;
    m_bandPage = page;
    // The hosted toolbar bands attach themselves to this page's control.
    emit bandPageChanged(page);
}

void PageManager::clearBandPage()
{
    m_bandPage = nullptr;
}

void PageManager::restartFind()
{
    emit findRestartRequested();
}

NewWindowGate& PageManager::newWindowGate()
{
    static OpenEveryWindow openEveryWindow;
    return m_newWindowGate ? *m_newWindowGate : openEveryWindow;
}

// Any answer except Refuse makes a page. OpenBehind forbids the front, and the other answers still
// depend on Ctrl and PopupForeground in CreatePage.
WebControl* PageManager::requestNewWindow(TfrmPage* opener, NewWindowRequest& request)
{
    const NewWindowAnswer answer = newWindowGate().decide(opener, request);
    if (answer == NewWindowAnswer::Refuse)
        return nullptr;
    TfrmPage* page = CreatePage(true, answer != NewWindowAnswer::OpenBehind);
    return page ? page->WB() : nullptr;
}

}  // namespace pelto::ui

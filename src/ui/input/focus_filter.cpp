#include "ui/input/focus_filter.h"

#include <QApplication>
#include <QPointer>

#include <chrono>

namespace pelto::ui {

FocusFilter::FocusFilter(Rules rules, QObject* parent)
    : QObject(parent)
    , m_rules(std::move(rules))
{
    if (!m_rules.now) {
        m_rules.now = [] {
            using namespace std::chrono;
            return std::int64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        };
    }
}

void FocusFilter::install()
{
    if (m_installed)
        return;
    m_installed = true;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!m_restoring)
            filterMove(old, now);
    });
}

void FocusFilter::remove()
{
    if (!m_installed)
        return;
    m_installed = false;
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    m_count = 0;
    m_periodStart.reset();
}

int FocusFilter::preventedCount()
{
    endQuietPeriodIfDue();
    return m_count;
}

void FocusFilter::endQuietPeriodIfDue()
{
    if (m_periodStart && m_rules.now() - *m_periodStart >= kQuietPeriodMs) {
        m_periodStart.reset();
        m_count = 0;
    }
}

bool FocusFilter::filterMove(QWidget* losing, QWidget* gaining)
{
    endQuietPeriodIfDue();
    if (!gaining || m_count >= kMostPrevented)
        return false;
    const bool toAddressBox = m_rules.addressEditing();
    if (toAddressBox) {
        if (!m_rules.insideAnyPage(gaining))
            return false;
    } else if (!(losing && m_rules.hasPage() && m_rules.insideActivePage(losing) && m_rules.insideAnyPage(gaining)
                 && !m_rules.insideActivePage(gaining))) {
        return false;
    }
    // The toolkit tells of a move once it is done, and others who heard of it (the page area
    // activating the page) may still act on it: the focus goes back once they have.
    QPointer<QWidget> back(losing);
    QPointer<QWidget> taken(gaining);
    QMetaObject::invokeMethod(this, [this, toAddressBox, back, taken] {
        // Unless the focus has moved on since, out of the page that took it.
        QWidget* focus = QApplication::focusWidget();
        m_restoring = true;
        if (toAddressBox) {
            if (m_rules.addressEditing() && (!focus || m_rules.insideAnyPage(focus)))
                m_rules.focusAddressBox();
        } else if (back && (!focus || (taken && (focus == taken || taken->isAncestorOf(focus))))) {
            back->setFocus(Qt::OtherFocusReason);
        }
        m_restoring = false;
    }, Qt::QueuedConnection);
    ++m_count;
    // The period runs from the first move held back; later ones do not prolong it.
    if (!m_periodStart)
        m_periodStart = m_rules.now();
    return true;
}

}  // namespace pelto::ui

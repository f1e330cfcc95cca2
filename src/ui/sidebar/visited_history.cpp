#include "ui/sidebar/visited_history.h"

#include "platform/history_store.h"
#include "ui/engine/web_control.h"
#include "ui/pages/page.h"

#include <QDate>
#include <QDateTime>
#include <QDir>

#include <QTimer>
#include <QUrl>

#include <optional>

namespace pelto::ui {

namespace {

std::optional<ShownMessage> unavailableText(const platform::HistoryStore& store)
{
    using Problem = platform::HistoryStore::Problem;
    const QString file = QDir::toNativeSeparators(QString::fromStdString(store.path()));
    switch (store.problem()) {
    case Problem::None:
        break;
    case Problem::Damaged:
        if (store.status() == platform::HistoryStore::Status::Open)
            return ShownMessage(core::Msg::sHistoryRestarted,
                                {QDir::toNativeSeparators(QString::fromStdString(store.setAsidePath()))});
        return ShownMessage(core::Msg::sHistoryDamaged, {file});
    case Problem::Newer:
        return ShownMessage(core::Msg::sHistoryNewer, {file});
    case Problem::Locked:
        return ShownMessage(core::Msg::sHistoryLocked);
    case Problem::Unwritable:
        return ShownMessage(core::Msg::sHistoryUnwritable, {file});
    }
    return std::nullopt;
}

// A title that only repeats the address is no title: the engine shows the address while a
// document has none.
bool isAddressItself(const QString& title, const QString& address)
{
    if (title == address)
        return true;
    const QUrl url(address);
    return title == url.toDisplayString() || title == url.toDisplayString(QUrl::RemoveScheme).mid(2);
}

}  // namespace

VisitedHistory::VisitedHistory(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("VisitedHistory"));
}

VisitedHistory::~VisitedHistory() = default;

std::int64_t VisitedHistory::now() const
{
    return m_services.now ? m_services.now() : QDateTime::currentSecsSinceEpoch();
}

platform::HistoryStore& VisitedHistory::store()
{
    if (!m_store) {
        m_store = std::make_unique<platform::HistoryStore>(m_services.databasePath.toStdString());
        if (m_services.expiryDays)
            m_store->setExpiryDays(m_services.expiryDays());
        m_store->open(now());
        reportProblem();
    }
    return *m_store;
}

void VisitedHistory::reportProblem()
{
    if (m_told || !m_store || m_store->problem() == platform::HistoryStore::Problem::None)
        return;
    m_told = true;
    const std::optional<ShownMessage> text = unavailableText(*m_store);
    // Not from inside the page's event that brought the problem to light.
    QTimer::singleShot(0, this, [this, text] {
        if (m_services.tell && text)
            m_services.tell(*text);
    });
}

void VisitedHistory::pageNavigated(TfrmPage* page)
{
    if (!page)
        return;
    const QString address = page->PageAddress;
    if (!core::IsHistoryAddress(address.toStdString()))
        return;
    platform::HistoryStore& history = store();
    history.recordVisit(address.toStdString(), now());
    // A move inside the document keeps its title, which then belongs to the new address too.
    const QString title = page->windowTitle();
    if (page->WB() && !page->WB()->Busy() && !title.isEmpty() && !isAddressItself(title, address))
        history.setTitle(address.toStdString(), title.toStdString(), now());
    reportProblem();
}

void VisitedHistory::pageTabChanged(TfrmPage* page)
{
    if (!page)
        return;
    const QString title = page->windowTitle();
    auto seen = m_titles.find(page);
    if (seen == m_titles.end()) {
        seen = m_titles.insert(page, QString());
        connect(page, &QObject::destroyed, this, [this, page] { m_titles.remove(page); });
    }
    if (*seen == title)
        return;
    *seen = title;
    const QString address = page->PageAddress;
    if (title.isEmpty() || !core::IsHistoryAddress(address.toStdString()) || isAddressItself(title, address))
        return;
    store().setTitle(address.toStdString(), title.toStdString(), now());
    reportProblem();
}

core::HistoryList VisitedHistory::entries(core::HistoryOrder order, std::int64_t visitedSince)
{
    core::HistoryList found = store().entries(order, now(), visitedSince);
    reportProblem();
    return found;
}

core::HistoryList VisitedHistory::search(const QString& text)
{
    core::HistoryList found = store().search(text.toStdString(), core::HistoryOrder::ByLastVisit, now());
    reportProblem();
    return found;
}

QStringList VisitedHistory::completions(const QString& typed, int limit)
{
    QStringList list;
    if (typed.trimmed().isEmpty() || limit <= 0)
        return list;
    for (const std::string& address : store().completions(typed.toStdString(), std::size_t(limit), now()))
        list.append(QString::fromStdString(address));
    reportProblem();
    return list;
}

core::HistoryCalendar VisitedHistory::calendar() const
{
    const QDate today = QDateTime::fromSecsSinceEpoch(now()).date();
    return core::HistoryCalendar {today.dayOfWeek(), [today](int back) {
                                      return today.addDays(-back).startOfDay().toSecsSinceEpoch();
                                  }};
}

bool VisitedHistory::clear()
{
    return store().clear(now());
}

}  // namespace pelto::ui

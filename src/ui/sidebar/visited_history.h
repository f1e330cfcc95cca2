#pragma once

#include "ui/base/questions.h"

#include "core/sidebar/history_view.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace pelto::platform {
class HistoryStore;
}

namespace pelto::ui {

class TfrmPage;

// The visited pages as the program keeps them: each completed top-level navigation of a page
// goes into the history store, and the page's title follows when it arrives. The history panel
// reads its views here and the address box its completions. The store is opened on first use,
// never during the start-up; when it cannot be used as found, the user is told once.
class VisitedHistory : public QObject {
    Q_OBJECT
public:
    struct Services {
        QString databasePath;                     // the database file in the data folder
        std::function<int()> expiryDays;          // "HistoryDays", read when the store opens
        std::function<void(const ShownMessage&)> tell; // a notice to the user
        // Optional: seconds since the epoch; the system clock when unset.
        std::function<std::int64_t()> now;
    };

    explicit VisitedHistory(Services services, QObject* parent = nullptr);
    ~VisitedHistory() override;

    // A page's top-level navigation completed: its address is recorded as visited now.
    void pageNavigated(TfrmPage* page);
    // A page's tab changed: a new title is recorded for the page's address.
    void pageTabChanged(TfrmPage* page);

    // The entries of the history, not expired, in the order asked for.
    core::HistoryList entries(core::HistoryOrder order,
                              std::int64_t visitedSince = std::numeric_limits<std::int64_t>::min());
    // The entries whose title or address holds the text, most recent first.
    core::HistoryList search(const QString& text);
    // Addresses completing a text typed in the address box, best first.
    QStringList completions(const QString& typed, int limit);
    // Today's local calendar, for the views by date and of today.
    core::HistoryCalendar calendar() const;

    // Removes every visited page; false when the history could not be emptied.
    bool clear();
    // The store, opened by the first call (a failure is reported then).
    platform::HistoryStore& store();

private:
    std::int64_t now() const;
    // Tells the user about a problem of the store, once in the program's run.
    void reportProblem();

    Services m_services;
    std::unique_ptr<platform::HistoryStore> m_store;
    // The last title seen of each page: a title is recorded when it changes, not when the tab
    // changes for anything else.
    QHash<const TfrmPage*, QString> m_titles;
    bool m_told = false;
};

}  // namespace pelto::ui

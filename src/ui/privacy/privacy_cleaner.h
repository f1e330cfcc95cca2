#pragma once

#include "ui/base/questions.h"

#include "core/privacy/privacy_records.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace pelto::platform {
class KeyStore;
}

namespace pelto::ui {

class ActionRegistry;
class BrowsingData;

// Erasing the traces of browsing: each record on its own from the Clear Records menu, all of
// them with Clear All Records, and the chosen ones as the program ends. A clearing that leaves
// something behind says so instead of reporting success.
class PrivacyCleaner : public QObject {
    Q_OBJECT
public:
    struct Services {
        platform::KeyStore* keys = nullptr;  // typed addresses and form passwords
        BrowsingData* browsing = nullptr;    // cookies, cache, visited links; may be null
        // Each empties its record and says whether it is empty now.
        std::function<bool()> clearRecentPages;
        std::function<bool()> clearHistory;
        std::function<bool()> clearSearchKeywords;
        // Whether a page is loading.
        std::function<bool()> pagesLoading;
        // What shows a record follows its clearing.
        std::function<void()> typedAddressesCleared;
        std::function<void()> historyCleared;
        std::function<bool(const ShownMessage&)> confirm;
        std::function<void(const ShownMessage&)> inform;
        std::function<void(const ShownMessage&)> warn;
        std::function<void(const ShownMessage&)> status;  // a passing text on the status bar
    };

    // How long the cache waits for loading pages at most: a page that loads this long has
    // stalled already.
    static constexpr int kPageWaitLimitMs = 20000;

    explicit PrivacyCleaner(Services services, QObject* parent = nullptr);

    // The Clear Records commands (the recent pages and search keywords keep their own).
    void attach(ActionRegistry& actions);

    // Clears the records in order without asking; done gets those that could not be cleared.
    void clearRecords(std::vector<core::PrivacyRecord> records,
                      std::function<void(std::vector<core::PrivacyRecord> failed)> done);
    // Clear All Records, after asking.
    void ClearAll();
    // The cleaning as the program ends: the chosen records, no question, no message; returns
    // once the engine is through with them.
    void ClearOnExit(const std::vector<core::PrivacyRecord>& records);

private:
    // Clears one record; done(true) when nothing of it is left.
    void clear(core::PrivacyRecord record, std::function<void(bool cleared)> done);
    bool clearTypedAddresses();
    bool clearPasswords();
    // Asks, clears one record, then tells the user what came of it (success only when asked).
    void clearAsked(core::Msg question, core::PrivacyRecord record, std::optional<core::Msg> success);
    void reportFailures(const std::vector<core::PrivacyRecord>& failed);
    // Runs then once nothing is being fetched (see the cache's case in clear).
    void afterTransfers(std::function<void()> then);

    Services m_services;
    bool m_exiting = false;
};

}  // namespace pelto::ui

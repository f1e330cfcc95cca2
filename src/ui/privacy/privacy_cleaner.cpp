#include "ui/privacy/privacy_cleaner.h"

#include "core/app/action_ids.h"
#include "platform/key_store.h"
#include "platform/typed_addresses_store.h"
#include "ui/base/action_registry.h"
#include "ui/engine/browsing_data.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace pelto::ui {

namespace {

// The passwords web forms remembered, in the shared settings.
constexpr std::string_view kFormPasswordsKey =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\IntelliForms\\SPW";

// How often a waiting cache looks again whether the transfers have ended.
constexpr int kTransferLookMs = 200;

}  // namespace

PrivacyCleaner::PrivacyCleaner(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

void PrivacyCleaner::attach(ActionRegistry& actions)
{
    using core::PrivacyRecord;
    actions.onTriggered(core::act::actClearTypedAddress, [this] {
        clearAsked(core::Msg::scfmClearTypeAdr, PrivacyRecord::TypedAddresses, {});
    });
    actions.onTriggered(core::act::actClearACPW, [this] {
        clearAsked(core::Msg::scfmClearPassword, PrivacyRecord::Passwords, {});
    });
    actions.onTriggered(core::act::actClearCookies, [this] {
        clearAsked(core::Msg::scfmClearCookies, PrivacyRecord::Cookies, {});
    });
    actions.onTriggered(core::act::actClearHistory, [this] {
        clearAsked(core::Msg::scfmClearHistory,
                   PrivacyRecord::History, {});
    });
    actions.onTriggered(core::act::actClearTemp, [this] {
        clearAsked(core::Msg::scfmClearTemp, PrivacyRecord::TemporaryFiles, core::Msg::sTempCleared);
    });
    actions.onTriggered(core::act::actClearAll, [this] { ClearAll(); });
}

void PrivacyCleaner::clearAsked(core::Msg question, core::PrivacyRecord record, std::optional<core::Msg> success)
{
    if (!m_services.confirm(question))
        return;
    clearRecords({record}, [this, success](const std::vector<core::PrivacyRecord>& failed) {
        if (!failed.empty())
            reportFailures(failed);
        else if (success)
            m_services.inform(*success);
    });
}

void PrivacyCleaner::ClearAll()
{
    if (!m_services.confirm(core::Msg::scfmClearAll))
        return;
    clearRecords(core::AllPrivacyRecords(), [this](const std::vector<core::PrivacyRecord>& failed) {
        if (!failed.empty())
            reportFailures(failed);
        else
            m_services.inform(core::Msg::sAllCleared);
    });
}

void PrivacyCleaner::ClearOnExit(const std::vector<core::PrivacyRecord>& records)
{
    if (records.empty())
        return;
    // The pages are gone, and so are the downloads as the program ends: nothing to wait for.
    m_exiting = true;
    // The engine clears in its own time: the program waits for it before it lets the profile go.
    QEventLoop wait;
    bool through = false;
    clearRecords(records, [&](const std::vector<core::PrivacyRecord>&) {
        through = true;
        wait.quit();
    });
    if (!through)
        wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void PrivacyCleaner::reportFailures(const std::vector<core::PrivacyRecord>& failed)
{
    QStringList names;
    for (const core::PrivacyRecord record : failed)
        names << QString::fromUtf8(core::PrivacyRecordName(record).data(), qsizetype(core::PrivacyRecordName(record).size()));
    m_services.warn(ShownMessage(core::Msg::sNotCleared, {names.join(QStringLiteral(", "))}));
}

void PrivacyCleaner::clearRecords(std::vector<core::PrivacyRecord> records,
                                  std::function<void(std::vector<core::PrivacyRecord> failed)> done)
{
    // One record after the other, each once the one before is through; a record that fails
    // does not keep the others from being cleared.
    struct Run {
        std::vector<core::PrivacyRecord> records;
        std::size_t next = 0;
        std::vector<core::PrivacyRecord> failed;
        std::function<void(std::vector<core::PrivacyRecord>)> done;
        std::function<void()> step;
    };
    auto run = std::make_shared<Run>();
    run->records = std::move(records);
    run->done = std::move(done);
    std::weak_ptr<Run> weak = run;
    run->step = [guard = QPointer<PrivacyCleaner>(this), weak] {
        const std::shared_ptr<Run> self = weak.lock();
        if (!self || !guard)
            return;
        if (self->next == self->records.size()) {
            auto finish = std::move(self->done);
            auto failed = std::move(self->failed);
            if (finish)
                finish(std::move(failed));
            return;
        }
        const core::PrivacyRecord record = self->records[self->next++];
        guard->clear(record, [self, record](bool cleared) {
            if (!cleared)
                self->failed.push_back(record);
            self->step();
        });
    };
    run->step();
}

void PrivacyCleaner::clear(core::PrivacyRecord record, std::function<void(bool cleared)> done)
{
    using core::PrivacyRecord;
    const auto call = [](const std::function<bool()>& clearing) { return clearing && clearing(); };
    switch (record) {
    case PrivacyRecord::TypedAddresses:
        done(clearTypedAddresses());
        return;
    case PrivacyRecord::RecentPages:
        done(call(m_services.clearRecentPages));
        return;
    case PrivacyRecord::Passwords:
        done(clearPasswords());
        return;
    case PrivacyRecord::Cookies:
        if (!m_services.browsing) {
            done(false);
            return;
        }
        m_services.browsing->clearCookies([done] { done(true); });
        return;
    case PrivacyRecord::History: {
        const bool cleared = call(m_services.clearHistory);
        // The pages' links stop showing as visited too.
        if (m_services.browsing)
            m_services.browsing->clearVisitedLinks();
        if (m_services.historyCleared)
            m_services.historyCleared();
        done(cleared);
        return;
    }
    case PrivacyRecord::TemporaryFiles:
        if (!m_services.browsing) {
            done(false);
            return;
        }
        afterTransfers([browsing = m_services.browsing, done] { browsing->clearCache([done] { done(true); }); });
        return;
    case PrivacyRecord::SearchKeywords:
        done(call(m_services.clearSearchKeywords));
        return;
    }
    done(false);
}

// Once the cache is empty the engine renews its connections, and whatever was being fetched
// over the old ones stalls for good: a page stays loading, a download stops where it was and
// never ends. So the cache waits until nothing is being fetched: as long as a download runs,
// and for loading pages up to a limit.
void PrivacyCleaner::afterTransfers(std::function<void()> then)
{
    const auto downloading = [this] { return m_services.browsing && m_services.browsing->downloading(); };
    const auto loading = [this] { return m_services.pagesLoading && m_services.pagesLoading(); };
    if (m_exiting || (!downloading() && !loading())) {
        then();
        return;
    }
    if (m_services.status)
        m_services.status(ShownMessage(core::Msg::sTempWaiting));
    auto* look = new QTimer(this);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    look->setInterval(kTransferLookMs);
    connect(look, &QTimer::timeout, this, [look, waited, downloading, loading, then] {
        if (downloading() || (loading() && waited->elapsed() < kPageWaitLimitMs))
            return;
        look->stop();
        look->deleteLater();
        then();
    });
    look->start();
}

bool PrivacyCleaner::clearTypedAddresses()
{
    const bool cleared = platform::TypedAddressesStore(*m_services.keys).clear();
    if (m_services.typedAddressesCleared)
        m_services.typedAddressesCleared();
    return cleared;
}

bool PrivacyCleaner::clearPasswords()
{
    // The engine keeps no form passwords of its own; what the program's settings hold goes.
    if (m_services.keys->keyExists(kFormPasswordsKey))
        m_services.keys->deleteKey(kFormPasswordsKey);
    return !m_services.keys->keyExists(kFormPasswordsKey);
}

}  // namespace pelto::ui

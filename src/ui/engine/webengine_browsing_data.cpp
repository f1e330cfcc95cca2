#include "ui/engine/browsing_data.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace pelto::ui {

namespace {

// How long a clearing is watched before it counts as through.
constexpr int kSettleLimitMs = 5000;
constexpr int kLookIntervalMs = 50;

qint64 folderBytes(const QString& folder)
{
    qint64 total = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        total += files.fileInfo().size();
    }
    return total;
}

// Calls done once the measure has stopped changing for a few looks in a row, or the limit is up.
void whenSettled(QObject* context, std::function<qint64()> measure, std::function<void()> done)
{
    auto* look = new QTimer(context);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    auto last = std::make_shared<qint64>(measure());
    auto steady = std::make_shared<int>(0);
    look->setInterval(kLookIntervalMs);
    QObject::connect(look, &QTimer::timeout, context, [=] {
        const qint64 now = measure();
        *steady = now == *last ? *steady + 1 : 0;
        *last = now;
        if (*steady >= 4 || waited->elapsed() > kSettleLimitMs) {
            look->stop();
            look->deleteLater();
            if (done)
                done();
        }
    });
    look->start();
}

class ProfileBrowsingData : public BrowsingData {
public:
    explicit ProfileBrowsingData(QWebEngineProfile* profile)
        : m_profile(profile)
        , m_watch(QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                                   [this](QWebEngineDownloadRequest* download) { m_downloads.append(download); }))
    {
    }
    ~ProfileBrowsingData() override { QObject::disconnect(m_watch); }

    void clearCookies(std::function<void()> done) override
    {
        // The store tells of each cookie it removes; the clearing is through once it stops.
        auto removed = std::make_shared<qint64>(0);
        QWebEngineCookieStore* store = m_profile->cookieStore();
        auto connection = std::make_shared<QMetaObject::Connection>(
            QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, m_profile, [removed] { ++*removed; }));
        store->deleteAllCookies();
        store->deleteSessionCookies();
        whenSettled(m_profile, [removed] { return *removed; }, [connection, done] {
            QObject::disconnect(*connection);
            if (done)
                done();
        });
    }

    void clearCache(std::function<void()> done) override
    {
        const QString folder = m_profile->cachePath();
        m_profile->clearHttpCache();
        if (folder.isEmpty()) {
            if (done)
                done();
            return;
        }
        whenSettled(m_profile, [folder] { return folderBytes(folder); }, std::move(done));
    }

    void clearVisitedLinks() override { m_profile->clearAllVisitedLinks(); }

    bool downloading() const override
    {
        // A download the user never accepted is gone once asked for; an interrupted one waits
        // for nothing.
        m_downloads.removeIf([](const QPointer<QWebEngineDownloadRequest>& download) {
            return !download || download->isFinished()
                   || download->state() == QWebEngineDownloadRequest::DownloadInterrupted;
        });
        return !m_downloads.isEmpty();
    }

private:
    QWebEngineProfile* m_profile;
    QMetaObject::Connection m_watch;
    mutable QList<QPointer<QWebEngineDownloadRequest>> m_downloads;
};

}  // namespace

std::unique_ptr<BrowsingData> MakeProfileBrowsingData(QWebEngineProfile* profile)
{
    return std::make_unique<ProfileBrowsingData>(profile);
}

}  // namespace pelto::ui

#pragma once

#include "core/system/update_check.h"

#include <QDialog>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QNetworkReply;
class QPushButton;

namespace pelto::ui {

class ActionRegistry;

// The maker's site that announces the newest build and offers the download: the build's setting,
// or PELTO_UPDATE_SITE from the environment when it is set.
QUrl UpdateSite();
// The announcement and the download page on that site.
QUrl UpdateVersionUrl();
QUrl UpdateDownloadUrl();

// One request of the newest build number. It ends with the body, or with nothing on any transfer
// error, on a time-out, or when the answer grows too long to be a number. Deleting it abandons
// the request.
class UpdateRequest : public QObject {
    Q_OBJECT
public:
    UpdateRequest(QNetworkAccessManager& network, const QUrl& url, QObject* parent = nullptr);
    ~UpdateRequest() override;

    void abort();
    bool running() const { return m_reply != nullptr; }

signals:
    void finished(std::optional<QByteArray> body);

private:
    void end(std::optional<QByteArray> body);

    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
};

// "Check for New Version": its status text, the offer of a newer build with Yes and No, and the
// three outcomes of a check.
class TfrmCheckNew : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCheckNew(QWidget* parent = nullptr);

    void showChecking();
    void showAnswer(core::UpdateAnswer answer);

    QLabel* status() const { return m_cover; }

private:
    QLabel* m_cover = nullptr;
    QLabel* m_lblNew = nullptr;
    QPushButton* m_yes = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The quiet check at start and the check on demand.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    struct Host {
        QWidget* dialogParent = nullptr;
        // LastCheckNew, read and written.
        std::function<std::string()> lastCheck;
        std::function<void(const std::string&)> writeLastCheck;
        std::function<core::CivilDate()> today;
        // Opens the download page in a new page.
        std::function<void(const QUrl&)> openInNewPage;
    };

    UpdateCheck(Host host, ActionRegistry& actions, QObject* parent = nullptr);

    // Starts the quiet check when the last one is old enough.
    void startIfDue();
    // Abandons a quiet check still running (the close, or a check on demand).
    void abortBackground();
    // Whether the quiet check is waiting for its answer, or showing its offer.
    bool backgroundRunning() const { return m_backgroundRunning; }
    // The check on demand, with its dialog.
    void CheckNew();

    // The network the checks use; it goes through the program's proxy (the application proxy).
    QNetworkAccessManager& network() { return m_network; }

private:
    // Reads an answer; a valid one records the day.
    core::UpdateAnswer evaluate(const std::optional<QByteArray>& body);
    void offerDownload(TfrmCheckNew& dialog);

    Host m_host;
    QNetworkAccessManager m_network;
    QPointer<UpdateRequest> m_background;
    bool m_backgroundRunning = false;
};

}  // namespace pelto::ui

#include "ui/engine/downloads.h"

#include "ui/base/questions.h"

#include <QStatusBar>

#include <QFileInfo>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include "ui/engine/user_prompts.h"

namespace pelto::ui {

DownloadController::DownloadController(QWebEngineProfile* profile, UserPrompts& prompts, QObject* parent)
    : QObject(parent)
    , m_prompts(prompts)
{
    connect(profile, &QWebEngineProfile::downloadRequested, this, &DownloadController::handle);
}

void DownloadController::handle(QWebEngineDownloadRequest* download)
{
    if (!download || download->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;

    if (!download->isSavePageDownload()) {
        const QString path = m_prompts.chooseDownloadPath(download->suggestedFileName(), m_lastFolder);
        if (path.isEmpty()) {
            download->cancel();
            return;
        }
        const QFileInfo target(path);
        download->setDownloadDirectory(target.absolutePath());
        download->setDownloadFileName(target.fileName());
        if (target.absolutePath() != m_lastFolder) {
            m_lastFolder = target.absolutePath();
            emit lastFolderChanged(m_lastFolder);
        }
    }
    track(download);
    download->accept();
}

void DownloadController::track(QWebEngineDownloadRequest* download)
{
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this, download] {
        const qint64 total = download->totalBytes();
        const int percent = total > 0 ? int(download->receivedBytes() * 100 / total) : -1;
        emit progress(download->downloadFileName(), percent);
    });
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download] {
        if (!download->isFinished())
            return;
        const QString name = download->downloadFileName();
        if (download->state() == QWebEngineDownloadRequest::DownloadCompleted) {
            emit finished(name, true, MessageQText(core::Msg::sDownloadFinished, {name}));
            return;
        }
        QString reason = download->state() == QWebEngineDownloadRequest::DownloadCancelled
                             ? QStringLiteral("cancelled")
                             : download->interruptReasonString();
        if (reason.isEmpty())
            reason = QStringLiteral("unknown error");
        emit finished(name, false, MessageQText(core::Msg::sDownloadFailed, {name, reason}));
    });
}

void ShowDownloadsOn(DownloadController& downloads, QStatusBar& statusBar)
{
    QStatusBar* status = &statusBar;
    QObject::connect(&downloads, &DownloadController::progress, status, [status](const QString& fileName, int percent) {
        status->showMessage(MessageQText(core::Msg::sDownloading, {fileName, QString::number(percent)}), 2000);
    });
    QObject::connect(&downloads, &DownloadController::finished, status,
                     [status](const QString&, bool, const QString& message) { status->showMessage(message, 8000); });
}

}  // namespace pelto::ui

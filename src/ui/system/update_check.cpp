#include "ui/system/update_check.h"

#include "ui/base/questions.h"

#include "core/app/action_ids.h"
#include "ui/base/action_registry.h"
#include "ui/language/interface_language.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelto::ui {

namespace {

// A build number with room for spaces and line breaks around it; anything longer is no answer.
constexpr qint64 kLongestAnswer = 4096;
constexpr int kTransferTimeoutMs = 15000;
// A server that trickles bytes never trips the transfer time-out; this ends the request anyway.
constexpr int kWholeRequestMs = 60000;

#ifndef PELTO_UPDATE_SITE
#define PELTO_UPDATE_SITE "https://peltobrowser.org"
#endif

QUrl resolvedOnSite(const QString& path)
{
    QUrl site = UpdateSite();
    QString base = site.path();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    site.setPath(base + path);
    return site;
}

}  // namespace

QUrl UpdateSite()
{
    const QByteArray fromEnvironment = qgetenv("PELTO_UPDATE_SITE");
    return QUrl(QString::fromUtf8(fromEnvironment.isEmpty() ? QByteArray(PELTO_UPDATE_SITE) : fromEnvironment));
}

QUrl UpdateVersionUrl()
{
    return resolvedOnSite(QStringLiteral("/update/version.htm"));
}

QUrl UpdateDownloadUrl()
{
    return resolvedOnSite(QStringLiteral("/download.html"));
}

UpdateRequest::UpdateRequest(QNetworkAccessManager& network, const QUrl& url, QObject* parent)
    : QObject(parent)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Pelto Browser Update"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(kTransferTimeoutMs);
    m_reply = network.get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        // Aborting inside the reply's own progress report upsets it: the end waits a turn.
        if (received > kLongestAnswer)
            QMetaObject::invokeMethod(this, [this] { end(std::nullopt); }, Qt::QueuedConnection);
    });
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        if (!m_reply)
            return;
        const bool ok = m_reply->error() == QNetworkReply::NoError
            && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
        end(ok ? std::optional<QByteArray>(m_reply->read(kLongestAnswer + 1)) : std::nullopt);
    });
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { end(std::nullopt); });
    m_deadline.start(kWholeRequestMs);
}

UpdateRequest::~UpdateRequest()
{
    abort();
}

void UpdateRequest::abort()
{
    m_deadline.stop();
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void UpdateRequest::end(std::optional<QByteArray> body)
{
    if (!m_reply)
        return;
    abort();
    emit finished(std::move(body));
}

TfrmCheckNew::TfrmCheckNew(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmCheckNew"));
    setWindowTitle(tr("Check for New Version"));
    auto* column = new QVBoxLayout(this);
    m_cover = new QLabel(this);
    m_cover->setObjectName(QStringLiteral("pnlCover"));
    m_cover->setAlignment(Qt::AlignCenter);
    m_cover->setMinimumHeight(89);
    column->addWidget(m_cover);
    m_lblNew = new QLabel(
        tr("A new version of Pelto Browser is available. Do you want to download the new version?"), this);
    m_lblNew->setObjectName(QStringLiteral("lblNew"));
    m_lblNew->setWordWrap(true);
    m_lblNew->hide();
    column->addWidget(m_lblNew);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_yes = new QPushButton(tr("Yes"), this);
    m_yes->setObjectName(QStringLiteral("btnYes"));
    m_yes->hide();
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_yes);
    buttons->addWidget(m_cancel);
    column->addLayout(buttons);
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(356, 116);
    ApplyLanguage(this);
}

void TfrmCheckNew::showChecking()
{
    m_cover->setText(MessageQText(core::Msg::sCheckingNew));
}

void TfrmCheckNew::showAnswer(core::UpdateAnswer answer)
{
    switch (answer) {
    case core::UpdateAnswer::Newer:
        m_cover->hide();
        m_lblNew->show();
        m_cancel->setText(tr("No"));
        m_yes->show();
        m_yes->setDefault(true);
        m_yes->setFocus();
        break;
    case core::UpdateAnswer::Latest:
        m_cover->setText(MessageQText(core::Msg::sLatestVersion));
        m_cancel->setText(tr("OK"));
        break;
    case core::UpdateAnswer::Invalid:
        m_cover->setStyleSheet(QStringLiteral("color: red"));
        m_cover->setText(MessageQText(core::Msg::sFailDLVer));
        m_cancel->setText(tr("Close"));
        break;
    }
}

UpdateCheck::UpdateCheck(Host host, ActionRegistry& actions, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
{
    // No proxy is set on the network: it follows the application proxy, the program's setting.
    actions.onTriggered(core::act::actCheckNew, [this] { CheckNew(); });
}

void UpdateCheck::startIfDue()
{
    if (m_background || !core::UpdateCheckDue(m_host.lastCheck(), m_host.today()))
        return;
    m_background = new UpdateRequest(m_network, UpdateVersionUrl(), this);
    m_backgroundRunning = true;
    connect(m_background, &UpdateRequest::finished, this, [this](std::optional<QByteArray> body) {
        m_background->deleteLater();
        if (evaluate(body) == core::UpdateAnswer::Newer) {
            TfrmCheckNew dialog(m_host.dialogParent);
            dialog.showAnswer(core::UpdateAnswer::Newer);
            offerDownload(dialog);
        }
        m_backgroundRunning = false;
    });
}

void UpdateCheck::abortBackground()
{
    if (m_background) {
        m_background->abort();
        m_background->deleteLater();
    }
    m_backgroundRunning = false;
}

void UpdateCheck::CheckNew()
{
    abortBackground();
    TfrmCheckNew dialog(m_host.dialogParent);
    dialog.showChecking();
    auto* request = new UpdateRequest(m_network, UpdateVersionUrl(), &dialog);
    connect(request, &UpdateRequest::finished, &dialog,
            [this, &dialog](std::optional<QByteArray> body) { dialog.showAnswer(evaluate(body)); });
    // Closing the dialog in any way abandons the request with it.
    offerDownload(dialog);
}

core::UpdateAnswer UpdateCheck::evaluate(const std::optional<QByteArray>& body)
{
    if (!body)
        return core::UpdateAnswer::Invalid;
    const core::UpdateAnswer answer = core::EvaluateUpdateAnswer(body->toStdString());
    if (answer != core::UpdateAnswer::Invalid)
        m_host.writeLastCheck(core::FormatCheckDate(m_host.today()));
    return answer;
}

void UpdateCheck::offerDownload(TfrmCheckNew& dialog)
{
    if (dialog.exec() == QDialog::Accepted)
        m_host.openInNewPage(UpdateDownloadUrl());
}

}  // namespace pelto::ui

#include "ui/engine/program_network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <atomic>

namespace pelto::ui {

namespace {

std::atomic<bool> g_offline {false};

class OfflineAwareNetwork : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* data) override
    {
        if (!g_offline.load())
            return QNetworkAccessManager::createRequest(operation, request, data);
        // An address of a scheme no backend serves: the reply fails on its own, before anything
        // is sent, and its owner hears of it the usual way.
        QNetworkRequest refused(request);
        refused.setUrl(QUrl(QStringLiteral("offline:") + request.url().toString(QUrl::RemoveScheme)));
        return QNetworkAccessManager::createRequest(operation, refused, nullptr);
    }
};

}  // namespace

QNetworkAccessManager& ProgramNetwork()
{
    static QPointer<QNetworkAccessManager> client;
    if (!client) {
        client = new OfflineAwareNetwork(QCoreApplication::instance());
        client->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return *client;
}

void SetProgramProxy(const core::ProxyChoice& choice)
{
    switch (choice.mode) {
    case core::ConnectionMode::SystemSetting:
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        return;
    case core::ConnectionMode::Direct:
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        return;
    case core::ConnectionMode::Proxy:
        QNetworkProxyFactory::setUseSystemConfiguration(false);
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(choice.host), choice.port));
        return;
    }
}

void SetProgramOffline(bool offline)
{
    g_offline.store(offline);
}

bool ProgramOffline()
{
    return g_offline.load();
}

}  // namespace pelto::ui

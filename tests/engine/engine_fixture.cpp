#include "engine_fixture.h"

#include <QEventLoop>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpSocket>
#include <QTimer>

namespace pelto::enginetest {

using test::HttpTestServer;

// Runs the event loop until the condition holds. The loop keeps running between checks: the
// engine's tasks run on this thread, and QTest::qWaitFor's sleeps make every load take seconds.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(10);
    loop.exec();
    return condition();
}

namespace {

// A self-signed certificate for 127.0.0.1, which the engine does not trust.
const char kTestKey[] =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgnptBJCE0xeZjEws9\n"
    "ZWDB6l55ciASY791lfTccYvRp1OhRANCAATYZKwA+uQeuzPgdq2aBMFxhy72/ZA4\n"
    "IAh9xQy6ctOhrXpNfZOQPn3C0Y07jdpQ7MJHCNHHGHwzTQw3lYZQdAME\n"
    "-----END PRIVATE KEY-----\n";
const char kTestCertificate[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBkDCCATagAwIBAgIURfijBg/7nPzpYKV9jAqPibgngOQwCgYIKoZIzj0EAwIw\n"
    "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxMTEyNTg0N1oYDzIxMjYxMTE3\n"
    "MTI1ODQ3WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
    "PQMBBwNCAATYZKwA+uQeuzPgdq2aBMFxhy72/ZA4IAh9xQy6ctOhrXpNfZOQPn3C\n"
    "0Y07jdpQ7MJHCNHHGHwzTQw3lYZQdAMEo2QwYjAdBgNVHQ4EFgQUJfE1QhsG5lyV\n"
    "bHwL3rTs2JKRITcwHwYDVR0jBBgwFoAUJfE1QhsG5lyVbHwL3rTs2JKRITcwDwYD\n"
    "VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC\n"
    "ID9uDo0M9arRq6IcKYapp6PcmIAScCMXRSemY3UM5PgEAiEAh69Ojw+hWrD2sq1c\n"
    "HBKpstV6G0Fej+LpXQfVkKhpaMw=\n"
    "-----END CERTIFICATE-----\n";

HttpTestServer::Response html(const QByteArray& body)
{
    return HttpTestServer::Response {200, "text/html; charset=utf-8", body, {}, 0};
}

// One engine profile, server and set of prompts for the whole run.
class Engine : public ::testing::Environment {
public:
    static Engine* instance;

    void SetUp() override
    {
        instance = this;
        server = std::make_unique<HttpTestServer>();
        ASSERT_TRUE(server->start());
        addRoutes();
        factory = std::make_unique<ui::WebEngineControlFactory>(QString(), keys, prompts);
    }
    void TearDown() override
    {
        factory.reset();
        server.reset();
    }

    std::unique_ptr<HttpTestServer> server;
    platform::MemoryKeyStore keys;
    ScriptedPrompts prompts;
    std::unique_ptr<ui::WebEngineControlFactory> factory;

private:
    void addRoutes()
    {
        server->route("/a", titled("A", "<a href='/b'>b</a>"));
        server->route("/b", titled("B"));
        server->route("/c", titled("C"));
        server->route("/hover", titled("Hover", "<a href='/b' style='display:block;position:fixed;left:0;top:0;"
                                                "width:200px;height:200px'>b</a>"));
        server->route("/post", [](const HttpTestServer::Request& request) {
            return html(titled("Posted " + request.method));
        });
        // The opener of a new window. window.open returns a window even when the request is
        // refused later, so the title only says that the script went past it.
        server->route("/opener", html(titled("Opener", "<script>window.onload = function() {"
                                                      " window.open('/popup-target');"
                                                      " document.title = 'asked'; };</script>")));
        server->route("/popup-target", titled("Popup"));
        server->route("/link-opener",
                      titled("Links", "<a href='/popup-target' target='_blank' style='display:block;position:fixed;"
                                      "left:0;top:0;width:100%;height:100%'>open</a>"
                                      "<script>requestAnimationFrame(function() { requestAnimationFrame("
                                      "function() { document.title = 'ready'; }); });</script>"));
        server->route("/placed-opener",
                      html(titled("Opener", "<script>window.onload = function() { window.open('/placed',"
                                            " '_blank', 'width=400,height=300,left=20,top=30'); };</script>")));
        server->route("/placed", html(titled("Placed", "<script>window.onload = function() {"
                                                      " resizeTo(500, 350); moveTo(70, 80);"
                                                      " setTimeout(function() { moveTo(90, 100);"
                                                      " document.title = 'moved'; }, 300); };</script>")));
        HttpTestServer::Response file {200, "application/octet-stream", downloadBody(),
                                       {{"Content-Disposition", "attachment; filename=\"report.bin\""}}, 0};
        server->route("/report.bin", file);
        server->route("/confirm", titled("Wait", "<script>document.title = confirm('Go on?') ? 'yes' : 'no';</script>"));
        server->route("/prompt", titled("Wait", "<script>var v = prompt('Your name?', 'guest');"
                                                " document.title = v === null ? 'cancelled' : 'name:' + v;</script>"));
        server->route("/alert", titled("Wait", "<script>alert('Hi'); document.title = 'after alert';</script>"));
        server->route("/notify", titled("Wait", "<script>Notification.requestPermission().then("
                                                "function(r) { document.title = 'perm:' + r; });</script>"));
        server->route("/media", [](const HttpTestServer::Request& request) {
            const QByteArray query = request.path.mid(request.path.indexOf('?') + 1);
            return html(titled("static", "<img src='/pic.png?" + query + "'>"
                                         "<script>document.title = 'scripted';</script>"));
        });
        server->route("/close", titled("Closing", "<script>window.onload = function() { window.close(); };</script>"));
        server->route("/edit", titled("Edit", "<p>Some text to select</p>"));
        server->route("/pic.png", HttpTestServer::Response {200, "image/png", QByteArray(64, '\0'), {}, 0});
        server->route("/fullscreen",
                      titled("Full", "<button style='position:fixed;left:0;top:0;width:100%;height:100%'"
                                     " onclick='document.documentElement.requestFullscreen()'>go</button>"
                                     // Two frames drawn: the button now takes clicks.
                                     "<script>requestAnimationFrame(function() { requestAnimationFrame("
                                     "function() { document.title = 'ready'; }); });</script>"));
        for (const QString& folder : {QStringLiteral("/ok"), QStringLiteral("/cancel")}) {
            const QString realm = folder == "/ok" ? "Pelto Test" : "Pelto Other";
            server->route(folder + "/auth", [realm](const HttpTestServer::Request& request) {
                if (request.headers.value("authorization") == "Basic " + QByteArray("user:secret").toBase64())
                    return html(titled("Welcome"));
                return HttpTestServer::Response {401, "text/html; charset=utf-8", titled("Denied"),
                                                 {{"WWW-Authenticate", "Basic realm=\"" + realm.toUtf8() + "\""}}, 0};
            });
        }
    }
};
Engine* Engine::instance = nullptr;
[[maybe_unused]] const ::testing::Environment* const kEngine = ::testing::AddGlobalTestEnvironment(new Engine);

}  // namespace

bool TlsTestServer::start()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(QByteArray(kTestCertificate)));
    configuration.setPrivateKey(QSslKey(QByteArray(kTestKey), QSsl::Ec));
    m_server.setSslConfiguration(configuration);
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                const QByteArray body = "<html><head><title>Secure</title></head></html>";
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                              "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        }
    });
    return m_server.listen(QHostAddress(QHostAddress::LocalHost), 0);
}

QByteArray titled(const QByteArray& title, const QByteArray& body)
{
    return "<!DOCTYPE html><html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

QByteArray downloadBody()
{
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.append(char('a' + i % 26));
    return bytes;
}

HttpTestServer& server() { return *Engine::instance->server; }
platform::MemoryKeyStore& keys() { return Engine::instance->keys; }
ScriptedPrompts& prompts() { return Engine::instance->prompts; }
ui::WebEngineControlFactory& factory() { return *Engine::instance->factory; }

QString url(const QString& path)
{
    return server().url(path).toString();
}

}  // namespace pelto::enginetest

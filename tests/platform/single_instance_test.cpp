#include "platform/single_instance.h"
#include "support/temp_env.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The running copy, played by a real second process.
class InstanceHandOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.path() + "/instance";
    }

    void TearDown() override
    {
        if (m_server) {
            m_server->kill();
            m_server->waitForFinished(5000);
        }
    }

    std::unique_ptr<QProcess> startServer(int stallMs = 5000)
    {
        auto server = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PEER_STALL_MS", QString::number(stallMs));
        server->setProcessEnvironment(env);
        server->start(PELTO_INSTANCE_PEER, {"serve", m_path});
        EXPECT_TRUE(server->waitForStarted(5000));
        EXPECT_TRUE(waitForLine(*server, "LISTENING"));
        return server;
    }

    // Runs a later start; returns its output.
    QString send(const QStringList& arguments)
    {
        QProcess client;
        client.start(PELTO_INSTANCE_PEER, QStringList {"send", m_path} + arguments);
        EXPECT_TRUE(client.waitForFinished(30000));
        EXPECT_EQ(client.exitCode(), 0);
        return QString::fromLatin1(client.readAllStandardOutput()).trimmed();
    }

    // Reads the server's output until a line equal to `line` arrives.
    bool waitForLine(QProcess& process, const QByteArray& line, int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            while (process.canReadLine()) {
                const QByteArray read = process.readLine().trimmed();
                m_lines << read;
                if (read == line)
                    return true;
            }
            process.waitForReadyRead(100);
        }
        return false;
    }

    // The server's line for one message.
    static QByteArray textsLine(const QList<QByteArray>& texts)
    {
        QByteArray line = "TEXTS";
        for (const QByteArray& text : texts)
            line += ' ' + text.toHex();
        return line;
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<QProcess> m_server;
    QList<QByteArray> m_lines;
};

// Runs the peer with arguments taken byte for byte (QProcess would re-encode them as UTF-8).
int runPeerWithBytes(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    std::vector<std::string> all {PELTO_INSTANCE_PEER};
    all.insert(all.end(), arguments.begin(), arguments.end());
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(InstanceHandOver, SecondStartsHandTheirTextsOverIntact)
{
    m_server = startServer();
    EXPECT_EQ(send({"http://a.example/", "two words"}), "handled");
    EXPECT_TRUE(waitForLine(*m_server, textsLine({"http://a.example/", "two words"})));

    // No arguments: a message without texts.
    EXPECT_EQ(send({}), "handled");
    EXPECT_TRUE(waitForLine(*m_server, "TEXTS"));

    // A file name that is not UTF-8 arrives byte for byte.
    const std::string latin1 = "/tmp/\xe9t\xe9.html";
    ASSERT_EQ(runPeerWithBytes({"send", m_path.toStdString(), latin1}), 0);
    EXPECT_TRUE(waitForLine(*m_server, textsLine({QByteArray::fromStdString(latin1)})));

    // A single text in the form earlier versions send: the text and its zero.
    QLocalSocket old;
    old.connectToServer(m_path);
    ASSERT_TRUE(old.waitForConnected(5000));
    old.write(QByteArray("http://old.example/ b", 22));
    ASSERT_TRUE(old.waitForReadyRead(10000));
    EXPECT_EQ(old.readAll(), QByteArray(1, '\1'));
    EXPECT_TRUE(waitForLine(*m_server, textsLine({"http://old.example/ b"})));
}

TEST_F(InstanceHandOver, OnlyOneCopyBecomesTheRunningCopy)
{
    m_server = startServer();
    QProcess second;
    second.start(PELTO_INSTANCE_PEER, {"serve", m_path});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 3);
    EXPECT_EQ(second.readAllStandardOutput().trimmed(), "secondary");
}

TEST_F(InstanceHandOver, ManyClientsAtOnceAreAllServed)
{
    m_server = startServer();
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int i = 0; i < 12; ++i) {
        auto client = std::make_unique<QProcess>();
        client->start(PELTO_INSTANCE_PEER, {"send", m_path, QString("page%1").arg(i)});
        clients.push_back(std::move(client));
    }
    for (auto& client : clients) {
        ASSERT_TRUE(client->waitForFinished(30000));
        EXPECT_EQ(client->readAllStandardOutput().trimmed(), "handled");
    }
    for (int i = 0; i < 12; ++i) {
        const QByteArray expected = textsLine({QString("page%1").arg(i).toLatin1()});
        if (!m_lines.contains(expected)) {
            EXPECT_TRUE(waitForLine(*m_server, expected)) << expected.constData();
        }
    }
}

TEST_F(InstanceHandOver, OversizedMessageIsRefusedAndTheSenderEnds)
{
    m_server = startServer();
    // Far above the limit (1 MB; one argument may hold at most 128 KiB here).
    QStringList huge;
    for (int i = 0; i < 10; ++i)
        huge << QString(100 * 1024, 'x');
    EXPECT_EQ(send(huge), "not handled");
    EXPECT_EQ(send({"after"}), "handled");
    EXPECT_TRUE(waitForLine(*m_server, textsLine({"after"})));
}

TEST_F(InstanceHandOver, LeftoverSocketOfACrashedCopyDoesNotBlockTheNextStart)
{
    m_server = startServer();
    m_server->kill();  // no chance to remove its socket
    m_server->waitForFinished(5000);
    ASSERT_TRUE(QFileInfo::exists(m_path));

    m_server = startServer();
    EXPECT_EQ(send({"again"}), "handled");
    EXPECT_TRUE(waitForLine(*m_server, textsLine({"again"})));
}

TEST_F(InstanceHandOver, NoRunningCopyMeansThisStartRuns)
{
    // A socket file nobody listens on, as a copy that died leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = m_path.toLocal8Bit();
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);

    pelto::platform::InstanceProbe probe(m_path);
    EXPECT_FALSE(probe.anotherCopyRuns());
    EXPECT_FALSE(probe.handOver({"x"}, 0));
    pelto::platform::HandOverServer server;
    EXPECT_TRUE(server.listen(probe));
    EXPECT_TRUE(server.isListening());
}

// Both ends in this process, on the clocks the tests drive.
class InstanceTiming : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.path() + "/instance";
        pelto::platform::InstanceProbe first(m_path);
        ASSERT_FALSE(first.anotherCopyRuns());
        m_server.setStallTimeout(5000);
        m_server.setClock([this] { return m_now; });
        ASSERT_TRUE(m_server.listen(first));
    }

    // Sends one message in the form earlier versions use; true once the server answered.
    bool sendOld(const QByteArray& text)
    {
        QLocalSocket socket;
        socket.connectToServer(m_path);
        if (!socket.waitForConnected(5000))
            return false;
        socket.write(text + '\0');
        return pelto::test::waitUntil([&] { return socket.bytesAvailable() > 0; }, 10000)
            && socket.readAll() == QByteArray(1, '\1');
    }

    QTemporaryDir m_dir;
    QString m_path;
    qint64 m_now = 0;
    pelto::platform::HandOverServer m_server;
};

TEST_F(InstanceTiming, TheSenderWaitsBeforeItSends)
{
    QByteArrayList texts;
    std::atomic<int> received {0};
    QObject::connect(&m_server, &pelto::platform::HandOverServer::textsReceived, [&](const QByteArrayList& t) {
        texts = t;
        ++received;
    });
    std::atomic<bool> sentEarly {false};
    std::atomic<long long> waited {-1};
    std::atomic<bool> handled {false};
    std::atomic<bool> done {false};
    std::thread later([&] {
        pelto::platform::InstanceProbe probe(m_path);
        if (probe.anotherCopyRuns()) {
            probe.setWait([&](std::chrono::milliseconds wait) {
                waited = wait.count();
                sentEarly = received > 0;
            });
            handled = probe.handOver({"http://a.example/"});
        }
        done = true;
    });
    EXPECT_TRUE(pelto::test::waitUntil([&] { return done.load(); }));
    later.join();
    EXPECT_TRUE(handled);
    EXPECT_EQ(waited, 500);
    EXPECT_FALSE(sentEarly);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(texts, QByteArrayList {"http://a.example/"});
}

TEST_F(InstanceTiming, AClientThatSendsNothingIsDroppedOnceItsTimeIsUp)
{
    QSignalSpy connected(&m_server, &pelto::platform::HandOverServer::activationRequested);
    QLocalSocket silent;
    silent.connectToServer(m_path);
    ASSERT_TRUE(silent.waitForConnected(5000));
    ASSERT_TRUE(pelto::test::waitUntil([&] { return connected.count() == 1; }));

    // The server looks for stalled clients as each later start connects, before answering it; so
    // once a later start has its answer, the silent client's end is closed or not for good.
    // (The silent socket may have seen the end already while the test waited for the answer.)
    auto closedByServer = [&silent] {
        char byte;
        return silent.state() == QLocalSocket::UnconnectedState
            || ::recv(int(silent.socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    };
    m_now = 4999;
    EXPECT_TRUE(sendOld("first"));
    EXPECT_FALSE(closedByServer());

    m_now = 5000;
    EXPECT_TRUE(sendOld("second"));
    EXPECT_TRUE(closedByServer());
}

}  // namespace

#pragma once

#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace pelto::platform {

// Path of the local socket through which a second start reaches the running copy: a name made
// of "PeltoBrowser.OneInstance.CriticalSection" and the user id, in the user's runtime folder
// (or the temporary folder when there is none).
QString instanceServerPath();

// The single-instance test of a start. It runs before any application object exists, so it
// uses the socket directly. While the probe says no copy runs it keeps holding the start lock,
// so that a start made at the same moment waits until this copy listens.
class InstanceProbe {
public:
    explicit InstanceProbe(QString serverPath = instanceServerPath());
    ~InstanceProbe();
    InstanceProbe(const InstanceProbe&) = delete;
    InstanceProbe& operator=(const InstanceProbe&) = delete;

    // True when a running copy accepted a connection (kept for handOver). Also true when the
    // start lock cannot be had at all: as with a named mutex that cannot be created, this start
    // then hands over to whatever answers and ends.
    bool anotherCopyRuns();

    // Waits waitBeforeSendMs, sends the hand-over message with the texts and waits up to
    // answerTimeoutMs for the running copy to say it has handled them. False when nothing was
    // delivered (no connection, the copy went away or refused the message).
    bool handOver(const std::vector<std::string>& texts, int waitBeforeSendMs = 500, int answerTimeoutMs = 60000);

    // How handOver waits before sending (the running copy comes to the front meanwhile); a
    // plain sleep unless replaced.
    using Wait = std::function<void(std::chrono::milliseconds)>;
    void setWait(Wait wait) { m_wait = std::move(wait); }

    // Releases the start lock (done by HandOverServer::listen once it listens).
    void releaseLock();

    const QString& serverPath() const { return m_serverPath; }

private:
    QString m_serverPath;
    std::unique_ptr<QLockFile> m_lock;
    int m_fd = -1;
    Wait m_wait;
};

// The running copy's end of the hand-over: accepts connections of later starts, reads one
// hand-over message from each and answers once the text has been handled.
class HandOverServer : public QObject {
    Q_OBJECT
public:
    explicit HandOverServer(QObject* parent = nullptr);
    ~HandOverServer() override;

    // Listens on the probe's path, reachable by this user only. A socket left behind by a copy
    // that crashed is removed first (the probe found nobody answering on it). Releases the
    // probe's start lock in every case.
    bool listen(InstanceProbe& probe);

    // Stops accepting later starts (the running copy is ending).
    void close();

    bool isListening() const;

    // A client that has not sent a complete message within this time is dropped.
    void setStallTimeout(int ms) { m_stallTimeoutMs = ms; }

    // The clock that times stalled clients, in milliseconds; a monotonic clock unless replaced.
    // Stalled clients are looked for periodically and whenever a later start connects.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }

signals:
    // A later start connected: bring the window to the front.
    void activationRequested();
    // A later start handed over these texts (8-bit, none empty; no texts when it had no
    // arguments). The sender waits until the connected slots have returned.
    void textsReceived(const QByteArrayList& texts);

private:
    void acceptConnections();
    void readFrom(QLocalSocket* socket);
    void drop(QLocalSocket* socket);
    void dropStalledClients();

    struct Client;
    QLocalServer* m_server = nullptr;
    QHash<QLocalSocket*, Client*> m_clients;
    int m_stallTimeoutMs = 5000;
    Clock m_clock;
    QTimer m_stallCheck;
};

}  // namespace pelto::platform

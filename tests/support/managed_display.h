#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace pelto::test {

// A display of its own with a window manager on it (Xvfb and openbox), so that the window's
// state is the one a desktop gives it and input can be sent to it as the user sends it.
class ManagedDisplay {
public:
    ~ManagedDisplay();

    // Empty when it runs, else what is missing. Starting it again keeps the display it has.
    QString start();

    // The environment with this display in place of the test run's.
    QProcessEnvironment environment(QProcessEnvironment env) const;

    // Runs an X tool on this display; returns its output.
    QString run(const QString& tool, const QStringList& arguments) const;

    // The managed top-level window of a process, or empty.
    QString windowOf(qint64 pid) const;

    // The window's _NET_WM_STATE atoms.
    QString state(const QString& window) const { return run("xprop", {"-id", window, "_NET_WM_STATE"}); }

    static bool maximized(const QString& state);

private:
    QProcess m_server;
    QProcess m_windowManager;
    QString m_name;
};

}  // namespace pelto::test

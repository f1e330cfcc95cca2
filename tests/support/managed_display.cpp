#include "support/managed_display.h"

#include "support/temp_env.h"

#include <QRegularExpression>
#include <QStandardPaths>

namespace pelto::test {

ManagedDisplay::~ManagedDisplay()
{
    for (QProcess* process : {&m_windowManager, &m_server}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
}

QString ManagedDisplay::start()
{
    if (m_server.state() == QProcess::Running && m_windowManager.state() == QProcess::Running)
        return {};  // already up: a test may start it early to put something on it first
    for (const char* tool : {"Xvfb", "openbox", "xprop", "xdotool"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return QString("%1 is not installed (scripts/deps test)").arg(tool);
    }
    // Xvfb picks a free display and writes its number to the descriptor given.
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    if (!waitUntil([&] { return m_server.canReadLine() || m_server.state() == QProcess::NotRunning; }, 20000)
        || !m_server.canReadLine())
        return "Xvfb did not start";
    m_name = ":" + QString::fromLatin1(m_server.readLine().trimmed());
    m_windowManager.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
    m_windowManager.start("openbox", {});
    if (!waitUntil([&] { return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"); }, 20000))
        return "openbox did not start";
    return {};
}

QProcessEnvironment ManagedDisplay::environment(QProcessEnvironment env) const
{
    env.insert("DISPLAY", m_name);
    env.remove("QT_QPA_PLATFORM");
    env.remove("WAYLAND_DISPLAY");
    return env;
}

QString ManagedDisplay::run(const QString& tool, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
    process.start(tool, arguments);
    process.waitForFinished(10000);
    return QString::fromLatin1(process.readAllStandardOutput());
}

QString ManagedDisplay::windowOf(qint64 pid) const
{
    const QString list = run("xprop", {"-root", "_NET_CLIENT_LIST"});
    const QRegularExpression id("0x[0-9a-f]+");
    for (auto it = id.globalMatch(list.section('#', 1)); it.hasNext();) {
        const QString window = it.next().captured();
        // Only a plain top-level window: the splash before the main window, and the dialogs the
        // program shows, are never the one meant.
        if (run("xprop", {"-id", window, "_NET_WM_PID"}).trimmed().endsWith(" = " + QString::number(pid))
            && run("xprop", {"-id", window, "_NET_WM_WINDOW_TYPE"}).contains("_NET_WM_WINDOW_TYPE_NORMAL"))
            return window;
    }
    return {};
}

bool ManagedDisplay::maximized(const QString& state)
{
    return state.contains("_NET_WM_STATE_MAXIMIZED_VERT") && state.contains("_NET_WM_STATE_MAXIMIZED_HORZ")
        && !state.contains("_NET_WM_STATE_HIDDEN");
}

}  // namespace pelto::test

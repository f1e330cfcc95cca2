#include "support/browser_window.h"

#include "support/temp_env.h"
#include "ui/app/app_context.h"

#include <QDialog>
#include <QFile>

#include <gtest/gtest.h>

namespace pelto::test {

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode)
{
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

}  // namespace

bool waitForInitialisation(ui::TfrmPeltoBrowser& window, int timeoutMs)
{
    return waitUntil([&] { return window.initialised(); }, timeoutMs);
}

TestBrowser::TestBrowser(ui::WebControlFactory& controls) : m_controls(controls)
{
}

TestBrowser::~TestBrowser()
{
    destroyWindow();
}

QString TestBrowser::folder() const
{
    return m_dir.isValid() ? m_dir.path() : QString();
}

QString TestBrowser::filePath(const QString& name) const
{
    return m_dir.filePath(name);
}

QString TestBrowser::iniPath() const
{
    return filePath(QStringLiteral("pbrowser.ini"));
}

bool TestBrowser::writeSettings(const QByteArray& lines)
{
    return writeFile(QStringLiteral("pbrowser.ini"), "[Pelto Browser Settings]\n" + lines);
}

bool TestBrowser::appendSettings(const QByteArray& lines)
{
    return writeBytes(iniPath(), lines, QIODevice::Append);
}

QString TestBrowser::settingsText() const
{
    return QString::fromUtf8(fileBytes(QStringLiteral("pbrowser.ini")));
}

bool TestBrowser::writeFile(const QString& name, const QByteArray& bytes)
{
    return writeBytes(filePath(name), bytes, QIODevice::WriteOnly);
}

QByteArray TestBrowser::fileBytes(const QString& name) const
{
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ui::TfrmPeltoBrowser& TestBrowser::build(std::vector<std::string> commandLineTexts)
{
    EXPECT_TRUE(m_dir.isValid());
    m_settings.OpenSettings(iniPath());
    ui::AppContext context;
    context.settings = &m_settings;
    context.keyStore = &m_keys;
    context.pendingOpens = &m_pending;
    context.webControls = &m_controls;
    context.browsingData = m_browsingData;
    context.programFolder = m_dir.path() + "/";
    context.dataFolder = m_dir.path() + "/";
    context.commandLineTexts = std::move(commandLineTexts);
    context.runStartDialog = [this](QDialog& dialog) { m_startDialogs << dialog.objectName(); };
    context.bandClasses = m_bandClasses;
    if (m_trayAvailable)
        context.trayAvailable = [available = *m_trayAvailable] { return available; };
    m_window = std::make_unique<ui::TfrmPeltoBrowser>(context);
    return *m_window;
}

bool TestBrowser::waitForInitialisation(int timeoutMs)
{
    return m_window && test::waitForInitialisation(*m_window, timeoutMs);
}

ui::TfrmPeltoBrowser& TestBrowser::create(int timeoutMs, std::vector<std::string> commandLineTexts)
{
    build(std::move(commandLineTexts));
    EXPECT_TRUE(waitForInitialisation(timeoutMs)) << "the window's initialisation did not finish";
    return *m_window;
}

void TestBrowser::destroyWindow()
{
    m_window.reset();
}

}  // namespace pelto::test

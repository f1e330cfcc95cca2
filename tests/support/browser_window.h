#pragma once

#include "core/app/pending_opens.h"
#include "platform/key_store.h"
#include "platform/settings_file.h"
#include "ui/app/main_window.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelto::test {

// Runs the event loop until the window's deferred initialisation has finished; true when it
// finished within the time.
bool waitForInitialisation(ui::TfrmPeltoBrowser& window, int timeoutMs);

// A main window built the way the program builds it, on a temporary folder that serves as both
// program and data folder: the settings file, an in-memory key store, the pending opens and the
// web controls the test chooses. The window goes before everything it was built from.
class TestBrowser {
public:
    explicit TestBrowser(ui::WebControlFactory& controls);
    ~TestBrowser();
    TestBrowser(const TestBrowser&) = delete;
    TestBrowser& operator=(const TestBrowser&) = delete;

    // The temporary folder, without a trailing separator; empty when it could not be made.
    QString folder() const;
    QString filePath(const QString& name) const;
    // The settings file the window reads, "pbrowser.ini" in the folder.
    QString iniPath() const;

    // Replaces the settings file with the settings section holding the lines.
    bool writeSettings(const QByteArray& lines);
    // Adds lines at the end of the settings file.
    bool appendSettings(const QByteArray& lines);
    // The settings file's text; empty when there is none.
    QString settingsText() const;
    // Any file in the folder, written whole or read whole (empty when missing).
    bool writeFile(const QString& name, const QByteArray& bytes);
    QByteArray fileBytes(const QString& name) const;

    // Opens the settings file and builds the window; its deferred initialisation is still to
    // come. The command line's texts open a page each.
    ui::TfrmPeltoBrowser& build(std::vector<std::string> commandLineTexts = {});
    // Waits for the deferred initialisation of the window built last.
    bool waitForInitialisation(int timeoutMs);
    // Builds the window and waits for its initialisation; a wait that runs out fails the test.
    ui::TfrmPeltoBrowser& create(int timeoutMs, std::vector<std::string> commandLineTexts = {});
    // Destroys the window, so that another can be built on the same folder.
    void destroyWindow();

    // The outside toolbar bands the next window finds installed.
    void setBandClasses(ui::BandClasses classes) { m_bandClasses = std::move(classes); }
    // Whether the windows built from now on find a notification area for the tray icon (the
    // offscreen platform has none).
    void setTrayAvailable(bool available) { m_trayAvailable = available; }

    ui::TfrmPeltoBrowser& window() { return *m_window; }
    bool hasWindow() const { return m_window != nullptr; }
    platform::SettingsFile& settings() { return m_settings; }
    platform::MemoryKeyStore& keys() { return m_keys; }
    // What the engine keeps of the browsing, for the windows built from now on (none unless set).
    void setBrowsingData(ui::BrowsingData* data) { m_browsingData = data; }
    core::PendingOpens& pending() { return m_pending; }
    // The object names of the dialogs the start brought up ("frmTips", "frmDonate"), in order.
    // They are closed at once, as if the user had closed them.
    const QStringList& startDialogs() const { return m_startDialogs; }
    void clearStartDialogs() { m_startDialogs.clear(); }

private:
    QTemporaryDir m_dir;
    ui::WebControlFactory& m_controls;
    platform::SettingsFile m_settings;
    platform::MemoryKeyStore m_keys;
    core::PendingOpens m_pending;
    QStringList m_startDialogs;
    ui::BandClasses m_bandClasses;
    std::unique_ptr<ui::TfrmPeltoBrowser> m_window;
    ui::BrowsingData* m_browsingData = nullptr;
    std::optional<bool> m_trayAvailable;
};

}  // namespace pelto::test

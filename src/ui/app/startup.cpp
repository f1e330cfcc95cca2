#include "ui/app/startup.h"

#include "core/app/command_line.h"
#include "core/app/language_default.h"
#include "core/app/pending_opens.h"
#include "core/app/settings_keys.h"
#include "core/app/start_settings.h"
#include "core/collections/home_pages.h"
#include "platform/app_paths.h"
#include "platform/default_browser.h"
#include "platform/internet_settings.h"
#include "platform/key_store.h"
#include "platform/settings_file.h"
#include "platform/single_instance.h"
#include "platform/system_language.h"
#include "platform/termination_signals.h"
#include "ui/app/main_window.h"
#include "ui/app/pelto_application.h"
#include "ui/pages/status_bar.h"
#include "ui/base/start_trace.h"
#include "ui/dialogs/minor_dialogs.h"
#include "ui/language/interface_language.h"
#include "ui/system/set_default_dialog.h"
#include "ui/engine/browsing_data.h"
#include "ui/engine/downloads.h"
#include "ui/engine/render_path.h"
#include "ui/engine/user_prompts.h"
#include "ui/engine/webengine_factory.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace pelto::ui {

namespace {

// Qt aborts when it cannot reach a display; say so plainly instead.
bool displayAvailable()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::string currentFolder()
{
    std::error_code failed;
    return std::filesystem::current_path(failed).string();
}

bool fileExists(const std::string& path)
{
    // The bytes as they came: a file name need not be valid text.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The texts to open from the command line, files made absolute against the current folder.
std::vector<std::string> commandLineTexts(const std::vector<std::string>& arguments)
{
    return core::CommandLineTexts(arguments, currentFolder(), fileExists);
}

// What a start does before any window: the one-shot home-page mode, the hand-over to a copy
// that already runs, the registration switches, the display check. An exit code ends the start.
std::optional<int> startWithoutWindow(const std::vector<std::string>& arguments, platform::InstanceProbe& probe)
{
    // The one-shot home-page mode: no instance test, no settings file, no window.
    if (const auto address = core::HomePageModeAddress(arguments)) {
        platform::FileKeyStore keys(platform::defaultKeyStorePath());
        platform::SetStartPage(keys, core::StartPageToStore(*address, currentFolder(), fileExists));
        return 0;
    }

    // A copy already runs: bring it to the front, hand it the command line and end. Files are
    // named absolutely here, as the running copy works in a folder of its own.
    if (probe.anotherCopyRuns()) {
        probe.handOver(commandLineTexts(arguments));
        return 0;
    }

    // Nothing to register on this platform: a first start with a registration switch just ends.
    if (core::HasRegistrationSwitch(arguments))
        return 0;

    if (!displayAvailable()) {
        std::fputs("Pelto Browser needs a graphical display: DISPLAY is not set.\n", stderr);
        return 1;
    }
    return std::nullopt;
}

}  // namespace

int RunPeltoBrowser(int argc, char** argv)
{
    MarkStartStep("main");
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    platform::InstanceProbe probe;
    if (const std::optional<int> ended = startWithoutWindow(arguments, probe))
        return *ended;

    core::PendingOpens pendingOpens;  // the starting flag is on from here
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // the web engine asks for it
    PeltoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelto Browser"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelto Browser"));
    QApplication::setQuitOnLastWindowClosed(false);
    MarkStartStep("application object");
    const RenderPath renderPath = ChooseRenderPath();
    ApplyRenderPath(renderPath);
    MarkStartStep(renderPath.software ? "render path: software" : "render path: OpenGL");

    auto server = std::make_unique<platform::HandOverServer>();
    if (!server->listen(probe))
        server.reset();  // runs on, but later starts cannot reach this copy

    AppContext context;
    context.programFolder = platform::programFolder();
    context.dataFolder = platform::resolveDataFolder(context.programFolder);
    platform::SettingsFile settings;
    settings.OpenSettings(context.dataFolder + QStringLiteral("pbrowser.ini"));
    platform::FileKeyStore keyStore(platform::defaultKeyStorePath());

    core::SettingsStore& store = settings.store();
    const core::StartSettings start =
        core::ReadStartSettings(store, core::DefaultLanguageFile(platform::SystemLanguageId(), true, true));
    context.showInTaskBar = start.showInTaskBar;
    context.languageFile = start.languageFile;
    InterfaceLanguage language(context.programFolder + QStringLiteral("Lang/"), start.languageFile);
    InterfaceLanguage::setCurrent(&language);
    MarkStartStep("settings and key store");

    platform::XdgDefaultBrowser defaultBrowser =
        platform::XdgDefaultBrowser::forUser(keyStore, QCoreApplication::applicationFilePath());
    CheckDefaultBrowserAtStart(defaultBrowser, store);
    MarkStartStep("default browser");
    // After the question above: the splash stays on top and would hide it.
    context.splash = ShowSplash(store, [&pendingOpens] { return pendingOpens.starting(); });

    // The engine starts only here, after the instance test: two processes on one profile
    // folder would break each other.
    DialogUserPrompts prompts;
    WebEngineControlFactory webControls(context.dataFolder + QStringLiteral("engine/"), keyStore, prompts);
    DownloadController& downloads = webControls.downloads();
    downloads.setLastFolder(QString::fromStdString(start.lastDownloadFolder));
    QObject::connect(&downloads, &DownloadController::lastFolderChanged, [&store](const QString& folder) {
        store.WriteSetting(core::key::LastDownloadFolder, folder.toStdString());
    });

    const std::unique_ptr<BrowsingData> browsingData = MakeProfileBrowsingData(webControls.profile());
    MarkStartStep("engine profile");
    context.settings = &settings;
    context.webControls = &webControls;
    context.browsingData = browsingData.get();
    context.keyStore = &keyStore;
    context.instanceServer = server.get();
    context.pendingOpens = &pendingOpens;
    context.commandLineTexts = commandLineTexts(arguments);
    context.texturePages = !renderPath.software;

    auto window = std::make_unique<TfrmPeltoBrowser>(context);
    MarkStartStep("main window built");
    prompts.setParentWidget(window.get());
    ShowDownloadsOn(downloads, *window->statusBar());
    if (server) {
        QObject::connect(server.get(), &platform::HandOverServer::activationRequested, window.get(),
                         &TfrmPeltoBrowser::bringToFront);
        QObject::connect(server.get(), &platform::HandOverServer::textsReceived, window.get(),
                         &TfrmPeltoBrowser::receiveHandOver);
    }
    // A log-out or a kill request closes the program the orderly way.
    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::terminationRequested, window.get(),
                     &TfrmPeltoBrowser::closeForSessionEnd);
    // The last step of an orderly close ends the event loop.
    QObject::connect(window.get(), &TfrmPeltoBrowser::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    app.exec();
    window.reset();
    InterfaceLanguage::setCurrent(nullptr);
    // The profile goes last: no page may outlive it.
    server.reset();
    return 0;
}

}  // namespace pelto::ui

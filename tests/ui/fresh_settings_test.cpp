/*
 * Drives a first start on an empty temporary data folder and then checks every key the settings
 * file ends up with. The test reads the start settings and builds the main window on fake web
 * controls, with a start-dialog hook that only records dialog names. It waits for the window's
 * deferred initialisation and the first start dialog, then flushes the settings and parses the
 * written file. Each key in the settings section is compared with one of three things: a value the
 * start writes itself, a value worked out here from the same screen, language and charset queries,
 * or the table's default text. Finally the keys that are not toolbar keys must appear in exactly
 * the expected order.
 */
#include "core/app/ini_document.h"
#include "core/app/pending_opens.h"
#include "core/app/product.h"
#include "core/app/settings_table.h"
#include "core/app/start_settings.h"
#include "core/app/window_placement.h"
#include "core/search/search_tables.h"
#include "platform/charset_converter.h"
#include "platform/system_language.h"
#include "platform/key_store.h"
#include "platform/settings_file.h"
#include "support/fake_web_control.h"
#include "support/temp_env.h"
#include "ui/app/main_window.h"

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>

#include <map>
#include <string>
#include <vector>

using namespace pelto;

namespace {

// A first start on an empty data folder: the start's own reads, then the main window until its
// deferred initialisation has run, then a flush. Every key the file then holds is a key of the
// settings table with the table's default, or with what this machine gave for the keys whose
// default depends on it.
TEST(FreshSettingsFile, EveryRecordedKeyHoldsTheTablesDefault)
{
    // The one temporary folder serves as both program and data folder, so the blocked-popup sound
    // path expected below is built from it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/";
    const QString iniPath = folder + "pbrowser.ini";

    platform::SettingsFile settings;
    platform::MemoryKeyStore keys;
    core::PendingOpens pending;
    test::FakeWebControlFactory controls;
    // The settings must be opened before ReadStartSettings, which reads through settings.store();
    // the folder is new, so pbrowser.ini does not exist yet.
    settings.OpenSettings(iniPath);
    // "Suomi.lng" is passed as the language file, which is why LangFile is expected to hold that
    // name rather than a table default.
    const core::StartSettings start = core::ReadStartSettings(settings.store(), "Suomi.lng");

    ui::AppContext context;
    context.settings = &settings;
    context.keyStore = &keys;
    context.pendingOpens = &pending;
    context.webControls = &controls;
    context.programFolder = folder;
    context.dataFolder = folder;
    context.showInTaskBar = start.showInTaskBar;
    context.languageFile = start.languageFile;
    QStringList startDialogs;
    // The hook records each start dialog's object name instead of running it, so no modal loop
    // blocks the test.
    context.runStartDialog = [&startDialogs](QDialog& dialog) { startDialogs << dialog.objectName(); };
    auto window = std::make_unique<ui::TfrmPeltoBrowser>(context);
    // The initialisation is deferred, so the window is not ready right after construction;
    // waitUntil polls for up to 5000 ms.
    ASSERT_TRUE(test::waitUntil([&] { return window->initialised(); }, 5000));
    // A first start shows the tips and not yet the donation appeal.
    ASSERT_TRUE(test::waitUntil([&] { return !startDialogs.isEmpty(); }, 5000));
    // Exactly one start dialog is expected, so a second dialog or a differently named one fails
    // here.
    EXPECT_EQ(startDialogs, QStringList{QStringLiteral("frmTips")});
    // The file is read from disk next, so the in-memory settings must be written out first.
    ASSERT_TRUE(settings.FlushSettings());

    QFile file(iniPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const core::IniDocument ini = core::IniDocument::parse(file.readAll().toStdString());

    // Left, Top, Width and Height depend on the machine, so their expected values are computed
    // here from the primary screen's size.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const core::Rect bounds = core::DefaultMainWindowBounds(screen.width(), screen.height());
    // Expected values for the keys whose default comes from the machine. SearchEncode is derived
    // from the system language id and from whether two search charsets are available.
    const std::map<std::string_view, std::string> fromMachine = {
        {core::key::Left, std::to_string(bounds.left)},
        {core::key::Top, std::to_string(bounds.top)},
        {core::key::Width, std::to_string(bounds.width)},
        {core::key::Height, std::to_string(bounds.height)},
        {core::key::LangFile, "Suomi.lng"},
        {core::key::KPSound, folder.toStdString() + std::string(core::kBlockedPopupSoundFile)},
        {core::key::SearchEncode,
         std::to_string(core::DefaultSearchEncoding(platform::SystemLanguageId(),
                                                    platform::CharsetAvailable(core::SearchCharset(3)),
                                                    platform::CharsetAvailable(core::SearchCharset(4))))},
    };

    // The key names come in file order, which the order check at the end relies on.
    const std::vector<std::string> recorded = ini.keyNames(core::kSettingsSection);
    // The toolbar keys hold the bars' layout and button sets, not table defaults.
    const auto toolbarKey = [](const std::string& name) {
        // Toolbar keys matched by their whole name.
        for (const std::string_view alone : {core::key::BtnsVersion, core::key::BtnText, core::key::BtnIcon,
                                             core::key::OBtnsVersion, core::key::OBtnText, core::key::BandVersion}) {
            if (name == alone)
                return true;
        }
        // Toolbar key families: a name belongs to one only if it is longer than the prefix and the
        // character right after the prefix is a digit. For example, with a prefix "P", "P3"
        // matches but "P" and "Px" do not.
        for (const std::string_view family : {core::key::TTBTAGPrefix, core::key::TTBROWPrefix, core::key::TTBPOSPrefix,
                                              core::key::BTBTAGPrefix, core::key::BTBROWPrefix, core::key::BTBPOSPrefix}) {
            // The cast to unsigned char keeps std::isdigit defined for bytes above 127.
            if (name.size() > family.size() && name.compare(0, family.size(), family) == 0 &&
                std::isdigit(static_cast<unsigned char>(name[family.size()])))
                return true;
        }
        return false;
    };
    for (const std::string& name : recorded) {
        // Puts the key's name into every failure message reported inside this iteration.
        SCOPED_TRACE(name);
        if (toolbarKey(name))
            continue;
        // A key the table does not know gives null; the ASSERT then ends the test at the first
        // such key.
        const core::SettingEntry* entry = core::FindSetting(name);
        ASSERT_NE(entry, nullptr) << "not in the settings table";
        // A key listed without a value reads as "(none)", so the mismatch still shows readable
        // text.
        const std::string value = ini.readValue(core::kSettingsSection, name).value_or("(none)");
        // Written by the start's own rules rather than read with a default.
        const std::map<std::string_view, std::string> written = {
            {core::key::ProperlyClosed, "no"},  // the run is marked as running
            {core::key::TipVersion, "2.0"},       // the tips of this version were shown
            {core::key::LastTip, "0"},            // the first tip
            {core::key::DFlag, "no"},             // the appeal comes at the next start
            {core::key::DonateVerion, "800200101"},
        };
        // Keys the start writes are checked first, so they take precedence even over a
        // machine-dependent default.
        if (written.contains(entry->key)) {
            EXPECT_EQ(value, written.at(entry->key));
        } else if (entry->from == core::DefaultFrom::Machine) {
            // A machine-dependent key missing from fromMachine stops the test instead of being
            // compared with nothing.
            ASSERT_TRUE(fromMachine.contains(entry->key)) << "a machine default this test does not know";
            EXPECT_EQ(value, fromMachine.at(entry->key));
        } else {
            // All remaining keys must hold the table's default text exactly.
            EXPECT_EQ(value, entry->defaultText);
        }
    }

    // The order users see in the file: the start, the window's creation and the general
    // settings, then the deferred initialisation.
    const std::vector<std::string> expectedOrder = {
        "ShowInTaskBar", "LangFile", "CheckDefault", "ShowSplash", "LastDownloadFolder", "SideWidth", "Left",
        "Top", "Height", "Width", "Maximized", "ButtonsBar", "AddressBar", "Linksbar", "SearchBar", "TabsBar",
        "StatusBar", "RoboFormBar", "GoogleBar", "YahooBar", "Skin",
        "ConfirmCloseAll", "ConfirmCloseExcept", "OButton1", "EnableBFGestures", "EnableMOpen", "sMOpenBackG",
        "StartsWithHomePage", "StartsWithExtraHomePage", "StartupMode", "StopAutoPopup", "DefaultNewPage",
        "ActionWhenExit", "NewFavorite", "NewHistory", "NewAddress", "NewSearch", "PopupForeground",
        "MClickClose", "LDbClickClose", "EnableRecentPages", "WebPageAutoComplete", "ShowPictures", "PlayVideos",
        "PlaySounds", "EnableActiveX", "EnableScripts", "EnableJavaApplets", "AllowFlash", "EnableTrayIcon",
        "MinimizeToTray", "CloseToTray", "EMailClient", "ProgramEMailClient", "AlwaysClearWhenExit",
        "ClearAddress", "ClearRecent", "ClearPasswords", "ClearCoockies", "ClearHistory", "ClearTemp",
        "ClearSearchKeywords", "OpenMax", "HideSplitter", "KPSound", "KPPlaySound", "SortFA",
        "EnableOpenIdvGroup", "EnableOpenAllGroup", "EnableOpenAllFavo", "EnableOpenAllRecent",
        "EnableClearRecent", "EnableOpenAllHome", "AutoHideTop", "AutoHideBottom", "SearchServer", "SearchPage",
        "OpenNewforSearch", "Proxy",
        "LockToolbars", "FullScreen", "FullDesktop", "HistoryView", "VersionInfo", "SideBar", "ProperlyClosed",
        "SearchLang", "SearchEncode", "LastCheckNew", "ShowTips", "TipVersion", "DFlag", "DonateVerion",
        "ShowDonations", "LastTip"};
    // Only the table keys are ordered: toolbar keys are removed before the comparison.
    std::vector<std::string> tableKeys;
    std::copy_if(recorded.begin(), recorded.end(), std::back_inserter(tableKeys),
                 [&](const std::string& name) { return !toolbarKey(name); });
    // Whole-vector equality, so an extra, missing or moved key all fail.
    EXPECT_EQ(tableKeys, expectedOrder);
}

}  // namespace

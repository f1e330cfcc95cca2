// The options dialog on its own: every key shows in its control and comes back unchanged, junk
// shows as a sane value and stays unless touched, Cancel writes nothing, Apply writes at once,
// the proxy list's single check, and the enabling rules.
#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"
#include "core/app/settings_table.h"
#include "core/options/options_table.h"
#include "platform/default_browser.h"
#include "platform/internet_settings.h"
#include "platform/key_store.h"
#include "platform/typed_addresses_store.h"
#include "support/option_samples.h"
#include "ui/options/options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

using namespace pelto;

namespace {

// The associations as a set of groups the program holds.
class FakeAssociations : public platform::DefaultBrowser {
public:
    bool IsAssociated(core::AssociationGroup group) const override { return held.count(group) > 0; }
    bool RegisterAssociation(core::AssociationGroup group) override
    {
        held.insert(group);
        return true;
    }
    bool RestoreAssociation(core::AssociationGroup group) override
    {
        held.erase(group);
        return true;
    }
    std::set<core::AssociationGroup> held;
};

class OptionsDialogTest : public ::testing::Test {
protected:
    void open(const std::string& settings)
    {
        m_store.open("[Pelto Browser Settings]\n" + settings);
        m_dialog.reset();
        ui::TfrmOptions::Services services;
        services.store = &m_store;
        services.keys = &m_keys;
        services.associations = &m_associations;
        services.defaults = {"/opt/pelto/kpp.wav", 6};
        services.dataFolder = m_dir.path() + QLatin1Char('/');
        services.applySettings = [this] { ++m_applied; };
        services.askYesNo = [this](const ui::ShownMessage&) { return m_answer; };
        services.chooseFile = [this](const QString&) { return m_dir.filePath(QStringLiteral("import.txt")); };
        services.listChanged = [this](const QString& file) { m_changedLists << file; };
        services.clearRecords = [this](std::vector<core::PrivacyRecord> records, std::function<void()> done) {
            m_cleared = std::move(records);
            done();
        };
        services.inform = [this](const ui::ShownMessage& message) { m_informed << message.text(); };
        services.currentAddress = [this] { return m_current; };
        services.playSound = [this](const QString& file) { m_played << file; };
        services.flush = [this] {
            m_flushed = m_store.serialize();
            return true;
        };
        m_dialog = std::make_unique<ui::TfrmOptions>(std::move(services));
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    void writeFile(const char* name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    template <typename T>
    T* part(std::string_view name)
    {
        T* found = m_dialog->findChild<T*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(std::string_view name) { QTest::mouseClick(part<QAbstractButton>(name), Qt::LeftButton); }
    QByteArray fileBytes(const char* name)
    {
        QFile file(m_dir.filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
    }
    static QStringList texts(QListWidget* list)
    {
        QStringList result;
        for (int i = 0; i < list->count(); ++i)
            result << list->item(i)->text();
        return result;
    }
    void select(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
    }
    std::string stored(std::string_view key) { return m_store.ReadSetting(key, "<absent>"); }

    QTemporaryDir m_dir;
    core::SettingsStore m_store;
    platform::MemoryKeyStore m_keys;
    FakeAssociations m_associations;
    std::unique_ptr<ui::TfrmOptions> m_dialog;
    int m_applied = 0;
    bool m_answer = true;
    QStringList m_changedLists;
    std::vector<core::PrivacyRecord> m_cleared;
    QStringList m_informed;
    QStringList m_played;
    QString m_current;  // the active page's address; empty: no document
    std::string m_flushed;
};

// The button a radio key's value checks, as the dialog has always named them.
const std::map<std::pair<std::string_view, std::string_view>, std::string_view> kRadioButtons = {
    {{"DefaultNewPage", "0"}, "chbNBlank"},          {{"DefaultNewPage", "1"}, "chbNCurrent"},
    {{"DefaultNewPage", "2"}, "chbNHomePage"},       {{"PopupForeground", "yes"}, "chbPopupForegound"},
    {{"PopupForeground", "no"}, "chbPopupBackgound"}, {{"sMOpenBackG", "no"}, "cbMOFore"},
    {{"sMOpenBackG", "yes"}, "cbMOBack"},            {{"ActionWhenExit", "0"}, "chbPromptExit"},
    {{"ActionWhenExit", "1"}, "chbSaveExit"},        {{"ActionWhenExit", "2"}, "chbExitDirectly"},
};

TEST_F(OptionsDialogTest, EveryKeyShowsItsValueAndOkWritesItBackUnchanged)
{
    std::string settings;
    for (std::string_view key : core::OptionKeys())
        settings += std::string(key) + "=" + test::OptionSample(key) + "\n";
    writeFile("proxies.dat", "10.0.0.1:80\r\n127.0.0.1:3128\r\n");
    open(settings);
    const std::string before = m_store.serialize();

    for (const core::OptionControl& control : core::OptionControls()) {
        if (control.key.empty())
            continue;
        const std::string sample = test::OptionSample(control.key);
        SCOPED_TRACE(std::string(control.key) + "=" + sample);
        switch (control.kind) {
        case core::OptionKind::Check:
            EXPECT_EQ(part<QCheckBox>(control.object)->isChecked(), sample == "yes");
            break;
        case core::OptionKind::Radio:
            EXPECT_TRUE(part<QRadioButton>(kRadioButtons.at({control.key, sample}))->isChecked());
            break;
        case core::OptionKind::Index:
            EXPECT_EQ(part<QComboBox>(control.object)->currentIndex(), std::stoi(sample));
            break;
        case core::OptionKind::Host:
            EXPECT_EQ(part<QComboBox>(control.object)->currentText().toStdString(), sample);
            break;
        case core::OptionKind::File:
            EXPECT_EQ(part<QLineEdit>(control.object)->text().toStdString(), sample);
            break;
        case core::OptionKind::Mail:
            EXPECT_TRUE(part<QRadioButton>("chbWebMail")->isChecked());
            EXPECT_EQ(part<QLineEdit>("edtWebMail")->text().toStdString(), test::OptionSample(control.key2));
            EXPECT_FALSE(part<QLineEdit>("edtEmailProgram")->isEnabled());
            break;
        case core::OptionKind::Proxy: {
            auto* list = part<QTreeWidget>("lvProxy");
            ASSERT_EQ(list->topLevelItemCount(), 2);
            EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("127.0.0.1"));
            EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
            EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
            break;
        }
        default:
            break;
        }
    }
    click("btnOK");
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_applied, 1);
    EXPECT_EQ(m_store.serialize(), before);
    EXPECT_EQ(m_flushed, before);
}

TEST_F(OptionsDialogTest, OkOnAFreshFileWritesEveryKeyWithItsDefault)
{
    open("");
    click("btnOK");
    for (std::string_view key : core::OptionKeys()) {
        SCOPED_TRACE(std::string(key));
        const core::SettingEntry* entry = core::FindSetting(key);
        std::string expected(entry->defaultText);
        if (key == core::key::KPSound) expected = "/opt/pelto/kpp.wav";
        if (key == core::key::SearchEncode) expected = "6";
        EXPECT_EQ(stored(key), expected);
    }
}

TEST_F(OptionsDialogTest, JunkShowsSaneValuesAndStaysUnlessTouched)
{
    const std::string megabyte(1 << 20, 'z');
    std::string settings;
    for (std::string_view key : core::OptionKeys()) {
        const core::SettingEntry* entry = core::FindSetting(key);
        const char* junk = entry->kind == core::SettingKind::Number ? "99999" : "";
        settings += std::string(key) + "=" + (entry->kind == core::SettingKind::Text ? megabyte : junk) + "\n";
    }
    writeFile("proxies.dat", "no colon here\r\n\r\n" + QByteArray(1000, ':') + "\r\n");
    open(settings);
    const std::string before = m_store.serialize();
    EXPECT_EQ(part<QComboBox>("cbHPMode")->currentIndex(), 0);
    EXPECT_EQ(part<QComboBox>("cbSearchLang")->currentIndex(), 18);
    EXPECT_EQ(part<QComboBox>("cbSearchEncode")->currentIndex(), 6);
    EXPECT_EQ(part<QComboBox>("cbSearchServer")->currentText(), QStringLiteral("www.google.com"));
    EXPECT_EQ(part<QLineEdit>("edtKPSoundFile")->text(), QStringLiteral("/opt/pelto/kpp.wav"));
    EXPECT_TRUE(part<QRadioButton>("chbNCurrent")->isChecked());
    EXPECT_TRUE(part<QRadioButton>("chbPromptExit")->isChecked());
    EXPECT_TRUE(part<QRadioButton>("chbPopupBackgound")->isChecked());  // "" is not "yes"
    EXPECT_EQ(part<QTreeWidget>("lvProxy")->topLevelItemCount(), 1);

    click("btnApply");
    EXPECT_EQ(m_store.serialize(), before);
    part<QComboBox>("cbSearchLang")->setCurrentIndex(3);
    part<QRadioButton>("chbSaveExit")->click();
    click("btnOK");
    EXPECT_EQ(stored(core::key::SearchLang), "3");
    EXPECT_EQ(stored(core::key::ActionWhenExit), "1");
    EXPECT_EQ(stored(core::key::KPSound), megabyte);
    EXPECT_EQ(stored(core::key::StartupMode), "99999");
}

TEST_F(OptionsDialogTest, CancelWritesNothingAndApplyStays)
{
    open("ConfirmCloseAll=yes\nSearchLang=18\n");
    m_keys.writeString(platform::kMainSettingsKey, platform::kStartPageValue, "http://127.0.0.1/home");
    const std::string before = m_store.serialize();
    part<QCheckBox>("cbConfirmCloseAll")->setChecked(false);
    part<QLineEdit>("edtHomePage")->setText(QStringLiteral("about:blank"));
    part<QCheckBox>("chbOpenFTP")->setChecked(true);
    click("btnCancel");
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    EXPECT_EQ(m_store.serialize(), before);
    EXPECT_EQ(platform::StartPage(m_keys), "http://127.0.0.1/home");
    EXPECT_TRUE(m_associations.held.empty());
    EXPECT_EQ(m_applied, 0);

    open("ConfirmCloseAll=yes\nSearchLang=18\n");
    part<QCheckBox>("cbConfirmCloseAll")->setChecked(false);
    part<QLineEdit>("edtHomePage")->setText(QStringLiteral("about:blank"));
    part<QCheckBox>("chbOpenFTP")->setChecked(true);
    click("btnApply");
    EXPECT_TRUE(m_dialog->isVisible() || m_dialog->result() == 0);
    EXPECT_EQ(m_applied, 1);
    EXPECT_EQ(stored(core::key::ConfirmCloseAll), "no");
    EXPECT_EQ(m_flushed, m_store.serialize());
    part<QCheckBox>("cbConfirmCloseAll")->setChecked(true);
    click("btnCancel");
    EXPECT_EQ(stored(core::key::ConfirmCloseAll), "no");
    EXPECT_EQ(platform::StartPage(m_keys), "about:blank");
    EXPECT_EQ(m_associations.held, std::set {core::AssociationGroup::FTP});
}

TEST_F(OptionsDialogTest, OneProxyAtMostAndNoneStoresEmpty)
{
    writeFile("proxies.dat", "10.0.0.1:80\r\n127.0.0.1:3128\r\n");
    open("Proxy=10.0.0.1:80\n");
    auto* list = part<QTreeWidget>("lvProxy");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
    click("btnApply");
    EXPECT_EQ(stored(core::key::Proxy), "127.0.0.1:3128");
    // A click on a row's text checks it and unchecks the other; a second click unchecks it.
    const auto clickRow = [&](int row) {
        QRect rect = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 60, rect.center().y()));
    };
    clickRow(1);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
    clickRow(1);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
    click("btnOK");
    EXPECT_EQ(stored(core::key::Proxy), "");
}

TEST_F(OptionsDialogTest, ControlsFollowTheBoxesTheyDependOn)
{
    open("");
    struct Rule {
        std::string_view box;
        std::vector<std::string_view> dependents;
    } const rules[] = {
        {"chbEnableTrayIcon", {"chbMinimizeToTray", "chbCloseToTray", "chbShowInTaskBar"}},
        {"chbStopAutoPopup", {"cbKPPlaySound", "edtKPSoundFile", "btnBrowseSound", "btnPlaySound"}},
        {"cbKPPlaySound", {"edtKPSoundFile", "btnBrowseSound", "btnPlaySound"}},
        {"chbStartsWithExtraHomePage", {"cbHPMode", "lblHPMode"}},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(std::string(rule.box));
        auto* box = part<QCheckBox>(rule.box);
        for (bool on : {true, false, true}) {
            box->setChecked(on);
            for (std::string_view dependent : rule.dependents)
                EXPECT_EQ(part<QWidget>(dependent)->isEnabled(), on) << dependent;
        }
    }
    click("chbWebMail");
    EXPECT_FALSE(part<QLineEdit>("edtEmailProgram")->isEnabled());
    EXPECT_TRUE(part<QLineEdit>("edtWebMail")->isEnabled());
    click("chbEMailProgram");
    part<QLineEdit>("edtEmailProgram")->setText(QStringLiteral("/usr/bin/mailer"));
    click("chbWebMail");
    EXPECT_TRUE(part<QLineEdit>("edtEmailProgram")->text().isEmpty());
    EXPECT_FALSE(part<QPushButton>("btnBrowseEmail")->isEnabled());
}

TEST_F(OptionsDialogTest, CategoriesShowTheirPageWithTheCaption)
{
    open("");
    EXPECT_EQ(m_dialog->category(), 0);
    m_dialog->setCategory(core::kTrayIconCategory);
    EXPECT_EQ(part<QLabel>("pnlCaption")->text(), QStringLiteral("  Tray Icon"));
    m_dialog->setCategory(core::kSearchCategory);
    EXPECT_EQ(part<QLabel>("pnlCaption")->text(), QStringLiteral("  Search Engine"));
}

TEST_F(OptionsDialogTest, ExtraHomePagesWriteTheirFileAtEveryChange)
{
    writeFile("homepages.dat", "http://127.0.0.1/a\r\n \t\r\nhttp://127.0.0.1/b\n");
    open("");
    auto* list = part<QListWidget>("lvHomePages");
    EXPECT_EQ(texts(list), (QStringList {"http://127.0.0.1/b", "http://127.0.0.1/a"}));
    EXPECT_FALSE(part<QPushButton>("btnAddHomePage")->isEnabled());
    EXPECT_FALSE(part<QPushButton>("btnDeleteHomePage")->isEnabled());
    QTest::keyClicks(part<QLineEdit>("edtHomepages"), "http://127.0.0.1/c");
    click("btnAddHomePage");
    EXPECT_EQ(fileBytes("homepages.dat"), "http://127.0.0.1/a\r\nhttp://127.0.0.1/b\r\nhttp://127.0.0.1/c\r\n");
    select(list, 1);
    click("btnDeleteHomePage");
    EXPECT_EQ(texts(list), (QStringList {"http://127.0.0.1/c", "http://127.0.0.1/a"}));
    click("btnCancel");
    EXPECT_EQ(fileBytes("homepages.dat"), "http://127.0.0.1/a\r\nhttp://127.0.0.1/c\r\n");
    EXPECT_TRUE(m_changedLists.contains("homepages.dat"));

    open("");
    m_answer = false;
    click("btnDeleteAllHomePages");
    EXPECT_EQ(part<QListWidget>("lvHomePages")->count(), 2);
    m_answer = true;
    click("btnDeleteAllHomePages");
    EXPECT_EQ(fileBytes("homepages.dat"), "");
}

TEST_F(OptionsDialogTest, RecentPagesDeleteTheSelectedAndFollowTheirSwitch)
{
    writeFile("recents.dat", "One\r\nhttp://127.0.0.1/1\r\nTwo\r\nhttp://127.0.0.1/2\r\nThree\r\nhttp://127.0.0.1/3\r\n"
                             "orphan title\r\n");
    open("");
    auto* list = part<QListWidget>("lvRecentPages");
    EXPECT_EQ(texts(list), (QStringList {"Three", "Two", "One"}));
    EXPECT_FALSE(part<QPushButton>("btnDeleteRecent")->isEnabled());
    EXPECT_TRUE(part<QPushButton>("btnDeleteAllRecent")->isEnabled());
    select(list, 0);
    select(list, 2, Qt::ControlModifier);
    click("btnDeleteRecent");
    EXPECT_EQ(fileBytes("recents.dat"), "Two\r\nhttp://127.0.0.1/2\r\n");

    part<QCheckBox>("chbEnableRecentPages")->setChecked(false);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(part<QPushButton>("btnDeleteAllRecent")->isEnabled());
    part<QCheckBox>("chbEnableRecentPages")->setChecked(true);
    click("btnDeleteAllRecent");
    EXPECT_EQ(fileBytes("recents.dat"), "");
    EXPECT_FALSE(part<QPushButton>("btnDeleteAllRecent")->isEnabled());
    EXPECT_FALSE(part<QPushButton>("btnDeleteRecent")->isEnabled());
}

TEST_F(OptionsDialogTest, ProxyListAddsDeletesAndImports)
{
    writeFile("proxies.dat", "10.0.0.1:80\r\nno colon\r\n127.0.0.1:3128\r\n");
    writeFile("import.txt", "127.0.0.2:8080\nnot a proxy\n");
    open("Proxy=127.0.0.1:3128\n");
    auto* list = part<QTreeWidget>("lvProxy");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    QTest::keyClicks(part<QLineEdit>("edtPServer"), "127.0.0.9");
    QTest::keyClicks(part<QLineEdit>("edtPPort"), "8a");
    EXPECT_FALSE(part<QPushButton>("btnAddProxy")->isEnabled());
    QTest::keyClick(part<QLineEdit>("edtPPort"), Qt::Key_Backspace);
    EXPECT_TRUE(part<QPushButton>("btnAddProxy")->isEnabled());
    click("btnAddProxy");
    // The file keeps its order: the entry shown last is its first line.
    EXPECT_EQ(fileBytes("proxies.dat"), "127.0.0.9:8\r\n10.0.0.1:80\r\n127.0.0.1:3128\r\n");
    click("btnImportProxies");
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(list->topLevelItem(3)->text(0), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    list->setCurrentItem(list->topLevelItem(1));
    click("btnDeleteProxy");
    EXPECT_EQ(fileBytes("proxies.dat"), "127.0.0.2:8080\r\n127.0.0.9:8\r\n127.0.0.1:3128\r\n");
    click("btnDeleteAllProxies");
    EXPECT_EQ(fileBytes("proxies.dat"), "");
    click("btnOK");
    EXPECT_EQ(stored(core::key::Proxy), "");
}

TEST_F(OptionsDialogTest, PageButtonsActAtOnce)
{
    platform::TypedAddressesStore(m_keys).save({"http://127.0.0.1/x", "http://127.0.0.1/y"});
    open("");
    // Cleaner: the typed address shown is deleted from the store; the checked records are cleared
    // in the cleaning's order once the user says yes.
    auto* typed = part<QComboBox>("cbTypedAddress");
    EXPECT_EQ(typed->currentText(), QStringLiteral("http://127.0.0.1/x"));
    click("btnDeleteTyped");
    EXPECT_EQ(platform::TypedAddressesStore(m_keys).load(), core::TypedAddressList {"http://127.0.0.1/y"});
    EXPECT_EQ(typed->currentText(), QStringLiteral("http://127.0.0.1/y"));
    EXPECT_FALSE(part<QPushButton>("btnClearChecked")->isEnabled());
    part<QCheckBox>("chbClearSearchKeywords")->setChecked(true);
    part<QCheckBox>("chbClearCookies")->setChecked(true);
    m_answer = false;
    click("btnClearChecked");
    EXPECT_TRUE(m_cleared.empty());
    m_answer = true;
    click("btnClearChecked");
    EXPECT_EQ(m_cleared, (std::vector {core::PrivacyRecord::Cookies, core::PrivacyRecord::SearchKeywords}));
    EXPECT_EQ(m_informed, QStringList {"All checked items have been cleared."});

    click("btnClearPasswords");
    EXPECT_EQ(m_cleared, std::vector {core::PrivacyRecord::Passwords});

    // Default browser: every group is taken; the web archive box is not refreshed.
    click("btnSetDefault");
    EXPECT_EQ(m_associations.held.size(), 6u);
    EXPECT_TRUE(part<QCheckBox>("chbOpenHTTPS")->isChecked());
    EXPECT_FALSE(part<QCheckBox>("chbOpenMHTM")->isChecked());

    // The home page from the current page, or blank; without a document Use Current is off.
    m_dialog->setCategory(0);
    EXPECT_FALSE(part<QPushButton>("btnUseCurrent")->isEnabled());
    m_current = QStringLiteral("http://127.0.0.1/now");
    m_dialog->UpdateOptionEnabling();
    click("btnUseCurrent");
    EXPECT_EQ(part<QLineEdit>("edtHomePage")->text(), m_current);
    click("btnApply");
    EXPECT_EQ(platform::StartPage(m_keys), "http://127.0.0.1/now");
    click("btnUseBlank");
    EXPECT_EQ(part<QLineEdit>("edtHomePage")->text(), QStringLiteral("about:blank"));

    // The sound: picked into its edit and played.
    m_dialog->setCategory(1);
    part<QCheckBox>("chbStopAutoPopup")->setChecked(true);
    part<QCheckBox>("cbKPPlaySound")->setChecked(true);
    click("btnBrowseSound");
    click("btnPlaySound");
    EXPECT_EQ(part<QLineEdit>("edtKPSoundFile")->text(), m_dir.filePath("import.txt"));
    EXPECT_EQ(m_played, QStringList {m_dir.filePath("import.txt")});
}

}  // namespace

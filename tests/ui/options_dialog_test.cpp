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
#include "support/option_samples.h"
#include "ui/options/options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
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
        services.flush = [this] {
            m_flushed = m_store.serialize();
            return true;
        };
        m_dialog = std::make_unique<ui::TfrmOptions>(std::move(services));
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
    std::string stored(std::string_view key) { return m_store.ReadSetting(key, "<absent>"); }

    QTemporaryDir m_dir;
    core::SettingsStore m_store;
    platform::MemoryKeyStore m_keys;
    FakeAssociations m_associations;
    std::unique_ptr<ui::TfrmOptions> m_dialog;
    int m_applied = 0;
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
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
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

}  // namespace

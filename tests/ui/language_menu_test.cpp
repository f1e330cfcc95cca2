// The Interface Language menu of the real main window: choosing a language by mouse stores it
// and changes the open window's texts at once.
#include "core/app/settings_keys.h"
#include "core/language/messages.h"
#include "support/browser_window.h"
#include "support/fake_web_control.h"
#include "support/menu_reading.h"
#include "support/next_modal.h"
#include "ui/app/main_window.h"
#include "ui/collections/exit_dialog.h"
#include "ui/language/access_keys.h"
#include "ui/language/interface_language.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace pelto {
namespace {

constexpr char kGerman[] = "[TfrmPeltoBrowser]\n"
                           "actMFile_C=&Datei\n"
                           "actMTools_C=E&xtras\n"
                           "actDummyInterfaceLanguage_C=Sprache der Oberfl\xc3\xa4" "che\n"
                           "actCloseAll_C=Alle schlie\xc3\x9f" "en\n"
                           "actCloseAll_H=Schlie\xc3\x9f" "t alle Seiten\n"
                           "[Messages]\n"
                           "scfmCloseAll=Alle Fenster schlie\xc3\x9f" "en?\n";

class LanguageMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(m_browser.folder()).mkpath(QStringLiteral("Lang")));
        ASSERT_TRUE(m_browser.writeFile(QStringLiteral("Lang/ger.lng"), QByteArray(kGerman)));
        ui::InterfaceLanguage::setCurrent(&m_language);
    }
    void TearDown() override
    {
        m_browser.destroyWindow();
        ui::InterfaceLanguage::setCurrent(nullptr);
        core::Messages() = core::MessageTable();
    }

    QMenu* topMenu(const QString& objectName)
    {
        return m_browser.window().menuBar()->findChild<QMenu*>(objectName, Qt::FindDirectChildrenOnly);
    }
    QStringList menuBarTexts()
    {
        QStringList texts;
        for (QAction* each : m_browser.window().menuBar()->actions())
            texts << each->text();
        return texts;
    }
    // Opens a menu bar menu and its submenus with the mouse and clicks the item at the end of the path.
    void choose(const QString& top, const QStringList& path)
    {
        QMenuBar* bar = m_browser.window().menuBar();
        QMenu* menu = topMenu(top);
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        for (int i = 0; i < path.size(); ++i) {
            QAction* item = test::menuItem(menu, path[i]);
            ASSERT_NE(item, nullptr) << path[i].toStdString();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            if (i + 1 < path.size()) {
                menu = item->menu();
                ASSERT_NE(menu, nullptr);
                ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
            }
        }
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    QAction* action(const char* name) { return m_browser.window().findChild<QAction*>(QLatin1String(name)); }
    std::string stored() { return m_browser.settings().store().ReadSetting(core::key::LangFile, "(none)"); }

    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
    ui::InterfaceLanguage m_language {m_browser.folder() + QStringLiteral("/Lang/"), "eng.lng"};
};

TEST_F(LanguageMenuTest, ChoosingGermanStoresItAndChangesTheOpenWindowAtOnce)
{
    ASSERT_TRUE(m_browser.writeSettings("ConfirmCloseAll=yes\n"));
    m_browser.create(10000, {"http://127.0.0.1:9/a"});
    QMenu* languages = topMenu(QStringLiteral("mTools"))->findChild<QMenu*>(QStringLiteral("mInterfaceLanguage"));
    ASSERT_NE(languages, nullptr);
    // The submenu lists every language in order; English is checked, being the file in use.
    const QList<QAction*> items = languages->actions();
    ASSERT_EQ(items.size(), 39);
    EXPECT_EQ(items.first()->text(), QStringLiteral("Afrikaans"));
    EXPECT_EQ(items.last()->text(), QStringLiteral("Vietnamese"));
    EXPECT_TRUE(action("actILEnglish")->isChecked());
    EXPECT_FALSE(action("actILGerman")->isChecked());

    // With English, a menu gives its items without an '&' keys of their own as it opens, and
    // its key runs the item.
    QMenu* file = topMenu(QStringLiteral("mFile"));
    QMenuBar* bar = m_browser.window().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }));
    const QString keyed = action("actCloseAll")->text();
    EXPECT_EQ(keyed.count('&'), 1) << keyed.toStdString();
    EXPECT_EQ(QString(keyed).remove('&'), QStringLiteral("Close All"));
    {
        test::NextModal english([&](QWidget* dialog) { test::pressKeyIn(dialog, Qt::Key_N); });
        const QChar key = keyed.at(keyed.indexOf('&') + 1).toUpper();
        QTest::keyClick(file, Qt::Key(key.unicode()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return english.seen() == 1; }));
    }

    choose(QStringLiteral("mTools"), {QStringLiteral("Interface Language"), QStringLiteral("German")});

    EXPECT_EQ(stored(), "ger.lng");
    EXPECT_TRUE(menuBarTexts().contains(QStringLiteral("&Datei"))) << menuBarTexts().join(' ').toStdString();
    EXPECT_TRUE(menuBarTexts().contains(QStringLiteral("E&xtras")));
    EXPECT_EQ(languages->title(), QString::fromUtf8("Sprache der Oberfl\xc3\xa4" "che"));
    EXPECT_EQ(action("actCloseAll")->text(), QString::fromUtf8("Alle schlie\xc3\x9f" "en"));
    EXPECT_EQ(action("actCloseAll")->statusTip(), QString::fromUtf8("Schlie\xc3\x9f" "t alle Seiten"));
    // Another language keeps its captions as the file gives them, and items it leaves alone lose
    // the keys English gave them.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }));
    EXPECT_EQ(action("actCloseAll")->text(), QString::fromUtf8("Alle schlie\xc3\x9f" "en"));
    EXPECT_FALSE(action("actCloseChecked")->text().contains('&')) << action("actCloseChecked")->text().toStdString();
    file->close();
    // The question of the command asks in the file's words.
    QString asked;
    test::NextModal question([&](QWidget* dialog) {
        asked = static_cast<QMessageBox*>(dialog)->text();
        test::pressKeyIn(dialog, Qt::Key_N);
    });
    choose(QStringLiteral("mFile"), {QString::fromUtf8("Alle schlie\xc3\x9f" "en")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return question.seen() == 1; }));
    EXPECT_EQ(asked, QString::fromUtf8("Alle Fenster schlie\xc3\x9f" "en?"));
    // Language names are not translated, and the check moves to the chosen language.
    EXPECT_EQ(ui::CaptionWithoutAutomaticKey(action("actILGerman")), QStringLiteral("German"));
    EXPECT_TRUE(action("actILGerman")->isChecked());
    EXPECT_FALSE(action("actILEnglish")->isChecked());

    // A language without a file stores the choice and keeps the texts shown.
    choose(QStringLiteral("mTools"), {QString::fromUtf8("Sprache der Oberfl\xc3\xa4" "che"), QStringLiteral("French")});
    EXPECT_EQ(stored(), "fre.lng");
    EXPECT_TRUE(menuBarTexts().contains(QStringLiteral("&Datei")));
    EXPECT_TRUE(action("actILFrench")->isChecked());
    EXPECT_FALSE(action("actILGerman")->isChecked());
}

TEST_F(LanguageMenuTest, TheWindowTakesTheStoredLanguageWhenItIsMade)
{
    m_language.setFileName("ger.lng");
    ASSERT_TRUE(m_browser.writeSettings("LangFile=ger.lng\n"));
    m_browser.create(10000);
    EXPECT_TRUE(menuBarTexts().contains(QStringLiteral("&Datei"))) << menuBarTexts().join(' ').toStdString();
    EXPECT_TRUE(action("actILGerman")->isChecked());
}

// Dialogs take the language in use as they are made, by their own section; the same key in
// another form's section is not theirs.
TEST_F(LanguageMenuTest, ADialogTakesItsOwnSectionOfTheFileInUse)
{
    ASSERT_TRUE(m_browser.writeFile(QStringLiteral("Lang/ger.lng"),
                                    "[TfrmExit]\nCaption=Beenden\nbtnYes_C=&Ja\n[TfrmSetDefault]\nbtnNo_C=&Nein\n"));
    m_language.setFileName("ger.lng");
    ui::TfrmExit prompt(-1, -1);
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Beenden"));
    EXPECT_EQ(prompt.findChild<QPushButton*>(QStringLiteral("btnYes"))->text(), QStringLiteral("&Ja"));
    EXPECT_NE(prompt.findChild<QPushButton*>(QStringLiteral("btnNo"))->text(), QStringLiteral("&Nein"));
}

}  // namespace
}  // namespace pelto

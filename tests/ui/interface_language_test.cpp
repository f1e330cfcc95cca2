// A language file applied to a form made for the test: each kind of component takes its texts
// by the rules of the file, and nothing else changes.
#include "ui/language/interface_language.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pelto::ui {

namespace forms {

// A dialog with the class name a language file's section names it by (namespaces aside).
class TfrmExit : public QDialog {
    Q_OBJECT
public:
    TfrmExit()
    {
        setWindowTitle(QStringLiteral("Exit"));
        auto named = [](QObject* object, const char* name) { object->setObjectName(QLatin1String(name)); };
        yes = new QPushButton(QStringLiteral("&Yes"), this);
        named(yes, "btnYes");
        label = new QLabel(QStringLiteral("Close?"), this);
        named(label, "lblQuestion");
        mode = new QComboBox(this);
        named(mode, "cbHPMode");
        mode->addItems({QStringLiteral("Blank"), QStringLiteral("Home"), QStringLiteral("Last"), QStringLiteral("None")});
        mode->setCurrentIndex(2);
        list = new QListWidget(this);
        named(list, "lvGroups");
        list->addItems({QStringLiteral("one"), QStringLiteral("two")});
        memo = new QPlainTextEdit(QStringLiteral("English memo"), this);
        named(memo, "mmTip");
        tips = new TextList(QStringLiteral("slTips"), {QStringLiteral("English tip")}, this);
        menu = new QMenu(this);
        named(menu, "mFile");
        menu->setTitle(QStringLiteral("&File"));
        action = new QAction(QStringLiteral("New"), this);
        named(action, "actNew");
        language = new QAction(QStringLiteral("German"), this);
        named(language, "actILGerman");
        defaultNamed = new QAction(QStringLiteral("Item"), this);
        named(defaultNamed, "TBXItem7");
    }
    QPushButton* yes;
    QLabel* label;
    QComboBox* mode;
    QListWidget* list;
    QPlainTextEdit* memo;
    TextList* tips;
    QMenu* menu;
    QAction* action;
    QAction* language;
    QAction* defaultNamed;
};

}  // namespace forms

namespace {

using forms::TfrmExit;

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return dir.path() + QLatin1Char('/');
}

}  // namespace

TEST(InterfaceLanguage, AppliesEveryKindOfComponentByItsFormsSection)
{
    QTemporaryDir dir;
    const QString folder = WriteFile(dir, QStringLiteral("ger.lng"),
                                     "[TfrmExit]\r\n"
                                     "Caption=Beenden\r\n"
                                     "btnYes_C=&Ja\r\n"
                                     "btnYes_H=Beendet das Programm\r\n"
                                     "lblQuestion_C=\r\n"
                                     "cbHPModeItem0=Leer\r\ncbHPModeItem1=Startseite\r\n"
                                     "lvGroupsItem0=eins\r\n"
                                     "mmTipLINE1=Zeile 1\r\nmmTipLINE2=Zeile 2\r\n"
                                     "slTips0=Tipp\r\n"
                                     "mFile_C=&Datei\r\nactNew_C=Neu\r\nactNew_H=Neue Seite\r\n"
                                     "actILGerman_C=Deutsch\r\nTBXItem7_C=Eintrag\r\n"
                                     "[TfrmOptions]\r\nbtnNo_C=Nein\r\n");
    InterfaceLanguage language(folder, "ger.lng");
    TfrmExit form;
    language.apply(&form, false);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Beenden"));
    EXPECT_EQ(form.yes->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(form.yes->toolTip(), QStringLiteral("Beendet das Programm"));
    EXPECT_EQ(form.label->text(), QStringLiteral("Close?"));  // an empty key keeps the English text
    EXPECT_EQ(form.mode->itemText(0), QStringLiteral("Leer"));
    EXPECT_EQ(form.mode->itemText(3), QStringLiteral("None"));
    EXPECT_EQ(form.mode->currentIndex(), 2);
    EXPECT_EQ(form.list->item(0)->text(), QStringLiteral("eins"));
    EXPECT_EQ(form.list->item(1)->text(), QStringLiteral("two"));
    EXPECT_EQ(form.memo->toPlainText(), QStringLiteral("Zeile 1\n\nZeile 2"));
    EXPECT_EQ(form.tips->texts(), QStringList{QStringLiteral("Tipp")});
    EXPECT_EQ(form.menu->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(form.action->text(), QStringLiteral("Neu"));
    EXPECT_EQ(form.action->statusTip(), QStringLiteral("Neue Seite"));
    EXPECT_EQ(form.language->text(), QStringLiteral("German"));
    EXPECT_EQ(form.defaultNamed->text(), QStringLiteral("Item"));
}

TEST(InterfaceLanguage, EnglishFileIsReadOnlyWhenForced)
{
    QTemporaryDir dir;
    const QString folder = WriteFile(dir, QStringLiteral("eng.lng"), "[TfrmExit]\nCaption=Quit\n");
    InterfaceLanguage language(folder, "eng.lng");
    TfrmExit form;
    language.apply(&form, false);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Exit"));
    EXPECT_TRUE(language.automaticAccessKeys());
    language.apply(&form, true);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quit"));
}

TEST(InterfaceLanguage, BadFilesChangeNothing)
{
    QTemporaryDir dir;
    QByteArray junk(70000, '\0');
    for (int i = 0; i < junk.size(); ++i) junk[i] = char((i * 131) ^ (i >> 3));
    WriteFile(dir, QStringLiteral("junk.lng"), junk);
    WriteFile(dir, QStringLiteral("empty.lng"), QByteArray());
    const QString folder = dir.path() + QLatin1Char('/');
    for (const char* name : {"junk.lng", "empty.lng", "missing.lng", "../junk.lng", ""}) {
        InterfaceLanguage language(folder, name);
        TfrmExit form;
        language.apply(&form, true);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Exit")) << name;
        EXPECT_EQ(form.yes->text(), QStringLiteral("&Yes")) << name;
        EXPECT_EQ(form.mode->itemText(0), QStringLiteral("Blank")) << name;
    }
}

TEST(InterfaceLanguage, FileNotInUtf8IsReadInItsLanguagesCodePage)
{
    QTemporaryDir dir;
    // "Выход" in windows-1251.
    const QString folder = WriteFile(dir, QStringLiteral("rus.lng"), "[TfrmExit]\nCaption=\xC2\xFB\xF5\xEE\xE4\n");
    InterfaceLanguage language(folder, "rus.lng");
    TfrmExit form;
    language.apply(&form, false);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("\xD0\x92\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4"));
}

}  // namespace pelto::ui

#include "interface_language_test.moc"

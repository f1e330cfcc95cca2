#pragma once

#include "core/language/language_file.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QWidget;

namespace pelto::ui {

// A list of texts a form keeps without showing it as such (the tips of the tips dialog); a
// language file replaces it whole, by the list's object name.
class TextList : public QObject {
    Q_OBJECT
public:
    TextList(const QString& name, QStringList texts, QObject* parent);
    const QStringList& texts() const { return m_texts; }
    void setTexts(QStringList texts) { m_texts = std::move(texts); }

private:
    QStringList m_texts;
};

// The interface language of the running program: the file in use (`LangFile`, in the Lang
// folder of the program folder) and how it is applied to a form.
class InterfaceLanguage {
public:
    // The English file: the program's own texts, and the only one that gives menus access keys
    // of their own.
    static constexpr std::string_view kEnglishFile = "eng.lng";

    InterfaceLanguage(QString languageFolder, std::string fileName);

    const std::string& fileName() const { return m_fileName; }
    QString languageFolder() const { return m_folder; }
    // Takes another file; the next apply reads it.
    void setFileName(std::string fileName);

    // Applies the file in use to a form: its caption and every component it holds, by the
    // form's class name. With the English file and force off nothing is read. The main
    // window's apply also reads the message texts. A file that is missing changes nothing.
    void apply(QWidget* form, bool force);

    // Whether menus give their items access keys of their own: with the English file only.
    bool automaticAccessKeys() const { return m_fileName == kEnglishFile; }

    // The language of this run, once start-up made it; null before (and in tests that make
    // forms on their own).
    static InterfaceLanguage* current();
    static void setCurrent(InterfaceLanguage* language);

private:
    const core::LanguageFile* file();

    QString m_folder;
    std::string m_fileName;
    std::unique_ptr<core::LanguageFile> m_file;
    bool m_read = false;
};

// The class name a language file's section uses for a form: the class without its namespaces
// ("TfrmExit").
std::string FormClassName(const QObject* form);

// Applies the running program's language to a form being made (nothing before start-up made
// it). Every dialog calls this once its controls exist.
void ApplyLanguage(QWidget* form);

}  // namespace pelto::ui

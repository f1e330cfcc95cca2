#include "ui/language/interface_language.h"

#include "platform/charset_converter.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

namespace pelto::ui {
namespace {

InterfaceLanguage* g_current = nullptr;

// Language files larger than this are not read: no real one comes near it.
constexpr qint64 kMaxLanguageFileBytes = 64 << 20;

QString Q(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string S(const QString& text)
{
    return text.toStdString();
}

// The section of the main window: message texts are read only with it.
constexpr std::string_view kMainWindowClass = "TfrmPeltoBrowser";

void ApplyItems(QComboBox* box, const std::vector<std::string>& texts)
{
    const int selected = box->currentIndex();
    const QSignalBlocker quiet(box);
    for (int i = 0; i < int(texts.size()) && i < box->count(); ++i) box->setItemText(i, Q(texts[std::size_t(i)]));
    box->setCurrentIndex(selected);
}

// Applies one component by its kind, in the order the kinds are tested.
void ApplyComponent(QObject* object, const std::string& form, const core::LanguageFile& file)
{
    const std::string name = S(object->objectName());
    if (name.empty() || core::IsSkippedComponent(name)) return;
    const std::optional<std::string> caption = file.caption(form, name);
    const std::optional<std::string> hint = file.hint(form, name);

    if (auto* menu = qobject_cast<QMenu*>(object)) {
        if (caption) menu->setTitle(Q(*caption));
        if (hint) menu->menuAction()->setStatusTip(Q(*hint));
        return;
    }
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (caption) action->setText(Q(*caption));
        if (hint) {
            action->setStatusTip(Q(*hint));
            action->setToolTip(Q(*hint));
        }
        return;
    }
    if (auto* box = qobject_cast<QComboBox*>(object); box && !box->isEditable()) {
        if (box->count() > 0) ApplyItems(box, file.itemTexts(form, name));
        return;
    }
    if (auto* list = qobject_cast<QListWidget*>(object)) {
        const std::vector<std::string> texts = file.itemTexts(form, name);
        for (int i = 0; i < int(texts.size()) && i < list->count(); ++i) list->item(i)->setText(Q(texts[std::size_t(i)]));
        return;
    }
    if (auto* tree = qobject_cast<QTreeWidget*>(object)) {
        const std::vector<std::string> texts = file.itemTexts(form, name);
        for (int i = 0; i < int(texts.size()) && i < tree->topLevelItemCount(); ++i) {
            tree->topLevelItem(i)->setText(0, Q(texts[std::size_t(i)]));
        }
        return;
    }
    if (auto* strings = qobject_cast<TextList*>(object)) {
        // A file without the list keeps the texts: an empty list would leave nothing to show.
        const std::vector<std::string> values = file.listValues(form, name);
        if (values.empty()) return;
        QStringList texts;
        for (const std::string& value : values) texts << Q(value);
        strings->setTexts(texts);
        return;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(object)) {
        if (const auto lines = file.memoLines(form, name)) {
            QStringList texts;
            for (const std::string& line : *lines) texts << Q(line);
            memo->setPlainText(texts.join(QLatin1Char('\n')));
        }
        return;
    }
    if (auto* memo = qobject_cast<QTextEdit*>(object)) {
        if (const auto lines = file.memoLines(form, name)) {
            QStringList texts;
            for (const std::string& line : *lines) texts << Q(line);
            memo->setPlainText(texts.join(QLatin1Char('\n')));
        }
        return;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return;
    if (hint) widget->setToolTip(Q(*hint));
    if (!caption) return;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(Q(*caption));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(Q(*caption));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(Q(*caption));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(Q(*caption));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget->parentWidget() ? widget->parentWidget()->parentWidget()
                                                                             : nullptr)) {
        // A tab sheet: the page of a tab widget (its parent is the widget's stack).
        const int index = tabs->indexOf(widget);
        if (index >= 0) tabs->setTabText(index, Q(*caption));
    }
}

}  // namespace

TextList::TextList(const QString& name, QStringList texts, QObject* parent) : QObject(parent), m_texts(std::move(texts))
{
    setObjectName(name);
}

InterfaceLanguage::InterfaceLanguage(QString languageFolder, std::string fileName)
    : m_folder(std::move(languageFolder)), m_fileName(std::move(fileName))
{
}

void InterfaceLanguage::setFileName(std::string fileName)
{
    m_fileName = std::move(fileName);
    m_file.reset();
    m_read = false;
}

const core::LanguageFile* InterfaceLanguage::file()
{
    if (m_read) return m_file.get();
    m_read = true;
    // The name comes from the settings file: a path in it must not reach outside the folder.
    const QString name = Q(m_fileName);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("..")) {
        return nullptr;
    }
    QFile source(m_folder + name);
    if (!source.open(QIODevice::ReadOnly) || source.size() > kMaxLanguageFileBytes) return nullptr;
    const QByteArray bytes = source.readAll();
    const std::string text = core::LanguageFileText(
        std::string_view(bytes.constData(), std::size_t(bytes.size())), m_fileName, platform::TextDecoderFor());
    m_file = std::make_unique<core::LanguageFile>(core::LanguageFile::parse(text));
    return m_file.get();
}

void InterfaceLanguage::apply(QWidget* form, bool force)
{
    if (!form || (automaticAccessKeys() && !force)) return;
    const core::LanguageFile* language = file();
    if (!language) return;
    const std::string formClass = FormClassName(form);
    if (formClass == kMainWindowClass) language->applyMessages(core::Messages());
    if (const std::optional<std::string> caption = language->formCaption(formClass)) form->setWindowTitle(Q(*caption));
    // Replacing texts may make or drop a control's inner objects: keep guarded pointers to the
    // named ones and pass over any that go away on the way.
    QList<QPointer<QObject>> components;
    for (QObject* object : form->findChildren<QObject*>()) {
        if (!object->objectName().isEmpty()) components.append(object);
    }
    for (const QPointer<QObject>& object : components) {
        if (object) ApplyComponent(object, formClass, *language);
    }
    // Commands that belong to the form without being its children (shared by several menus).
    for (QAction* action : form->actions()) {
        if (action->parent() != form) ApplyComponent(action, formClass, *language);
    }
}

InterfaceLanguage* InterfaceLanguage::current()
{
    return g_current;
}

void InterfaceLanguage::setCurrent(InterfaceLanguage* language)
{
    g_current = language;
}

std::string FormClassName(const QObject* form)
{
    const std::string name = form->metaObject()->className();
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void ApplyLanguage(QWidget* form)
{
    if (InterfaceLanguage* language = InterfaceLanguage::current()) language->apply(form, false);
}

}  // namespace pelto::ui

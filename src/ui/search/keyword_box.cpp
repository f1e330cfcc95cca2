#include "ui/search/keyword_box.h"

#include "core/search/keyword_history.h"
#include "ui/search/keyword_history.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace pelto::ui {

KeywordBox::KeywordBox(KeywordHistory& history, QWidget* parent)
    : QComboBox(parent)
    , m_history(history)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // What is typed is what is searched for: no completion from the list while typing.
    setCompleter(nullptr);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(10);
    lineEdit()->setMaxLength(static_cast<int>(core::kMaxShownKeywordBytes));
    lineEdit()->installEventFilter(this);
    setKeywords(history.keywords());
    connect(&history, &KeywordHistory::keywordsChanged, this, &KeywordBox::setKeywords);
    connect(&history, &KeywordHistory::cleared, this, [this] { setText(QString()); });
}

void KeywordBox::setText(const QString& text)
{
    setEditText(text);
}

void KeywordBox::showPopup()
{
    m_history.ensureLoaded();
    QComboBox::showPopup();
}

void KeywordBox::setKeywords(const QStringList& keywords)
{
    const QString typed = currentText();
    const QSignalBlocker quiet(this);
    clear();
    addItems(keywords);
    setCurrentIndex(-1);
    setEditText(typed);
}

bool KeywordBox::eventFilter(QObject* watched, QEvent* event)
{
    // The list is read the first time it can be used: the keys that step through it need the
    // focus in the box.
    if (watched == lineEdit() && event->type() == QEvent::FocusIn)
        m_history.ensureLoaded();
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            emit enterPressed(key->modifiers());
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace pelto::ui

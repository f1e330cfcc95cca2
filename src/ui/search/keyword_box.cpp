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

void KeywordBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed(event->modifiers());
        return;
    }
    QComboBox::keyPressEvent(event);
}

void KeywordBox::focusInEvent(QFocusEvent* event)
{
    // The list is read the first time it can be used: the keys that step through it need the
    // focus in the box.
    m_history.ensureLoaded();
    QComboBox::focusInEvent(event);
}

}  // namespace pelto::ui

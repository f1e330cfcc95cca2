#pragma once

#include <QComboBox>

namespace pelto::ui {

class KeywordHistory;

// A box for search keywords: typed text, and a drop-down list of the keyword history. The list
// follows the history (read when the list first drops); the typed text stays when it changes and
// goes when the history is cleared. Enter is reported with the modifiers held, and the text is
// never added to the list by the box itself.
class KeywordBox : public QComboBox {
    Q_OBJECT
public:
    KeywordBox(KeywordHistory& history, QWidget* parent = nullptr);

    QString text() const { return currentText(); }
    void setText(const QString& text);

    void showPopup() override;

signals:
    // Enter or Return was pressed in the box (the drop-down closed).
    void enterPressed(Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void setKeywords(const QStringList& keywords);

    KeywordHistory& m_history;
};

}  // namespace pelto::ui

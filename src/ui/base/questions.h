#pragma once

#include "core/language/messages.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace pelto::ui {

// A text of the message table as it is shown: the message's current text (a language file may
// have replaced the English one) with its placeholders filled by the values in order. Every
// question, notice and status text of the program is one of these, so none can be shown
// without a key a language file can name.
class ShownMessage {
public:
    ShownMessage(core::Msg id, QStringList values = {}) : m_id(id), m_values(std::move(values)) {}  // NOLINT: a key is a message
    // A text the program put together around the message's own text (which it took from the
    // table), such as "name" has been added to "group".
    static ShownMessage Composed(core::Msg id, QString text);

    core::Msg id() const { return m_id; }
    QString text() const;

private:
    core::Msg m_id;
    QStringList m_values;
    QString m_composed;
    bool m_isComposed = false;
};

// The current text of a message, placeholders filled.
QString MessageQText(core::Msg id, const QStringList& values = {});

// The program's confirmation: a modal message box owned by parent, captioned "Pelto Browser",
// with the question icon and the buttons Yes and No. Yes is the default button, so Enter
// answers Yes. True when the answer is Yes.
bool AskYesNo(QWidget* parent, const ShownMessage& message);

// A question about letting a site past a safeguard (a broken certificate, a device or a
// permission): the same box, but No is the default, so a key pressed while the page had the
// user's attention never lets the site through.
bool AskYesNoDefaultNo(QWidget* parent, const ShownMessage& message);

// A page's own question (a script's confirm()): the words are the page's, shown as plain text.
bool AskPageQuestion(QWidget* parent, const QString& pageText);

// A notice: a modal message box owned by parent, captioned "Pelto Browser", with the
// information icon and the OK button.
void ShowInformation(QWidget* parent, const ShownMessage& message);

// A warning: the same box with the warning icon.
void ShowWarning(QWidget* parent, const ShownMessage& message);

}  // namespace pelto::ui

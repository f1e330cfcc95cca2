#include "ui/base/questions.h"

#include "core/app/product.h"

#include <QMessageBox>

#include <string>
#include <vector>

namespace pelto::ui {

namespace {

QString caption()
{
    return QString::fromUtf8(core::kApplicationTitle.data(), qsizetype(core::kApplicationTitle.size()));
}

void tell(QWidget* parent, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, caption(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool ask(QWidget* parent, const QString& text, QMessageBox::StandardButton defaultAnswer)
{
    QMessageBox box(QMessageBox::Question, caption(), text, QMessageBox::Yes | QMessageBox::No, parent);
    // Page texts reach these questions too: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultAnswer);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

ShownMessage ShownMessage::Composed(core::Msg id, QString text)
{
    ShownMessage message(id);
    message.m_composed = std::move(text);
    message.m_isComposed = true;
    return message;
}

QString ShownMessage::text() const
{
    return m_isComposed ? m_composed : MessageQText(m_id, m_values);
}

QString MessageQText(core::Msg id, const QStringList& values)
{
    std::vector<std::string> texts;
    texts.reserve(std::size_t(values.size()));
    for (const QString& value : values)
        texts.push_back(value.toStdString());
    return QString::fromStdString(core::FormatMessage(core::MessageText(id), texts));
}

bool AskYesNo(QWidget* parent, const ShownMessage& message)
{
    return ask(parent, message.text(), QMessageBox::Yes);
}

bool AskYesNoDefaultNo(QWidget* parent, const ShownMessage& message)
{
    return ask(parent, message.text(), QMessageBox::No);
}

bool AskPageQuestion(QWidget* parent, const QString& pageText)
{
    return ask(parent, pageText, QMessageBox::Yes);
}

void ShowInformation(QWidget* parent, const ShownMessage& message)
{
    tell(parent, message.text(), QMessageBox::Information);
}

void ShowWarning(QWidget* parent, const ShownMessage& message)
{
    tell(parent, message.text(), QMessageBox::Warning);
}

}  // namespace pelto::ui

#include "ui/base/questions.h"

#include "core/app/product.h"

#include <QMessageBox>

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

bool AskYesNo(QWidget* parent, const QString& text)
{
    return ask(parent, text, QMessageBox::Yes);
}

bool AskYesNoDefaultNo(QWidget* parent, const QString& text)
{
    return ask(parent, text, QMessageBox::No);
}

void ShowInformation(QWidget* parent, const QString& text)
{
    tell(parent, text, QMessageBox::Information);
}

void ShowWarning(QWidget* parent, const QString& text)
{
    tell(parent, text, QMessageBox::Warning);
}

}  // namespace pelto::ui

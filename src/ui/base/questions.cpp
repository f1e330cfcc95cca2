#include "ui/base/questions.h"

#include "core/app/product.h"

#include <QMessageBox>

namespace pelto::ui {

namespace {

bool ask(QWidget* parent, const QString& text, QMessageBox::StandardButton defaultAnswer)
{
    const QString caption = QString::fromUtf8(core::kApplicationTitle.data(), qsizetype(core::kApplicationTitle.size()));
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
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

}  // namespace pelto::ui

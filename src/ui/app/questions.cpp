#include "ui/app/questions.h"

#include "core/app/product.h"

#include <QMessageBox>

namespace pelto::ui {

bool AskYesNo(QWidget* parent, const QString& text)
{
    const QString caption = QString::fromUtf8(core::kApplicationTitle.data(), qsizetype(core::kApplicationTitle.size()));
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Page texts reach these questions too: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace pelto::ui

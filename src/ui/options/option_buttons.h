#pragma once

#include <QPushButton>
#include <QString>

namespace pelto::ui {

// A button on an options page: named for the language files, and never the dialog's default,
// so Enter keeps meaning OK wherever the focus is.
inline QPushButton* OptionButton(QWidget* parent, const char* objectName, const QString& caption)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(objectName));
    result->setAutoDefault(false);
    return result;
}

}  // namespace pelto::ui

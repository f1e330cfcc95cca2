#pragma once

#include <QString>

class QWidget;

namespace pelto::ui {

// The program's confirmation: a modal message box owned by parent, captioned "Pelto Browser",
// with the question icon and the buttons Yes and No. Yes is the default button, so Enter
// answers Yes. True when the answer is Yes.
bool AskYesNo(QWidget* parent, const QString& text);

// A question about letting a site past a safeguard (a broken certificate, a device or a
// permission): the same box, but No is the default, so a key pressed while the page had the
// user's attention never lets the site through.
bool AskYesNoDefaultNo(QWidget* parent, const QString& text);

// A notice: a modal message box owned by parent, captioned "Pelto Browser", with the
// information icon and the OK button.
void ShowInformation(QWidget* parent, const QString& text);

// A warning: the same box with the warning icon.
void ShowWarning(QWidget* parent, const QString& text);

}  // namespace pelto::ui

#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace pelto::test {

// A menu's items as the user reads them (without the access keys menus give by themselves):
// "-" for a separator, " (off)" after a disabled item;
// hidden items are left out.
QStringList menuTexts(const QMenu* menu);

// The menu's item with that text, or null.
QAction* menuItem(const QMenu* menu, const QString& text);

}  // namespace pelto::test

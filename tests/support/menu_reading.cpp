#include "support/menu_reading.h"

#include "ui/language/access_keys.h"

#include <QAction>
#include <QMenu>

namespace pelto::test {

QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator())
            texts << "-";
        else
            texts << ui::CaptionWithoutAutomaticKey(action) + (action->isEnabled() ? "" : " (off)");
    }
    return texts;
}

QAction* menuItem(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (ui::CaptionWithoutAutomaticKey(action) == text)
            return action;
    }
    return nullptr;
}

}  // namespace pelto::test

#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

namespace pelto::test {

// Records the keys, mouse presses and context menus that reach a widget.
class InputLog : public QObject {
public:
    explicit InputLog(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }

    QList<int> keys;
    QList<Qt::MouseButton> presses;
    int menus = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key < Qt::Key_Shift || key > Qt::Key_ScrollLock)  // not a modifier key of its own
                keys << key;
        }
        else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            presses << static_cast<QMouseEvent*>(event)->button();
        else if (event->type() == QEvent::ContextMenu)
            ++menus;
        return false;
    }
};

}  // namespace pelto::test

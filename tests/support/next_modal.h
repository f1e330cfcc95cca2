#pragma once

#include <QTimer>

#include <functional>

class QMenu;
class QWidget;

namespace pelto::test {

// Acts on the next modal dialog from inside its own event loop, once it shows.
class NextModal {
public:
    explicit NextModal(std::function<void(QWidget* dialog)> act);
    // How many dialogs it has acted on (0 or 1).
    int seen() const { return m_seen; }

private:
    std::function<void(QWidget*)> m_act;
    QTimer m_poll;
    int m_seen = 0;
};

// Acts on the next popup menu once it shows (a menu run by exec, such as a tab's or a tree's menu,
// or a tool button's drop-down).
class NextPopup {
public:
    explicit NextPopup(std::function<void(QMenu* menu)> act);
    // How many menus it has acted on (0 or 1).
    int seen() const { return m_seen; }

private:
    std::function<void(QMenu*)> m_act;
    QTimer m_poll;
    int m_seen = 0;
};

// A key pressed where the keyboard is in the dialog: its focused button, or the dialog itself.
void pressKeyIn(QWidget* dialog, int key);

}  // namespace pelto::test

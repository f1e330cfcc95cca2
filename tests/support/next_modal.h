#pragma once

#include <QTimer>

#include <functional>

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

// A key pressed where the keyboard is in the dialog: its focused button, or the dialog itself.
void pressKeyIn(QWidget* dialog, int key);

}  // namespace pelto::test

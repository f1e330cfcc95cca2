#include "support/next_modal.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>

namespace pelto::test {

NextModal::NextModal(std::function<void(QWidget*)> act)
    : m_act(std::move(act))
{
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        m_poll.stop();
        ++m_seen;
        m_act(modal);
    });
    m_poll.start();
}

NextPopup::NextPopup(std::function<void(QMenu*)> act)
    : m_act(std::move(act))
{
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        m_poll.stop();
        ++m_seen;
        m_act(menu);
    });
    m_poll.start();
}

void pressKeyIn(QWidget* dialog, int key)
{
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != dialog)
        target = dialog;
    QTest::keyClick(target, Qt::Key(key));
}

}  // namespace pelto::test

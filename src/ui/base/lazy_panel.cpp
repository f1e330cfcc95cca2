#include "ui/base/lazy_panel.h"

#include <QVBoxLayout>

namespace pelto::ui {

LazyPanel::LazyPanel(std::function<QWidget*(QWidget* parent)> make, QWidget* parent)
    : QWidget(parent)
    , m_make(std::move(make))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFocusPolicy(Qt::StrongFocus);
}

void LazyPanel::showEvent(QShowEvent* event)
{
    if (!m_content && m_make) {
        m_content = m_make(this);
        if (m_content) {
            layout()->addWidget(m_content);
            setFocusProxy(m_content);
            m_content->show();  // a child made once its parent shows is not shown with it
        }
    }
    QWidget::showEvent(event);
}

}  // namespace pelto::ui

#include "ui/navigation/standard_buttons.h"

#include "core/app/bar_layout.h"
#include "ui/base/action_registry.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace pelto::ui {

namespace {

QStyle::StandardPixmap standardPixmap(core::ButtonIcon icon)
{
    switch (icon) {
    case core::ButtonIcon::Back:
        return QStyle::SP_ArrowBack;
    case core::ButtonIcon::Forward:
        return QStyle::SP_ArrowForward;
    case core::ButtonIcon::Up:
        return QStyle::SP_ArrowUp;
    case core::ButtonIcon::Stop:
        return QStyle::SP_BrowserStop;
    case core::ButtonIcon::Refresh:
        return QStyle::SP_BrowserReload;
    case core::ButtonIcon::Home:
        return QStyle::SP_DirHomeIcon;
    case core::ButtonIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case core::ButtonIcon::File:
    case core::ButtonIcon::Print:
        return QStyle::SP_FileIcon;
    case core::ButtonIcon::Search:
        return QStyle::SP_FileDialogContentsView;
    case core::ButtonIcon::Favorites:
        return QStyle::SP_DirLinkIcon;
    case core::ButtonIcon::History:
        return QStyle::SP_FileDialogDetailedView;
    case core::ButtonIcon::FullScreen:
        return QStyle::SP_TitleBarMaxButton;
    case core::ButtonIcon::TextSize:
        return QStyle::SP_FileDialogListView;
    case core::ButtonIcon::Encoding:
    case core::ButtonIcon::Proxy:
        return QStyle::SP_DriveNetIcon;
    case core::ButtonIcon::Editors:
        return QStyle::SP_FileDialogNewFolder;
    case core::ButtonIcon::Mail:
        return QStyle::SP_DialogSaveButton;
    case core::ButtonIcon::Clear:
        return QStyle::SP_TrashIcon;
    case core::ButtonIcon::Pictures:
        return QStyle::SP_DesktopIcon;
    case core::ButtonIcon::Flash:
        return QStyle::SP_MediaPlay;
    }
    return QStyle::SP_FileIcon;
}

}  // namespace

StandardButtons::StandardButtons(ActionRegistry& actions, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tbtButtons"));
    setWindowTitle(QStringLiteral("Standard Buttons"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(1, 1, 1, 1);
    m_row->setSpacing(0);
    for (const core::ButtonBarEntry& entry : core::StandardButtonLayout()) {
        Item item;
        item.textOnRight = entry.textOnRight;
        item.setVisible = !entry.hiddenByDefault;
        if (entry.name.empty()) {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setContentsMargins(3, 2, 3, 2);
            item.widget = line;
        } else {
            QAction* action = entry.action.empty() ? nullptr : actions.find(entry.action);
            if (!action)
                continue;
            if (action->icon().isNull()) {
                QIcon icon = style()->standardIcon(standardPixmap(entry.icon));
                if (entry.icon == core::ButtonIcon::Print)
                    icon = QIcon::fromTheme(QStringLiteral("document-print"), icon);
                action->setIcon(icon);
            }
            auto* button = new QToolButton(this);
            button->setObjectName(QString::fromUtf8(entry.name));
            button->setDefaultAction(action);
            button->setAutoRaise(true);
            if (!entry.caption.empty()) {
                // A short caption of its own; the action would put its own back whenever it changes.
                const QString text = QString::fromUtf8(entry.caption);
                button->setText(text);
                connect(action, &QAction::changed, button, [button, text] { button->setText(text); });
            }
            // A command the program does not offer (hidden) takes its button with it.
            connect(action, &QAction::changed, this, [this, tag = entry.tag] { showItem(tag); });
            item.widget = button;
        }
        m_items.insert(entry.tag, item);
        m_order.push_back(entry.tag);
        m_row->addWidget(item.widget);
    }
    m_row->addStretch(1);
    setIconMode(1);
    setLabelMode(1);
    for (const int tag : m_order)
        showItem(tag);
}

QToolButton* StandardButtons::button(const QString& name) const
{
    return findChild<QToolButton*>(name, Qt::FindDirectChildrenOnly);
}

void StandardButtons::setDropDown(const QString& name, QMenu* menu, bool instant)
{
    if (QToolButton* b = button(name)) {
        b->setMenu(menu);
        b->setPopupMode(!menu ? QToolButton::DelayedPopup
                              : instant ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
    }
}

std::vector<core::ButtonSetItem> StandardButtons::items() const
{
    std::vector<core::ButtonSetItem> result;
    for (const int tag : m_order)
        result.push_back({tag, m_items[tag].setVisible});
    return result;
}

void StandardButtons::applyItems(const std::vector<core::ButtonSetItem>& items)
{
    std::vector<int> order;
    for (const core::ButtonSetItem& item : items) {
        if (!m_items.contains(item.tag) || std::find(order.begin(), order.end(), item.tag) != order.end())
            continue;
        order.push_back(item.tag);
        m_items[item.tag].setVisible = item.visible;
    }
    for (const int tag : m_order) {
        if (std::find(order.begin(), order.end(), tag) == order.end())
            order.push_back(tag);
    }
    m_order = order;
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        QWidget* widget = m_items[m_order[i]].widget;
        m_row->removeWidget(widget);
        m_row->insertWidget(int(i), widget);
        showItem(m_order[i]);
    }
    updateGeometry();
}

QString StandardButtons::caption(int tag) const
{
    const auto* button = qobject_cast<const QToolButton*>(m_items.value(tag).widget);
    return button ? button->text() : QStringLiteral("--------");
}

QIcon StandardButtons::icon(int tag) const
{
    const auto* button = qobject_cast<const QToolButton*>(m_items.value(tag).widget);
    return button ? button->icon() : QIcon();
}

void StandardButtons::setIconMode(int mode)
{
    const int side = mode == 1 ? 16 : 24;
    for (const Item& item : std::as_const(m_items)) {
        if (auto* button = qobject_cast<QToolButton*>(item.widget))
            button->setIconSize(QSize(side, side));
    }
    updateGeometry();
}

void StandardButtons::setLabelMode(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    for (const Item& item : std::as_const(m_items)) {
        auto* button = qobject_cast<QToolButton*>(item.widget);
        if (!button)
            continue;
        if (mode == 0)
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        else if (mode == 1 && item.textOnRight)
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        else
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    updateGeometry();
}

void StandardButtons::showItem(int tag)
{
    const Item& item = m_items[tag];
    bool visible = item.setVisible;
    if (const auto* button = qobject_cast<const QToolButton*>(item.widget))
        visible = visible && button->defaultAction()->isVisible();
    item.widget->setVisible(visible);
}

}  // namespace pelto::ui

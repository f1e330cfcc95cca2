#include "ui/navigation/standard_buttons.h"

#include "core/app/bar_layout.h"
#include "ui/base/action_registry.h"

#include <QAction>
#include <QStyle>
#include <QToolButton>

namespace pelto::ui {

namespace {

QStyle::StandardPixmap standardPixmap(core::ButtonIcon icon)
{
    switch (icon) {
    case core::ButtonIcon::Back:
        return QStyle::SP_ArrowBack;
    case core::ButtonIcon::Forward:
        return QStyle::SP_ArrowForward;
    case core::ButtonIcon::Stop:
        return QStyle::SP_BrowserStop;
    case core::ButtonIcon::Refresh:
        return QStyle::SP_BrowserReload;
    case core::ButtonIcon::Home:
        return QStyle::SP_DirHomeIcon;
    case core::ButtonIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case core::ButtonIcon::File:
        return QStyle::SP_FileIcon;
    case core::ButtonIcon::Search:
        return QStyle::SP_FileDialogContentsView;
    case core::ButtonIcon::Favorites:
        return QStyle::SP_DirLinkIcon;
    case core::ButtonIcon::History:
        return QStyle::SP_FileDialogDetailedView;
    }
    return QStyle::SP_FileIcon;
}

}  // namespace

StandardButtons::StandardButtons(ActionRegistry& actions, QWidget* parent)
    : QToolBar(QStringLiteral("Standard Buttons"), parent)
{
    setObjectName(QStringLiteral("tbtButtons"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    for (const core::ButtonBarEntry& item : core::StandardButtonLayout()) {
        if (item.name.empty()) {
            addSeparator();
            continue;
        }
        QAction* action = actions.action(item.action);
        if (action->icon().isNull())
            action->setIcon(style()->standardIcon(standardPixmap(item.icon)));
        QToolButton* button = addButton(QString::fromUtf8(item.name), action);
        // Only the marked buttons show their caption beside the icon.
        button->setToolButtonStyle(item.captionBeside ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        if (!item.caption.empty()) {
            // A short caption of its own; the action would put its own back whenever it changes.
            const QString text = QString::fromUtf8(item.caption);
            button->setText(text);
            connect(action, &QAction::changed, button, [button, text] { button->setText(text); });
        }
    }
}

QToolButton* StandardButtons::addButton(const QString& name, QAction* action, QMenu* dropDown)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    if (dropDown) {
        button->setMenu(dropDown);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // A command the program does not offer (hidden) takes its button with it.
    QAction* place = addWidget(button);
    place->setVisible(action->isVisible());
    connect(action, &QAction::changed, place, [place, action] { place->setVisible(action->isVisible()); });
    return button;
}

void StandardButtons::setDropDown(const QString& name, QMenu* menu)
{
    if (QToolButton* b = button(name)) {
        b->setMenu(menu);
        b->setPopupMode(menu ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    }
}

void StandardButtons::insertBefore(const QString& before, QWidget* widget)
{
    QAction* position = nullptr;
    if (QToolButton* next = button(before)) {
        for (QAction* action : actions()) {
            if (widgetForAction(action) == next)
                position = action;
        }
    }
    insertWidget(position, widget);
}

QToolButton* StandardButtons::button(const QString& name) const
{
    return findChild<QToolButton*>(name, Qt::FindDirectChildrenOnly);
}

}  // namespace pelto::ui

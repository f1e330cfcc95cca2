#include "ui/favorites/favorites_panel.h"

#include "core/app/action_ids.h"
#include "core/app/menu_layout.h"
#include "ui/base/action_registry.h"
#include "ui/favorites/favorites_model.h"
#include "ui/favorites/favorites_tree.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelto::ui {

FavoritesPanel::FavoritesPanel(Services services, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("pnlFavoritesContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_top = new QToolBar(this);
    m_top->setObjectName(QStringLiteral("tbxFavoritesTop"));
    m_top->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    column->addWidget(m_top);

    m_tree = new FavoritesTree(*m_services.model, this);
    column->addWidget(m_tree, 1);
    m_tree->setOpenFavorite([this](FavoritesNode* node) {
        if (m_services.openFavorite)
            m_services.openFavorite(node, false);
    });
    m_tree->setPopup([this](QPoint at) { showPopup(at); });

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("tbxFavoMenu"));
    m_popup->setSeparatorsCollapsible(true);
    attachCommands();
}

void FavoritesPanel::attachCommands()
{
    ActionRegistry& actions = *m_services.actions;
    // The panel's buttons run the menu's commands under short captions of their own.
    const auto button = [this, &actions](std::string_view name, const QString& caption) {
        QAction* command = actions.action(name);
        auto* shortcut = new QAction(command->icon(), caption, m_top);
        shortcut->setObjectName(QString::fromLatin1(name.data(), int(name.size())) + QStringLiteral("Button"));
        shortcut->setToolTip(command->toolTip());
        shortcut->setEnabled(command->isEnabled());
        connect(shortcut, &QAction::triggered, command, &QAction::trigger);
        connect(command, &QAction::changed, shortcut, [shortcut, command] { shortcut->setEnabled(command->isEnabled()); });
        m_top->addAction(shortcut);
    };
    button(core::act::actAddFavorites, tr("Add..."));
    button(core::act::actOrganizeFavorites, tr("Organize..."));

    for (const core::MenuItem& item : core::FavoritesPopupLayout().items) {
        if (item.kind == core::MenuItemKind::Separator)
            m_popup->addSeparator();
        else if (item.kind == core::MenuItemKind::Action)
            m_popup->addAction(actions.action(item.action));
    }

    FavoritesTree* tree = m_tree;
    const auto on = [this, &actions](std::string_view name, std::function<void()> handler) {
        connect(actions.action(name), &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    };
    on(core::act::actOpenAllFavorites, [this, tree] {
        FavoritesNode* node = tree->focusedNode();
        if (node && node->isFolder() && m_services.openAllInFolder)
            m_services.openAllInFolder(node);
    });
    on(core::act::actNewFavoFolder, [tree] { tree->newFolder(); });
    on(core::act::actFavoOpen, [this, tree] {
        FavoritesNode* node = tree->focusedNode();
        if (node && node->Kind == FavoritesNode::Shortcut && m_services.openFavorite)
            m_services.openFavorite(node, false);
    });
    on(core::act::actFavoOpenNew, [this, tree] {
        FavoritesNode* node = tree->focusedNode();
        if (node && node->Kind == FavoritesNode::Shortcut && m_services.openFavorite)
            m_services.openFavorite(node, true);
    });
    on(core::act::actExpandFavorites, [tree] { tree->expandFocused(); });
    on(core::act::actCollapseFavorites, [tree] { tree->toggleFocused(); });
    on(core::act::actRenameFavo, [tree] { tree->renameFocused(); });
    on(core::act::actDeleteFavorite, [tree] { tree->deleteFocused(); });
}

void FavoritesPanel::updatePopupCommands()
{
    ActionRegistry& actions = *m_services.actions;
    const FavoritesNode* node = m_tree->focusedNode();
    const bool folder = node && node->isFolder();
    const bool shortcut = node && node->Kind == FavoritesNode::Shortcut;
    const bool expanded = folder && m_tree->isExpanded(m_services.model->indexOf(node));
    const bool item = node && !node->isPlaceholder();
    actions.action(core::act::actOpenAllFavorites)->setVisible(folder);
    actions.action(core::act::actFavoOpen)->setVisible(shortcut);
    actions.action(core::act::actFavoOpenNew)->setVisible(shortcut);
    actions.action(core::act::actExpandFavorites)->setVisible(folder && !expanded);
    actions.action(core::act::actCollapseFavorites)->setVisible(folder && expanded);
    actions.action(core::act::actRenameFavo)->setVisible(item);
    actions.action(core::act::actDeleteFavorite)->setVisible(item);
}

void FavoritesPanel::showPopup(QPoint globalPosition)
{
    updatePopupCommands();
    m_popup->popup(globalPosition);
}

}  // namespace pelto::ui

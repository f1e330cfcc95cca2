#include "ui/app/main_menus.h"

#include "core/app/action_ids.h"
#include "core/app/menu_layout.h"
#include "ui/base/action_registry.h"

#include <QMenu>
#include <QMenuBar>

namespace pelto::ui {

namespace {

// Fills menus from the menu layout, with the features' own menus where the layout places them.
class MenuBuilder {
public:
    MenuBuilder(ActionRegistry& actions, const FeatureMenus& features)
        : m_actions(actions)
        , m_features(features)
    {
    }

    // Names the menu as the layout does and appends its entries.
    void fill(QMenu* menu, const core::MenuDefinition& layout)
    {
        menu->setObjectName(QString::fromUtf8(layout.objectName));
        // The menu's title follows its header's caption (a language file changes it).
        if (!layout.header.empty()) {
            QAction* header = m_actions.action(layout.header);
            QObject::connect(header, &QAction::changed, menu, [menu, header] {
                if (menu->title() != header->text())
                    menu->setTitle(header->text());
            });
        }
        if (&layout == &core::NewPageMenu())
            m_built.newPage = menu;
        if (layout.header == core::act::actMGroups)
            m_built.groups = menu;
        if (layout.header == core::act::actMFavorites)
            m_built.favorites = menu;
        if (layout.header == core::act::actMProxy)
            m_built.proxy = menu;
        // A separator is put in only in front of the next entry that is shown, so that none
        // opens or ends a menu, or doubles another.
        bool separatorDue = false;
        const auto placeSeparator = [&] {
            if (separatorDue && !menu->isEmpty())
                menu->addSeparator();
            separatorDue = false;
        };
        for (const core::MenuItem& item : layout.items) {
            switch (item.kind) {
            case core::MenuItemKind::Separator:
                separatorDue = true;
                break;
            case core::MenuItemKind::Action:
                placeSeparator();
                menu->addAction(m_actions.action(item.action));
                break;
            case core::MenuItemKind::Submenu:
                placeSeparator();
                fill(menu->addMenu(caption(*item.submenu)), *item.submenu);
                break;
            case core::MenuItemKind::Feature:
                if (QMenu* feature = featureMenu(item.feature)) {
                    placeSeparator();
                    menu->addMenu(feature);
                }
                break;
            }
        }
    }

    QString caption(const core::MenuDefinition& layout) const { return m_actions.action(layout.header)->text(); }
    const MainMenus& built() const { return m_built; }

private:
    QMenu* featureMenu(core::FeatureMenu feature) const
    {
        switch (feature) {
        case core::FeatureMenu::RecentPages:
            return m_features.recentPages;
        case core::FeatureMenu::Go:
            return m_features.go;
        case core::FeatureMenu::Editors:
            return m_features.editors;
        }
        return nullptr;
    }

    ActionRegistry& m_actions;
    const FeatureMenus& m_features;
    MainMenus m_built;
};

}  // namespace

MainMenus BuildMainMenus(QMenuBar* bar, ActionRegistry& actions, const FeatureMenus& menus)
{
    bar->setObjectName(QStringLiteral("tbtMainMenu"));
    MenuBuilder builder(actions, menus);
    for (const core::MenuDefinition& layout : core::MainMenuLayout())
        builder.fill(bar->addMenu(builder.caption(layout)), layout);
    return builder.built();
}

}  // namespace pelto::ui

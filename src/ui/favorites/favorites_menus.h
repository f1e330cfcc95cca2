#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QToolBar;

namespace pelto::ui {

class FavoritesModel;
struct FavoritesNode;

// The Favorites menu "mFavorites" and the Links bar "tbtLinks", built from the favorites tree:
// after its fixed items the menu holds one submenu per folder and one item per shortcut, each
// folder's submenu filled when it first opens. The Links folder's submenu is LinksMenu, whose
// items the Links bar shows as buttons.
class FavoritesMenus : public QObject {
    Q_OBJECT
public:
    struct Services {
        FavoritesModel* model = nullptr;
        std::function<bool()> enableOpenAll;  // the EnableOpenAllFavo switch
        // Runs a shortcut (works out its address and opens it) and Open All of a folder.
        std::function<void(FavoritesNode*)> openFavorite;
        std::function<void(FavoritesNode*)> openAllInFolder;
    };

    FavoritesMenus(Services services, QToolBar* linksBar, QObject* parent = nullptr);

    // The menu bar's Favorites menu, whose first kFixedItems items stay.
    void setFavoritesMenu(QMenu* menu) { m_favoritesMenu = menu; }
    // "Add to Links..." and "Organize Links...", which head LinksMenu.
    void setLinksCommands(QAction* addLink, QAction* organizeLinks)
    {
        m_addLink = addLink;
        m_organizeLinks = organizeLinks;
    }
    ~FavoritesMenus() override;

    // The number of fixed items at the top of the Favorites menu: Add, Organize and a separator.
    static constexpr int kFixedItems = 3;

    // Before the tree is rebuilt: with no Links folder on disk, LinksMenu becomes a hidden menu
    // holding "Add to Links...", which the Links bar shows.
    void prepareLinks(bool linksFolderExists);

    // Rebuilds a folder's menu from its children (the root's: the items after the fixed ones).
    void BuildFavoritesMenu(FavoritesNode* folder);

    QMenu* favoritesMenu() const { return m_favoritesMenu; }
    QMenu* linksMenu() const { return m_linksMenu; }
    // The tree node whose menu is LinksMenu, or null when the Links folder has none.
    FavoritesNode* linksNode() const;

private:
    void detachLinksBar();
    void linkLinksBar();

    Services m_services;
    QPointer<QAction> m_addLink;
    QPointer<QAction> m_organizeLinks;
    QPointer<QMenu> m_favoritesMenu;
    QPointer<QToolBar> m_linksBar;
    QPointer<QMenu> m_linksMenu;
    std::weak_ptr<FavoritesNode> m_linksNode;
    // The hidden LinksMenu made while there is no Links folder.
    QPointer<QMenu> m_standInLinksMenu;
};

}  // namespace pelto::ui

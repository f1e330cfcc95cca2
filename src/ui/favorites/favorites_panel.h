#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QToolBar;

namespace pelto::ui {

class ActionRegistry;
class FavoritesModel;
class FavoritesTree;
struct FavoritesNode;

// The content of the side bar's favorites panel: the button row "tbxFavoritesTop" ("Add..." and
// "Organize...") above the favorites tree, and the tree's popup menu "tbxFavoMenu" with the
// commands that act on its focused node.
class FavoritesPanel : public QWidget {
    Q_OBJECT
public:
    struct Services {
        FavoritesModel* model = nullptr;
        ActionRegistry* actions = nullptr;
        // Opens a shortcut: in a new page when newPage, else by the open rule.
        std::function<void(FavoritesNode*, bool newPage)> openFavorite;
        std::function<void(FavoritesNode*)> openAllInFolder;
    };

    explicit FavoritesPanel(Services services, QWidget* parent = nullptr);

    FavoritesTree& tree() const { return *m_tree; }
    QMenu* popupMenu() const { return m_popup; }

    // Shows the popup menu at the position, with the commands that fit the focused node.
    void showPopup(QPoint globalPosition);
    // Shows and hides the popup's commands for the focused node.
    void updatePopupCommands();

private:
    void attachCommands();

    Services m_services;
    QToolBar* m_top = nullptr;
    FavoritesTree* m_tree = nullptr;
    QMenu* m_popup = nullptr;
};

}  // namespace pelto::ui

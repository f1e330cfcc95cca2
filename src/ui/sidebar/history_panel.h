#pragma once

#include "core/sidebar/history_view.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeView;

namespace pelto::core {
struct GeneralSettings;
}

namespace pelto::ui {

class ActionRegistry;
class HistoryModel;
class HistoryTreeView;
class PageList;
class VisitedHistory;

// The history panel of the side bar: the tree "VTHistory" of the visited pages in one of five
// views (by date, by site, by order visited, visited today, a search), its "View" menu and
// search strip, the popup menu of the tree, and opening a page from it. The tree is rebuilt
// whole by every view change and each time the panel shows again; the first view waits until
// the panel is first shown, and a panel shown while the program starts reads it only once the
// window has been drawn.
class HistoryPanel : public QWidget {
    Q_OBJECT
public:
    struct Services {
        PageList* pages = nullptr;
        const core::GeneralSettings* settings = nullptr;  // "NewHistory"
        VisitedHistory* history = nullptr;
        std::function<void(int)> writeHistoryView;          // stores "HistoryView"
        // Optional: the program is still starting; a panel shown then reads its view only after
        // the window has been drawn.
        std::function<bool()> starting;
        // Optional: the modifiers held at a click or a command; the live keyboard when unset.
        std::function<Qt::KeyboardModifiers()> keyboardModifiers;
        // Optional: our add-to-favorites dialog for a page's name and address; without it the
        // command stays out of the menu.
        std::function<void(const QString& name, const QString& address)> addToFavorites;
    };

    HistoryPanel(Services services, ActionRegistry& actions, QWidget* parent = nullptr);
    ~HistoryPanel() override;

    // The view stored at the last run ("HistoryView"): the four views show once the panel
    // first shows; anything else leaves the tree empty until a view is chosen.
    void setStartView(int stored);

    // Shows a view: the tree is rebuilt, the view remembered as "HistoryView", and the search
    // strip hidden for the four plain views. The search view looks for the search box's text.
    void ShowHistoryView(core::HistoryView view);
    // Shows the By Date view without remembering it.
    void LoadDateHistory();
    core::HistoryView currentView() const { return m_view; }

    QTreeView* tree() const;
    QLineEdit* searchBox() const { return m_edtHSearch; }
    // Enter in the search box: searches when there is something to look for.
    void searchEnter();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void attach(ActionRegistry& actions);
    void fillTree(core::HistoryView view);
    void updateViewChecks();
    Qt::KeyboardModifiers modifiers() const;

    // A click on a node, or Enter: a folder opens or closes, a page opens by the open rule.
    void nodeChosen(const QModelIndex& index);
    void openPage(const QModelIndex& index, bool alwaysNewPage);
    void toggleFolder(const QModelIndex& index);
    // The popup menu "tbxHistMenu" for the node, at a point of the tree's viewport.
    void popUp(const QModelIndex& index, const QPoint& position);
    void searchToggled(bool on);

    Services m_services;
    ActionRegistry& m_actions;
    QToolBar* m_tbxHistoryTop = nullptr;
    QMenu* m_mHView = nullptr;
    QAction* m_bClearHistory = nullptr;  // the bar's place of the button "bClearHistory"

    QWidget* m_pnlHSearchTop = nullptr;
    QLineEdit* m_edtHSearch = nullptr;
    QPushButton* m_xpbHSearch = nullptr;
    QFrame* m_bvHTop = nullptr;
    HistoryTreeView* m_tree = nullptr;
    HistoryModel* m_model = nullptr;
    QMenu* m_popup = nullptr;
    core::HistoryView m_view = core::HistoryView::ByDate;
    // The view to fill once the panel shows; none leaves the tree as it is.
    std::optional<core::HistoryView> m_pendingView;
    bool m_loadQueued = false;
    // A view has been read into the tree since the start or the last search began.
    bool m_filled = false;
};

}  // namespace pelto::ui

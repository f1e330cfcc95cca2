#pragma once

#include "platform/favorites_folder.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QToolBar>

#include <functional>

class QWidget;

namespace pelto::core {
struct GeneralSettings;
}
namespace pelto::platform {
class KeyStore;
class SettingsFile;
}

namespace pelto::ui {

class ActionRegistry;
class FavoritesMenus;
class FavoritesModel;
class FavoritesPanel;
class FavoritesWatch;
class PageList;
class TfrmPage;
struct FavoritesNode;

// The user's favorites: the Favorites folder in the data folder (made at the first start with its
// Links folder), the favorites tree read from it, the Favorites menu and the Links bar built from
// the tree, the folder monitor that reloads them after changes from outside, and the commands that
// add, organise, import and export favorites. Nothing is read before the Favorites menu first
// opens or the Links bar shows.
class FavoritesController : public QObject {
    Q_OBJECT
public:
    struct Services {
        PageList* pages = nullptr;
        const core::GeneralSettings* settings = nullptr;  // NewFavorite, SortFA, EnableOpenAllFavo
        platform::SettingsFile* settingsFile = nullptr;    // holds the favorites' order
        const platform::KeyStore* keyStore = nullptr;      // names the Links folder
        QString dataFolder;                                // ends with a separator
        QWidget* dialogParent = nullptr;                   // owns the dialogs and the Links bar
        // The page whose tab was right-clicked last, or none.
        std::function<TfrmPage*()> tabMenuPage;
        // The bookmark file to import from and to export to; empty when the user cancelled.
        // Unset: the program's file dialogs.
        std::function<QString()> chooseImportFile;
        std::function<QString()> chooseExportFile;
    };

    explicit FavoritesController(Services services, QObject* parent = nullptr);
    ~FavoritesController() override;

    // Attaches the favorites commands and their enabling rules.
    void attach(ActionRegistry& actions);
    // Takes the menu bar's Favorites menu, which holds Add and Organize; the favorites follow a
    // separator after them.
    void setFavoritesMenu(QMenu* menu);
    // The Links bar "tbtLinks", for the window to place.
    QToolBar* linksBar() const { return m_linksBar; }

    // The end of start-up: the Favorites folder is made if this is the first start, and the tree
    // is read when the Links bar shows (both once the event loop has shown the window).
    void start();
    // The main window is closing: the monitor stops and changes reload nothing any more.
    void stop();

    const platform::FavoritesPlace& place() const { return m_place; }
    FavoritesModel& model() const { return *m_model; }
    FavoritesMenus* menus() const { return m_menus; }

    // Reads the tree if it has not been read yet.
    void ensureLoaded();
    // Rebuilds the tree, the Favorites menu and the Links bar.
    void LoadFavorites();

    // The open rule: a new page when there is no page, Shift is held, NewFavorite is on or
    // newPage asks for one; otherwise the active page. Addresses that do not open as favorites
    // (script addresses, none) open nothing.
    void OpenFavorite(FavoritesNode* node, bool newPage = false);
    // Opens each shortcut directly in the folder in a new page, reading the folder if need be.
    void OpenAllInFolder(FavoritesNode* node);

    // Our add-to-favorites dialog, proposing title (the address when empty) for a favorite of the
    // address in the folder (a full path); true when a shortcut file was written.
    bool AddFavoriteDialog(const QString& title, const QString& address, const QString& folder);
    // Our organise dialog on a folder of the tree (the Favorites folder for none).
    void OrganizeFavoritesDialog(FavoritesNode* folder = nullptr);
    // Asks for a bookmark file and imports it into the Favorites folder; false when cancelled.
    bool ImportFavorites();
    // Asks for a file and writes the whole Favorites folder into it as bookmarks; false when
    // cancelled or the file could not be written.
    bool ExportFavorites();

    // The favorites panel's content on this tree, for the side bar to host.
    FavoritesPanel* createPanel(QWidget* parent);

private:
    void addPage(TfrmPage* page, bool toLinks);
    void updateActions();
    QString askForImportFile() const;
    QString askForExportFile() const;

    Services m_services;
    platform::FavoritesPlace m_place;
    FavoritesWatch* m_watch = nullptr;
    FavoritesModel* m_model = nullptr;
    FavoritesMenus* m_menus = nullptr;
    QPointer<QToolBar> m_linksBar;
    QPointer<QMenu> m_favoritesMenu;
    ActionRegistry* m_actions = nullptr;
    bool m_loaded = false;
    bool m_stopped = false;
    bool m_watchStarting = false;
};

}  // namespace pelto::ui

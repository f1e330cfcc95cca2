#pragma once

#include "ui/skins/skin_themes.h"

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QWidget;

namespace pelto::core {
class SettingsStore;
}

namespace pelto::ui {

class ActionRegistry;

// The look of the main window's bars and menus: a theme under one of the built-in names, the
// docks' pictures, and the text and progress colours of a skin file. The Skins submenu lists the
// six built-in skins and the skin files of the program folder's Skins folder; choosing one stores
// it under `Skin` and applies it at once.
class Skins : public QObject {
    Q_OBJECT
public:
    enum class Dock { Top, Bottom };
    struct Services {
        QWidget* mainWindow = nullptr;  // takes the theme; its labels take the text colour
        QString programFolder;          // with a trailing slash
        core::SettingsStore* store = nullptr;
        // Gives a dock its background colour and picture, tiled or stretched.
        std::function<void(Dock, const QColor&, const QPixmap&, bool stretch)> setDockBackground;
        // Gives the pages their pictures from a strip of images of that size (a null strip: the
        // program's own pictures).
        std::function<void(const QPixmap& strip, QSize image)> setPagePictures;
        // Whether the window has finished starting up (its bars are then laid out anew).
        std::function<bool()> initialised;
        std::function<void()> relayoutDocks;
    };

    Skins(Services services, QObject* parent);

    // Hooks the built-in skin commands up and takes the Skins submenu, whose file items it keeps.
    void attach(ActionRegistry& actions, QMenu* skinsMenu);

    // Applies a skin by its name (a built-in caption or a file of the Skins folder without
    // ".skn") and stores the name it ends up with.
    void ApplySkin(const std::string& name);
    // Lists the Skins folder's files after the built-in skins.
    void BuildSkinsMenu();

    const QString& currentName() const { return m_current; }
    // The theme in use and whether the dock pictures show through the bars.
    QString themeName() const { return m_look.theme ? QString::fromLatin1(m_look.theme->name) : QString(); }
    bool backgroundsOnBars() const { return m_look.backgroundsOnBars; }

private:
    struct Look {
        const SkinTheme* theme = nullptr;
        bool backgroundsOnBars = false;
        QPixmap top;
        QPixmap bottom;
        bool stretchTop = false;
        bool stretchBottom = false;
        QColor text;
        QColor progress;
        QPixmap pageStrip;
        QSize pageImage;
    };
    // Reads a whole skin file into the look; false (and the look untouched) when any part of it
    // does not read.
    bool readFile(const QString& path, bool themeFromFile, Look& look) const;
    void show(const Look& look);
    void updateChecks();

    Services m_services;
    ActionRegistry* m_actions = nullptr;
    QPointer<QMenu> m_menu;
    QList<QAction*> m_fileActions;
    QString m_current;
    Look m_look;
};

}  // namespace pelto::ui

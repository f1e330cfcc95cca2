#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace pelto::core {
struct GeneralSettings;
}

namespace pelto::ui {

class ActionRegistry;
class PageList;

// The home pages: the Home button's drop-down of the extra home pages in homepages.dat, opening
// them, and the pages a start opens when nothing else did (the main home page, the extra ones,
// arranged by StartupMode).
class HomePages : public QObject {
    Q_OBJECT
public:
    struct Services {
        PageList* pages = nullptr;
        // StartsWithHomePage, StartsWithExtraHomePage, StartupMode, EnableOpenAllHome.
        const core::GeneralSettings* settings = nullptr;
        QString dataFolder;  // ends with a separator; empty: there are no extra home pages
        // Switches OpenMax on: every page from then on opens in its own maximised state.
        std::function<void()> openMaximized;
    };

    explicit HomePages(Services services, QObject* parent = nullptr);
    ~HomePages() override;

    // Takes the window commands that arrange the start pages.
    void attach(ActionRegistry& actions);

    // The hidden submenu "mHome", the Home button's drop-down while it has items.
    QMenu* menu() const { return m_menu; }

    // Rebuilds the drop-down from homepages.dat; without the file it stays as it was.
    void RefreshHomeMenu();
    // Opens every extra home page in a new page, the first line in front.
    void OpenExtraHomePages();
    // Opens the main home page in a new page, then the extra ones.
    void OpenAllHomePages();
    // The start pages, once per start, when no page is open yet.
    void OpenStartPages();

signals:
    // The Home button shows this menu as its drop-down; none: the button has no drop-down.
    void dropDownChanged(QMenu* menu);

private:
    QString homePagesFile() const;
    // The extra home pages; nothing when the file is missing or unreadable.
    std::vector<std::string> readHomePages() const;

    Services m_services;
    ActionRegistry* m_actions = nullptr;
    QMenu* m_menu = nullptr;
    // The extra home pages as the drop-down lists them.
    std::vector<std::string> m_listed;
};

}  // namespace pelto::ui

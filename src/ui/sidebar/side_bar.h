#pragma once

#include "core/sidebar/side_panels.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QSplitter;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace pelto::core {
class SettingsStore;
}

namespace pelto::ui {

class ActionRegistry;

// The side bar frame: the column "pnlSide" at the left of the page area, behind the splitter
// "dfsSplitter", stacking the search, favorites and history panels of which at most one is open
// and fills the column while the others fold to their title strips. It owns the panel commands,
// the column's width and its three states: hidden, folded (the splitter alone at the left edge)
// and open. The features put their content into the panels; a panel without content has no
// title strip and no command.
class SideBar : public QObject {
    Q_OBJECT
public:
    struct Services {
        core::SettingsStore* store = nullptr;  // "SideBar", the panel keys and "SideWidth"
        std::function<bool()> hideSplitter;    // "HideSplitter": a closed side bar hides its splitter too
    };

    // Builds the splitter around the page area, as children of parent, and attaches the panel
    // commands. The column starts hidden, with its width read from "SideWidth".
    SideBar(Services services, ActionRegistry& actions, QWidget* pageArea, QWidget* parent);
    ~SideBar() override;

    // The splitter that holds the column and the page area; it takes the page area's place.
    QSplitter* splitter() const { return m_splitter; }
    // The column "pnlSide".
    QWidget* column() const { return m_column; }

    // Puts a feature's content into its panel below the title strip; from then on the panel and
    // its command are there.
    void setPanelContent(core::SidePanel panel, QWidget* content);
    bool hasContent(core::SidePanel panel) const;

    // Opens the column on that panel: the others fold to their strips, the panel's title is
    // drawn bold, and the keys record it. The fold state is left to the caller.
    void ShowSidePanel(core::SidePanel panel);
    // The start-up step: the panel stored as open opens again, or with the side bar closed and
    // "HideSplitter" off, the folded splitter shows.
    void startUp();

    // The panel commands: an open panel's command closes the side bar, any other opens its panel
    // and gives it the keyboard focus.
    void bandExecute(core::SidePanel panel);

    // The open column's panel, or none while the side bar is hidden or folded.
    std::optional<core::SidePanel> openPanel() const;
    // "HideSplitter" changed: a folded column hides, or shows at its folded width.
    void hideSplitterChanged()
    {
        if (m_folded)
            fold();
    }
    // The folded state: the column at its folded width, or hidden.
    bool folded() const { return m_folded; }
    // The width the column opens to ("SideWidth").
    int restoreWidth() const { return m_restoreWidth; }

private:
    struct Panel {
        QWidget* frame = nullptr;      // pnlSearch, pnlFavorites, pnlHistory
        QToolButton* title = nullptr;  // lsbSearch, lsbFavorites, lsbHistory
        QWidget* body = nullptr;
        QWidget* content = nullptr;
    };

    Panel& panel(core::SidePanel kind) { return m_panels[static_cast<std::size_t>(kind)]; }
    const Panel& panel(core::SidePanel kind) const { return m_panels[static_cast<std::size_t>(kind)]; }
    core::PanelsPresent present() const;
    core::PanelBands storedBands() const;
    void buildPanel(core::SidePanel kind, std::string_view command, const char* frameName, const char* stripName,
                    const char* titleName);
    // Folds the column away (hidden as well when "HideSplitter" is on), or opens it at its width.
    void fold();
    void unfold();
    void setColumnWidth(int width);
    int columnWidth() const;
    // The splitter's events: the end of a drag, and the fold button (a double click on it).
    void dfsSplitterMoved();
    void dfsSplitterMaximize();
    void openRemembered();
    void closedByUser();
    // Checked exactly when the column is open on the command's panel.
    void updateChecks();

    Services m_services;
    ActionRegistry& m_actions;
    QSplitter* m_splitter = nullptr;
    QWidget* m_column = nullptr;
    QVBoxLayout* m_stack = nullptr;
    std::array<Panel, 3> m_panels;
    std::optional<core::SidePanel> m_shown;
    int m_restoreWidth = 200;
    bool m_folded = true;
};

}  // namespace pelto::ui

#pragma once

#include "core/search/search_address.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace pelto::core {
struct GeneralSettings;
class SettingsStore;
}  // namespace pelto::core

namespace pelto::ui {

class ActionRegistry;
class KeywordBox;
class KeywordHistory;

// Web search from the search bar and the address box: the search bar "tbtSearchBar" with its
// keyword box "cbSearchBar", the "Search Web" split button with the further categories, and
// "Search Site"; the category commands, the within-site search, the quick search (Ctrl+Q, the
// address box's text), the search bar's show/hide command, and the search settings the addresses
// are built from. Every search the bar makes is remembered in the keyword history.
class WebSearch : public QObject {
    Q_OBJECT
public:
    // What the search needs of the rest of the program.
    struct Host {
        std::function<bool()> hasPage;
        std::function<void(const QString&)> openInActivePage;  // sends the page in front there
        std::function<void(const QString&)> openInNewPage;     // a new page in front, sent there
        std::function<QString()> addressText;                 // the address box's text
        std::function<void()> stopAddressEditing;             // the quick search ends the typing
        // Optional; defaults to the live keyboard.
        std::function<Qt::KeyboardModifiers()> keyboardModifiers;
    };

    // settings gives SearchServer, NewSearch and NewAddress as last applied; store holds the
    // other search settings and SearchBar.
    WebSearch(Host host, const core::GeneralSettings& settings, core::SettingsStore& store, KeywordHistory& history,
              ActionRegistry& actions, QWidget* window);
    ~WebSearch() override;

    // Fills the search bar, left to right: the "&Search:" label, the keyword box, "Search Web"
    // with its categories, "Search Site", then the buttons of the keyword find and highlight.
    void fillToolBar(QToolBar* bar);
    // Shows or hides the search bar, and checks its command to match (SearchBar at start).
    void showSearchBar(bool shown);

    KeywordBox& searchBox() { return *m_box; }
    QString searchText() const;
    // Whether the search bar is shown.
    bool searchBarVisible() const;

    // Reads SearchLang and SearchEncode (whose default comes from the system's language).
    void readSearchSettings();
    // SearchEncode's default: the character set of the system's language.
    static int defaultSearchEncoding();
    // What the search addresses are built from now.
    core::SearchSettings searchSettings() const;
    // The converter to the keyword character set now chosen.
    core::CharsetConverter charsetConverter() const;

    // The commands.
    void searchCategory(core::SearchCategory category, bool shiftHeld);
    void SearchSite();
    void QuickSearch();

signals:
    // The search bar's text changed: the commands that depend on it are to be enabled anew.
    void searchTextChanged();

private:
    void attachActions();
    void openSearch(const std::string& address, bool shiftHeld, bool newPageSwitch);
    bool shiftHeld() const;

    Host m_host;
    const core::GeneralSettings& m_settings;
    core::SettingsStore& m_store;
    KeywordHistory& m_history;
    ActionRegistry& m_actions;
    KeywordBox* m_box = nullptr;
    QMenu* m_categories = nullptr;
    QPointer<QToolBar> m_bar;
    int m_language;
    int m_charset;
};

}  // namespace pelto::ui

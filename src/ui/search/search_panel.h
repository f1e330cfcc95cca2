#pragma once

#include "core/search/search_address.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace pelto::core {
class SettingsStore;
}

namespace pelto::ui {

class KeywordBox;
class KeywordHistory;

// The content of the side bar's search panel: its own toolbar row "tbxSearchTop", and the tabs
// "SearchPageControl" (at the bottom) with the normal search (a category and keywords) and the
// advanced search (all of the words, the exact phrase, at least one of the words, without the
// words). The results open in a new page when the panel's "Show results in a new page" is
// checked (both tabs' boxes show the same state) or no page is open; every keyword searched is
// remembered in the keyword history that fills the panel's boxes.
class SearchPanel : public QWidget {
    Q_OBJECT
public:
    // What the panel needs of the rest of the program.
    struct Host {
        std::function<bool()> hasPage;
        std::function<void(const QString&)> openInActivePage;  // sends the page in front there
        std::function<void(const QString&)> openInNewPage;     // a new page in front, sent there
        std::function<core::SearchSettings()> searchSettings;  // what addresses are built from
        std::function<core::CharsetConverter()> charsetConverter;
    };

    // store receives SearchPage and OpenNewforSearch as the user changes them.
    SearchPanel(Host host, KeywordHistory& history, core::SettingsStore& store, QWidget* parent = nullptr);

    // The panel's own toolbar row, where its commands (Reset, Clear Search Keywords, Search
    // Options) go.
    QToolBar* toolBar() const { return m_toolBar; }

    // The applied settings: the tab SearchPage names ("dxtsSearchAdvanced" shows the advanced
    // tab, any other text the normal one) and the two check boxes from OpenNewforSearch.
    void applySettings(const QString& searchPage, bool openNewForSearch);

    // Reset: "Web" on both tabs, and the five keyword boxes emptied.
    void ResetSearch();

    // The searches, as the Search buttons and Enter in the boxes run them.
    void normalSearch();
    void advancedSearch();

private:
    QWidget* buildNormalTab();
    QWidget* buildAdvancedTab();
    QCheckBox* newPageBox(const QString& name);
    KeywordBox* keywordBox(const QString& name);
    void updateButtons();
    void newPageClicked(bool checked);
    void open(const std::string& address);
    core::SearchCategory checkedCategory(const QButtonGroup* group) const;

    Host m_host;
    KeywordHistory& m_history;
    core::SettingsStore& m_store;
    QToolBar* m_toolBar = nullptr;
    QTabWidget* m_tabs = nullptr;
    QButtonGroup* m_normalCategories = nullptr;
    QButtonGroup* m_advancedCategories = nullptr;
    KeywordBox* m_normalKeywords = nullptr;
    KeywordBox* m_all = nullptr;
    KeywordBox* m_phrase = nullptr;
    KeywordBox* m_one = nullptr;
    KeywordBox* m_none = nullptr;
    QCheckBox* m_normalNewPage = nullptr;
    QCheckBox* m_advancedNewPage = nullptr;
    QPushButton* m_normalSearch = nullptr;
    QPushButton* m_advancedSearch = nullptr;
};

}  // namespace pelto::ui

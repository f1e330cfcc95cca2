#include "ui/app/main_window.h"

#include "core/app/settings_table.h"
#include "platform/settings_file.h"
#include "ui/base/questions.h"
#include "ui/favorites/favorites_controller.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/sidebar/history_panel.h"
#include "ui/sidebar/side_bar.h"
#include "ui/sidebar/visited_history.h"

#include <QBoxLayout>
#include <QMdiArea>
#include <QSplitter>

// The main window's side bar: the frame that takes the page area's place, the visited pages
// that follow the pages' navigations, and the history panel that lists them.

namespace pelto::ui {

void TfrmPeltoBrowser::buildSideBar(QBoxLayout* column)
{
    core::SettingsStore& store = m_context.settings->store();
    SideBar::Services side;
    side.store = &store;
    side.hideSplitter = [this] { return m_settings.settings().HideSplitter; };
    m_sideBar = new SideBar(std::move(side), *m_actions, m_pageArea, this);
    column->addWidget(m_sideBar->splitter(), 1);

    VisitedHistory::Services visited;
    visited.databasePath = m_context.dataFolder + QStringLiteral("history.sqlite");
    visited.expiryDays = [&store] { return core::ReadNumber(store, core::key::HistoryDays); };
    visited.tell = [this](const ShownMessage& message) { ShowInformation(this, message); };
    m_history = new VisitedHistory(std::move(visited), this);
    connect(m_pages, &PageManager::pageNavigatedSignal, m_history, &VisitedHistory::pageNavigated);
    connect(m_pages, &PageManager::tabChangedSignal, m_history, &VisitedHistory::pageTabChanged);

    HistoryPanel::Services panel;
    panel.pages = m_pages;
    panel.settings = &m_settings.settings();
    panel.history = m_history;
    panel.writeHistoryView = [&store](int view) { store.WriteSetting(core::key::HistoryView, std::to_string(view)); };
    panel.starting = [this] { return !m_initialised; };
    panel.addToFavorites = [this](const QString& name, const QString& address) {
        m_favorites->AddFavoriteDialog(name, address, m_favorites->place().root);
    };
    m_historyPanel = new HistoryPanel(std::move(panel), *m_actions);
    m_sideBar->setPanelContent(core::SidePanel::History, m_historyPanel);
}

}  // namespace pelto::ui

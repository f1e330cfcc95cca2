#include "ui/app/main_window.h"
#include "ui/system/mail_editors.h"

#include "core/app/bar_layout.h"
#include "core/app/settings_table.h"
#include "core/custom/button_set.h"
#include "core/custom/toolbar_layout.h"
#include "platform/settings_file.h"
#include "ui/base/action_registry.h"
#include "ui/collections/home_pages_controller.h"
#include "ui/custom/band_host.h"
#include "ui/custom/customize_buttons_dialog.h"
#include "ui/custom/toolbar_commands.h"
#include "ui/custom/toolbar_docks.h"
#include "ui/favorites/favorites_controller.h"
#include "ui/navigation/address_bar.h"
#include "ui/navigation/standard_buttons.h"
#include "ui/navigation/travel_menus.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/pages/status_bar.h"
#include "ui/search/keyword_box.h"
#include "ui/search/web_search.h"
#include "ui/tabs/mdi_control_bar.h"
#include "ui/tabs/tab_bar.h"
#include "ui/tabs/tab_menu.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

// The main window's bars: the two docks and what stands in them, the commands that show, hide
// and lock the bars, the button sets and their dialog, and the hosted bands.

namespace pelto::ui {

namespace {

// A button placed on a tool bar shows and hides through its place on the bar.
void showOnToolBar(QToolBar* bar, QWidget* widget, bool shown)
{
    for (QAction* place : bar->actions()) {
        if (bar->widgetForAction(place) == widget)
            place->setVisible(shown);
    }
}

bool shownOnToolBar(const QToolBar* bar, const QWidget* widget)
{
    for (QAction* place : bar->actions()) {
        if (bar->widgetForAction(place) == widget)
            return place->isVisible();
    }
    return false;
}

}  // namespace

void TfrmPeltoBrowser::buildBars()
{
    m_buttons = new StandardButtons(*m_actions, this);
    m_mdiControl = new MdiControlBar(*m_actions, this);
    m_buttons->setDropDown(QStringLiteral("bNew"), m_newMenu);
    m_buttons->setDropDown(QStringLiteral("bUpDir"), &m_addressBarControl->upMenu());
    m_buttons->setDropDown(QStringLiteral("bTextSize"), m_menuBar->findChild<QMenu*>(QStringLiteral("mTextSize")), true);
    m_buttons->setDropDown(QStringLiteral("bEncoding"), m_menuBar->findChild<QMenu*>(QStringLiteral("mEncoding")), true);
    m_buttons->setDropDown(QStringLiteral("bProxy"), m_menuBar->findChild<QMenu*>(QStringLiteral("mProxy")), true);
    m_buttons->setDropDown(QStringLiteral("bClearRecords"), m_menuBar->findChild<QMenu*>(QStringLiteral("mClearRecords")),
                           true);
    m_buttons->setDropDown(QStringLiteral("bMail"), m_menuBar->findChild<QMenu*>(QStringLiteral("mMail")));
    m_buttons->setDropDown(QStringLiteral("bEditors"), m_mail->editorsMenu(), true);
    // Full Screen's drop-down holds the other display mode.
    auto* fullDesktop = new QMenu(this);
    fullDesktop->setObjectName(QStringLiteral("mFullScreenButton"));
    fullDesktop->addAction(m_actions->action(core::act::actFullDesktop));
    m_buttons->setDropDown(QStringLiteral("bFullScreen"), fullDesktop);
    connect(m_home, &HomePages::dropDownChanged, m_buttons,
            [this](QMenu* menu) { m_buttons->setDropDown(QStringLiteral("bHome"), menu); });
    m_travel->setButtons(m_buttons->button(QStringLiteral("bBack")), m_buttons->button(QStringLiteral("bForward")));
    m_travel->RefreshBackMenu({}, false, false);
    m_travel->RefreshForwardMenu({}, false, false);
    m_tabMenu->connectTo(*m_tabs);

    // The search box takes what its bar leaves, but never less than 100 pixels.
    KeywordBox& searchBox = m_search->searchBox();
    searchBox.setMinimumWidth(100);
    searchBox.setMaximumWidth(QWIDGETSIZE_MAX);
    searchBox.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_docks->addBar(core::bar::MainMenu, m_menuBar, false);
    m_docks->addBar(core::bar::WindowControl, m_mdiControl, false);
    m_docks->addBar(core::bar::Buttons, m_buttons, false);
    m_docks->addBar(core::bar::Address, m_addressBar, true);
    m_docks->addBar(core::bar::Search, m_searchBar, true);
    m_docks->addBar(core::bar::Links, m_favorites->linksBar(), true);
    m_docks->addBar(core::bar::Tabs, m_tabs, true);
    m_docks->addBar(core::bar::Status, m_status, true);

    core::SettingsStore& store = m_context.settings->store();
    m_barCommands = new ToolbarCommands(*m_actions, *m_docks, store, this);
    m_bands = new BandHost(m_context.bandClasses, *m_docks, *m_actions, store,
                           [this] { return m_pages->activeControl(); }, this);
    connect(m_pages, &PageManager::bandPageChanged, m_bands, &BandHost::rebindAll);
    m_actions->onTriggered(core::act::actCustomizeBtn, [this] { customizeButtons(); });
}

void TfrmPeltoBrowser::applyBars()
{
    core::SettingsStore& store = m_context.settings->store();
    m_barCommands->applyStartSettings();
    m_bands->startUp();
    LoadButtonSet();
    LoadOtherButtons();
    const QScreen* screen = QGuiApplication::primaryScreen();
    m_docks->restoreLayout(store, screen ? screen->geometry().width() : 1024);
}

void TfrmPeltoBrowser::LoadButtonSet()
{
    core::SettingsStore& store = m_context.settings->store();
    std::vector<core::ButtonSetItem> items = m_buttons->items();
    if (!core::ApplyStoredButtonSet(store, items))
        return;
    m_buttons->applyItems(items);
    m_buttons->setIconMode(store.ReadIntSetting(core::key::BtnIcon, 1));
    m_buttons->setLabelMode(store.ReadIntSetting(core::key::BtnText, 1));
}

void TfrmPeltoBrowser::LoadOtherButtons()
{
    const std::optional<core::OtherButtonsChoice> choice = core::ReadOtherButtons(m_context.settings->store());
    if (!choice)
        return;
    const bool withText = choice->labelMode != 1;
    m_addressBarControl->showGoButton(choice->shown[0], withText);
    const std::span<const core::OtherButtonEntry> others = core::OtherButtonLayout();
    for (int n = 2; n <= 5; ++n) {
        auto* button = m_searchBar->findChild<QToolButton*>(QString::fromUtf8(others[n - 1].name));
        if (!button)
            continue;
        showOnToolBar(m_searchBar, button, choice->shown[n - 1]);
        // A button without a picture keeps its caption.
        if (!button->icon().isNull())
            button->setToolButtonStyle(withText ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    }
    for (int n = 6; n <= 16; ++n) {
        if (QToolButton* button = m_mdiControl->button(QString::fromUtf8(others[n - 1].name)))
            showOnToolBar(m_mdiControl, button, choice->shown[n - 1]);
    }
    m_mdiControl->setVisible(core::WindowControlWidth(*choice) > 0);
}

void TfrmPeltoBrowser::customizeButtons()
{
    TfrmCustomizeButtons::Services services;
    services.store = &m_context.settings->store();
    services.standardButtons = [this] {
        std::vector<TfrmCustomizeButtons::ButtonEntry> entries;
        for (const core::ButtonSetItem& item : m_buttons->items())
            entries.push_back({item.tag, m_buttons->caption(item.tag), m_buttons->icon(item.tag), item.visible});
        return entries;
    };
    services.otherButtonsShown = [this] {
        std::array<bool, 16> shown {};
        const std::span<const core::OtherButtonEntry> others = core::OtherButtonLayout();
        const QToolButton* go = m_addressBar->findChild<QToolButton*>(QStringLiteral("bGo"));
        shown[0] = go && shownOnToolBar(m_addressBar, go);
        for (int n = 2; n <= 5; ++n) {
            const auto* button = m_searchBar->findChild<QToolButton*>(QString::fromUtf8(others[n - 1].name));
            shown[n - 1] = button && shownOnToolBar(m_searchBar, button);
        }
        for (int n = 6; n <= 16; ++n) {
            const QToolButton* button = m_mdiControl->button(QString::fromUtf8(others[n - 1].name));
            shown[n - 1] = button && shownOnToolBar(m_mdiControl, button);
        }
        return shown;
    };
    services.loadButtonSet = [this] { LoadButtonSet(); };
    services.loadOtherButtons = [this] { LoadOtherButtons(); };
    TfrmCustomizeButtons dialog(std::move(services), this);
    dialog.exec();
}

}  // namespace pelto::ui

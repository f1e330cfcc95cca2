#include "ui/search/web_search.h"

#include "core/app/action_ids.h"
#include "core/app/bar_layout.h"
#include "core/app/general_settings.h"
#include "core/app/menu_layout.h"
#include "core/app/settings_table.h"
#include "core/navigation/address_rules.h"
#include "core/search/search_tables.h"
#include "platform/charset_converter.h"
#include "platform/system_language.h"
#include "ui/base/action_registry.h"
#include "ui/search/keyword_box.h"
#include "ui/search/keyword_history.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace pelto::ui {

namespace {

// The search box's width on the bar until the bars are laid out by their own rules.
constexpr int kSearchBoxWidth = 200;

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

}  // namespace

WebSearch::WebSearch(Host host, const core::GeneralSettings& settings, core::SettingsStore& store,
                     KeywordHistory& history, ActionRegistry& actions, QWidget* window)
    : QObject(window)
    , m_host(std::move(host))
    , m_settings(settings)
    , m_store(store)
    , m_history(history)
    , m_actions(actions)
    , m_language(core::kDefaultSearchLanguage)
    , m_charset(core::kUtf8SearchEncoding)
{
    if (!m_host.keyboardModifiers)
        m_host.keyboardModifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
    m_box = new KeywordBox(history, window);
    m_box->setObjectName(QStringLiteral("cbSearchBar"));
    m_box->setFixedWidth(kSearchBoxWidth);
    connect(m_box, &KeywordBox::enterPressed, this, [this](Qt::KeyboardModifiers modifiers) {
        if (!searchText().isEmpty())
            searchCategory(core::SearchCategory::Web, modifiers.testFlag(Qt::ShiftModifier));
    });
    connect(m_box, &QComboBox::editTextChanged, this, &WebSearch::searchTextChanged);

    m_categories = new QMenu(window);
    const core::MenuDefinition& layout = core::SearchCategoryMenu();
    m_categories->setObjectName(QString::fromUtf8(layout.objectName));
    for (const core::MenuItem& item : layout.items)
        m_categories->addAction(actions.action(item.action));
    attachActions();
}

WebSearch::~WebSearch() = default;

void WebSearch::attachActions()
{
    for (const core::SearchCategoryEntry& entry : core::SearchCategories()) {
        const core::SearchCategory category = entry.category;
        m_actions.onTriggered(entry.action, [this, category] { searchCategory(category, shiftHeld()); });
    }
    m_actions.onTriggered(core::act::actSearchSite, [this] { SearchSite(); });
    m_actions.onTriggered(core::act::actQuickSearch, [this] { QuickSearch(); });
    QAction* barCommand = m_actions.action(core::act::actSearchBar);
    connect(barCommand, &QAction::triggered, this, [this](bool checked) {
        showSearchBar(checked);
        m_store.WriteSetting(core::key::SearchBar, core::BoolToYesNo(checked));
    });
    m_actions.setEnabledRule(core::act::actSearchWeb, [this] { return !searchText().isEmpty(); });
    m_actions.setEnabledRule(core::act::actSearchSite, [this] {
        return core::SearchSiteEnabled(toUtf8(m_host.addressText()), toUtf8(searchText()), searchSettings());
    });
}

void WebSearch::fillToolBar(QToolBar* bar)
{
    m_bar = bar;
    bar->setObjectName(QStringLiteral("tbtSearchBar"));
    auto* label = new QLabel(tr("&Search:"), bar);
    label->setObjectName(QStringLiteral("lblSearch"));
    label->setBuddy(m_box);
    bar->addWidget(label);
    bar->addWidget(m_box);
    for (const core::SearchBarButton& entry : core::SearchBarLayout()) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QString::fromUtf8(entry.name));
        button->setDefaultAction(m_actions.action(entry.action));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (entry.action == core::act::actSearchWeb) {
            button->setMenu(m_categories);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        bar->addWidget(button);
    }
    // The toolkit's own bar menu can hide the bar too: the command shows what is.
    connect(bar, &QToolBar::visibilityChanged, m_actions.action(core::act::actSearchBar), &QAction::setChecked);
}

void WebSearch::showSearchBar(bool shown)
{
    if (m_bar)
        m_bar->setVisible(shown);
    m_actions.action(core::act::actSearchBar)->setChecked(shown);
}

QString WebSearch::searchText() const
{
    return m_box->text();
}

bool WebSearch::searchBarVisible() const
{
    return m_bar && m_bar->isVisible();
}

int WebSearch::defaultSearchEncoding()
{
    return core::DefaultSearchEncoding(platform::SystemLanguageId(),
                                       platform::CharsetAvailable(core::SearchCharset(3)),
                                       platform::CharsetAvailable(core::SearchCharset(4)));
}

void WebSearch::readSearchSettings()
{
    m_language = core::ReadNumber(m_store, core::key::SearchLang);
    m_charset = core::ReadNumber(m_store, core::key::SearchEncode, defaultSearchEncoding());
}

core::SearchSettings WebSearch::searchSettings() const
{
    return core::SearchSettings {m_settings.SearchServer, m_language, m_charset};
}

core::CharsetConverter WebSearch::charsetConverter() const
{
    return platform::CharsetConverterFor(core::SearchCharset(m_charset));
}

void WebSearch::searchCategory(core::SearchCategory category, bool shift)
{
    const QString text = searchText();
    openSearch(core::SearchAddress(category, toUtf8(text), searchSettings(), charsetConverter()), shift,
               m_settings.NewSearch);
    m_history.RememberKeyword(text);
}

void WebSearch::SearchSite()
{
    const QString text = searchText();
    const std::optional<std::string> address =
        core::SiteSearchAddress(toUtf8(m_host.addressText()), toUtf8(text), searchSettings(), charsetConverter());
    if (!address)
        return;
    openSearch(*address, shiftHeld(), m_settings.NewSearch);
    m_history.RememberKeyword(text);
}

void WebSearch::QuickSearch()
{
    m_host.stopAddressEditing();
    openSearch(core::SearchAddress(core::SearchCategory::Web, toUtf8(m_host.addressText()), searchSettings(),
                                   charsetConverter()),
               shiftHeld(), m_settings.NewAddress);
}

void WebSearch::openSearch(const std::string& address, bool shift, bool newPageSwitch)
{
    // Keywords long enough to make an address the engine refuses open nothing.
    const std::optional<std::string> openable = core::OpenableAddress(address);
    if (!openable)
        return;
    if (core::WhereAddressOpens(m_host.hasPage(), shift, newPageSwitch) == core::AddressTarget::NewPage)
        m_host.openInNewPage(fromUtf8(*openable));
    else
        m_host.openInActivePage(fromUtf8(*openable));
}

bool WebSearch::shiftHeld() const
{
    return m_host.keyboardModifiers().testFlag(Qt::ShiftModifier);
}

}  // namespace pelto::ui

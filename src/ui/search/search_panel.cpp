#include "ui/search/search_panel.h"

#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"
#include "core/navigation/address_rules.h"
#include "core/search/search_tables.h"
#include "ui/search/keyword_box.h"
#include "ui/search/keyword_history.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelto::ui {

namespace {

const QString kNormalTab = QStringLiteral("dxtsSearchNormal");
const QString kAdvancedTab = QStringLiteral("dxtsSearchAdvanced");

// The radio buttons' names by category id; the advanced tab offers the first three.
const char* const kNormalRadios[] = {"rbWeb", "rbImages", "rbGroups", "rbDirectories", "rbNews", "rbLyrics", "rbSoftware"};
const char* const kAdvancedRadios[] = {"rbAWeb", "rbAImages", "rbAGroups"};

std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

// A group of radio buttons, one per category from the first on, "Web" checked.
QButtonGroup* categoryButtons(QWidget* tab, QVBoxLayout* layout, const char* const* names, int count)
{
    auto* group = new QButtonGroup(tab);
    for (int index = 0; index < count; ++index) {
        const core::SearchCategoryEntry* entry = core::SearchCategoryAt(index + 1);
        auto* radio = new QRadioButton(QString::fromUtf8(entry->caption.data(), static_cast<int>(entry->caption.size())), tab);
        radio->setObjectName(QString::fromLatin1(names[index]));
        group->addButton(radio, index + 1);
        layout->addWidget(radio);
    }
    group->button(static_cast<int>(core::SearchCategory::Web))->setChecked(true);
    return group;
}

}  // namespace

SearchPanel::SearchPanel(Host host, KeywordHistory& history, core::SettingsStore& store, QWidget* parent)
    : QWidget(parent)
    , m_host(std::move(host))
    , m_history(history)
    , m_store(store)
{
    setObjectName(QStringLiteral("pnlSearchContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbxSearchTop"));
    column->addWidget(m_toolBar);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SearchPageControl"));
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->addTab(buildNormalTab(), tr("Normal"));
    m_tabs->addTab(buildAdvancedTab(), tr("Advanced"));
    column->addWidget(m_tabs, 1);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        m_store.WriteSetting(core::key::SearchPage, toUtf8(m_tabs->currentWidget()->objectName()));
    });
    updateButtons();
}

QWidget* SearchPanel::buildNormalTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(kNormalTab);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(tr("Search for:"), tab));
    m_normalCategories = categoryButtons(tab, layout, kNormalRadios, 7);
    auto* label = new QLabel(tr("With the following keyword(s):"), tab);
    layout->addWidget(label);
    m_normalKeywords = keywordBox(QStringLiteral("cbNSearch"));
    label->setBuddy(m_normalKeywords);
    layout->addWidget(m_normalKeywords);
    connect(m_normalKeywords, &KeywordBox::enterPressed, this, [this] {
        if (m_normalSearch->isEnabled())
            normalSearch();
    });
    m_normalNewPage = newPageBox(QStringLiteral("cbNSearchNew"));
    layout->addWidget(m_normalNewPage);
    m_normalSearch = new QPushButton(tr("Search"), tab);
    m_normalSearch->setObjectName(QStringLiteral("xpbNSearch"));
    connect(m_normalSearch, &QPushButton::clicked, this, &SearchPanel::normalSearch);
    layout->addWidget(m_normalSearch, 0, Qt::AlignRight);
    layout->addStretch(1);
    return tab;
}

QWidget* SearchPanel::buildAdvancedTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(kAdvancedTab);
    auto* layout = new QVBoxLayout(tab);
    m_advancedCategories = categoryButtons(tab, layout, kAdvancedRadios, 3);
    const struct {
        const char* caption;
        const char* name;
        KeywordBox** box;
    } boxes[] = {
        {"With all of the words:", "cbSAll", &m_all},
        {"With the exact phrase:", "cbSPhrase", &m_phrase},
        {"With at least one of the words:", "cbSOne", &m_one},
        {"Without the words:", "cbSNo", &m_none},
    };
    for (const auto& entry : boxes) {
        auto* label = new QLabel(tr(entry.caption), tab);
        layout->addWidget(label);
        *entry.box = keywordBox(QString::fromLatin1(entry.name));
        label->setBuddy(*entry.box);
        layout->addWidget(*entry.box);
        connect(*entry.box, &KeywordBox::enterPressed, this, [this] {
            if (m_advancedSearch->isEnabled())
                advancedSearch();
        });
    }
    m_advancedNewPage = newPageBox(QStringLiteral("cbASearchNew"));
    layout->addWidget(m_advancedNewPage);
    m_advancedSearch = new QPushButton(tr("Search"), tab);
    m_advancedSearch->setObjectName(QStringLiteral("xpbASearch"));
    connect(m_advancedSearch, &QPushButton::clicked, this, &SearchPanel::advancedSearch);
    layout->addWidget(m_advancedSearch, 0, Qt::AlignRight);
    layout->addStretch(1);
    return tab;
}

KeywordBox* SearchPanel::keywordBox(const QString& name)
{
    auto* box = new KeywordBox(m_history, this);
    box->setObjectName(name);
    connect(box, &QComboBox::editTextChanged, this, &SearchPanel::updateButtons);
    return box;
}

QCheckBox* SearchPanel::newPageBox(const QString& name)
{
    auto* box = new QCheckBox(tr("Show results in a new page"), this);
    box->setObjectName(name);
    connect(box, &QCheckBox::clicked, this, &SearchPanel::newPageClicked);
    return box;
}

void SearchPanel::applySettings(const QString& searchPage, bool openNewForSearch)
{
    {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(searchPage == kAdvancedTab ? 1 : 0);
    }
    m_normalNewPage->setChecked(openNewForSearch);
    m_advancedNewPage->setChecked(openNewForSearch);
}

void SearchPanel::newPageClicked(bool checked)
{
    m_normalNewPage->setChecked(checked);
    m_advancedNewPage->setChecked(checked);
    m_store.WriteSetting(core::key::OpenNewforSearch, core::BoolToYesNo(checked));
}

void SearchPanel::updateButtons()
{
    m_normalSearch->setEnabled(!m_normalKeywords->text().isEmpty());
    m_advancedSearch->setEnabled(!m_all->text().isEmpty() || !m_phrase->text().isEmpty() || !m_one->text().isEmpty()
                                 || !m_none->text().isEmpty());
}

void SearchPanel::ResetSearch()
{
    for (QButtonGroup* group : {m_normalCategories, m_advancedCategories})
        group->button(static_cast<int>(core::SearchCategory::Web))->setChecked(true);
    for (KeywordBox* box : {m_normalKeywords, m_all, m_phrase, m_one, m_none})
        box->setText(QString());
}

core::SearchCategory SearchPanel::checkedCategory(const QButtonGroup* group) const
{
    const int id = group->checkedId();
    return core::SearchCategoryAt(id) ? static_cast<core::SearchCategory>(id) : core::SearchCategory::Web;
}

void SearchPanel::normalSearch()
{
    const QString text = m_normalKeywords->text();
    open(core::SearchAddress(checkedCategory(m_normalCategories), toUtf8(text), m_host.searchSettings(),
                             m_host.charsetConverter()));
    m_history.RememberKeyword(text);
}

void SearchPanel::advancedSearch()
{
    const core::AdvancedKeywords keywords {toUtf8(m_all->text()), toUtf8(m_phrase->text()), toUtf8(m_one->text()),
                                           toUtf8(m_none->text())};
    open(core::AdvancedSearchAddress(checkedCategory(m_advancedCategories), keywords, m_host.searchSettings(),
                                     m_host.charsetConverter()));
    for (KeywordBox* box : {m_all, m_phrase, m_one, m_none})
        m_history.AddKeyword(box->text());
    m_history.LoadKeywordHistory();
}

void SearchPanel::open(const std::string& address)
{
    const std::optional<std::string> openable = core::OpenableAddress(address);
    if (!openable)
        return;
    const QString target = QString::fromUtf8(openable->data(), static_cast<qsizetype>(openable->size()));
    if (core::PanelSearchOpensNewPage(m_normalNewPage->isChecked(), m_host.hasPage()))
        m_host.openInNewPage(target);
    else
        m_host.openInActivePage(target);
}

}  // namespace pelto::ui

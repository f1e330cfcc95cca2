// The search panel's content on its own, driven with keys and clicks: the normal and the
// advanced search, where results open, the keyword history, the two tabs and Reset.
#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"
#include "ui/search/keyword_box.h"
#include "ui/search/keyword_history.h"
#include "ui/search/search_panel.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

using namespace pelto;

namespace {

struct Opened {
    QString address;
    bool newPage = false;
    bool operator==(const Opened&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Opened& opened)
{
    return out << (opened.newPage ? "new page: " : "active page: ") << opened.address.toStdString();
}

const QString kWeb = QStringLiteral("http://127.0.0.1:9/search?hl=en&ie=utf-8&oe=utf-8&q=");

class SearchPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_store.open("");
        m_history = std::make_unique<ui::KeywordHistory>(m_dir.filePath("keywords.dat"));
        ui::SearchPanel::Host host;
        host.hasPage = [this] { return m_hasPage; };
        host.openInActivePage = [this](const QString& address) { m_opened.push_back({address, false}); };
        host.openInNewPage = [this](const QString& address) { m_opened.push_back({address, true}); };
        host.searchSettings = [] { return core::SearchSettings {"127.0.0.1:9", 18, 6}; };
        host.charsetConverter = [] { return core::CharsetConverter(); };
        m_panel = std::make_unique<ui::SearchPanel>(host, *m_history, m_store);
        m_panel->applySettings("dxtsSearchNormal", true);
        m_panel->resize(260, 600);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
    }

    template <class T>
    T* child(const char* name) { return m_panel->findChild<T*>(name); }
    ui::KeywordBox* box(const char* name) { return child<ui::KeywordBox>(name); }
    void click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    void type(const char* name, const QString& text)
    {
        ui::KeywordBox* into = box(name);
        into->setFocus();
        into->lineEdit()->selectAll();
        QTest::keyClick(into->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(into->lineEdit(), text);
    }
    void showTab(int index)
    {
        QTabBar* bar = child<QTabWidget>("SearchPageControl")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    QByteArray keywordsFile() const
    {
        QFile file(m_dir.filePath("keywords.dat"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    core::SettingsStore m_store;
    std::unique_ptr<ui::KeywordHistory> m_history;
    std::unique_ptr<ui::SearchPanel> m_panel;
    bool m_hasPage = true;
    std::vector<Opened> m_opened;
};

TEST_F(SearchPanelTest, NormalSearchGoesToTheCheckedCategoryWhereTheCheckBoxSays)
{
    auto* search = child<QPushButton>("xpbNSearch");
    EXPECT_FALSE(search->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("rbWeb")->isChecked());
    type("cbNSearch", "red car");
    EXPECT_TRUE(search->isEnabled());
    click(search);
    click(child<QRadioButton>("rbImages"));
    QTest::keyClick(box("cbNSearch"), Qt::Key_Return);
    // Unchecked, the page in front; with no page, a new one all the same. Shift plays no part.
    click(child<QCheckBox>("cbNSearchNew"));
    click(child<QRadioButton>("rbSoftware"));
    QTest::keyClick(box("cbNSearch"), Qt::Key_Return, Qt::ShiftModifier);
    m_hasPage = false;
    click(search);
    EXPECT_EQ(m_opened, (std::vector<Opened> {{kWeb + "red+car", true},
                                               {"http://127.0.0.1:9/images?hl=en&ie=utf-8&oe=utf-8&q=red+car", true},
                                               {"https://www.download.com/search.asp?qu=red+car", false},
                                               {"https://www.download.com/search.asp?qu=red+car", true}}));
    EXPECT_EQ(keywordsFile(), "red car\r\n");
    // The list followed the history.
    EXPECT_EQ(box("cbNSearch")->count(), 1);
    EXPECT_EQ(box("cbSAll")->itemText(0), "red car");

    // An empty box: Enter searches nothing.
    type("cbNSearch", "");
    QTest::keyClick(box("cbNSearch"), Qt::Key_Return);
    EXPECT_EQ(m_opened.size(), 4u);
}

TEST_F(SearchPanelTest, AdvancedSearchPutsEachBoxInItsPartAndRemembersEveryKeyword)
{
    showTab(1);
    auto* search = child<QPushButton>("xpbASearch");
    EXPECT_FALSE(search->isEnabled());
    type("cbSNo", "\"x\"");
    EXPECT_TRUE(search->isEnabled());
    type("cbSAll", "red car");
    type("cbSOne", "a+b");
    click(child<QRadioButton>("rbAGroups"));
    QTest::keyClick(box("cbSOne"), Qt::Key_Return);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], (Opened {"http://127.0.0.1:9/groups?hl=en&ie=utf-8&oe=utf-8&q=&as_q=red+car&btnG=Google+Search"
                                    "&as_epq=&as_oq=a%2Bb&as_eq=%22x%22",
                                    true}));
    EXPECT_EQ(keywordsFile(), "red car\r\na+b\r\n\"x\"\r\n");
    EXPECT_EQ(box("cbNSearch")->count(), 3);
}

TEST_F(SearchPanelTest, TheCheckBoxesShowOneStateAndTheTabsAndTheirStateAreKept)
{
    auto* normal = child<QCheckBox>("cbNSearchNew");
    auto* advanced = child<QCheckBox>("cbASearchNew");
    EXPECT_TRUE(normal->isChecked());
    EXPECT_TRUE(advanced->isChecked());
    click(normal);
    EXPECT_FALSE(advanced->isChecked());
    EXPECT_EQ(m_store.ReadSetting(core::key::OpenNewforSearch, ""), "no");
    showTab(1);
    click(advanced);
    EXPECT_TRUE(normal->isChecked());
    EXPECT_EQ(m_store.ReadSetting(core::key::OpenNewforSearch, ""), "yes");
    EXPECT_EQ(m_store.ReadSetting(core::key::SearchPage, ""), "dxtsSearchAdvanced");
    showTab(0);
    EXPECT_EQ(m_store.ReadSetting(core::key::SearchPage, ""), "dxtsSearchNormal");

    // The applied settings choose the tab without writing it back, and the check boxes.
    m_store.WriteSetting(core::key::SearchPage, "unchanged");
    m_panel->applySettings("dxtsSearchAdvanced", false);
    EXPECT_EQ(child<QTabWidget>("SearchPageControl")->currentWidget()->objectName(), "dxtsSearchAdvanced");
    EXPECT_FALSE(normal->isChecked());
    EXPECT_EQ(m_store.ReadSetting(core::key::SearchPage, ""), "unchanged");
    m_panel->applySettings("anything else", true);
    EXPECT_EQ(child<QTabWidget>("SearchPageControl")->currentWidget()->objectName(), "dxtsSearchNormal");

    // Reset: Web on both tabs, the keyword boxes empty.
    click(child<QRadioButton>("rbNews"));
    type("cbNSearch", "n");
    showTab(1);
    click(child<QRadioButton>("rbAImages"));
    type("cbSPhrase", "p");
    m_panel->ResetSearch();
    EXPECT_TRUE(child<QRadioButton>("rbWeb")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("rbAWeb")->isChecked());
    EXPECT_EQ(box("cbNSearch")->text(), "");
    EXPECT_EQ(box("cbSPhrase")->text(), "");
    EXPECT_FALSE(child<QPushButton>("xpbASearch")->isEnabled());
    EXPECT_NE(child<QToolBar>("tbxSearchTop"), nullptr);
}

TEST_F(SearchPanelTest, ClearingTheHistoryEmptiesTheBoxesAndTheirLists)
{
    type("cbNSearch", "kept");
    click(child<QPushButton>("xpbNSearch"));
    type("cbNSearch", "typed");
    m_history->ClearKeywordHistory();
    EXPECT_EQ(keywordsFile(), "");
    EXPECT_EQ(box("cbNSearch")->text(), "");
    EXPECT_EQ(box("cbNSearch")->count(), 0);
}

}  // namespace

#pragma once

// What the favorites suites share: a main window on fake controls over a Favorites folder the
// test fills, and the ways a user reaches its menus.

#include "core/app/action_ids.h"
#include "support/browser_window.h"
#include "support/fake_web_control.h"
#include "support/menu_reading.h"
#include "support/next_modal.h"
#include "support/temp_env.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/base/action_registry.h"
#include "ui/favorites/favorites_controller.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Readable failure messages.
inline std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << '"' << text.toStdString() << '"';
}

namespace pelto::test {

// Shows a menu as the user opens it (its items are made when it is about to show).
inline void showMenu(QMenu* menu)
{
    menu->popup(QPoint(10, 10));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
}

// Chooses an item of a menu with the keyboard: the menu shows, the item becomes the active one
// and Return (with the modifiers held) runs it.
inline void chooseWithKeys(QMenu* menu, const QString& text, Qt::KeyboardModifiers modifiers = {})
{
    showMenu(menu);
    QAction* item = menuItem(menu, text);
    ASSERT_NE(item, nullptr) << text.toStdString() << " in " << menuTexts(menu).join('|').toStdString();
    menu->setActiveAction(item);
    QTest::keyClick(menu, Qt::Key_Return, modifiers);
}

class FavoritesFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nOpenMax=no\n")); }
    void TearDown() override { m_browser.destroyWindow(); }

    QString favorites() const { return m_browser.folder() + "/Favorites"; }
    QString path(const QString& relative) const { return favorites() + "/" + relative; }

    void makeFolder(const QString& relative) { ASSERT_TRUE(QDir().mkpath(path(relative))); }
    // An Internet shortcut file as the shell writes it.
    void makeShortcut(const QString& relative, const QByteArray& address)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[InternetShortcut]\r\nURL=" + address + "\r\n");
    }
    QByteArray fileText(const QString& relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }
    // The items of a folder on disk, sorted.
    QStringList listing(const QString& relative = {}) const
    {
        return QDir(relative.isEmpty() ? favorites() : path(relative))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    ui::TfrmPeltoBrowser& create() { return m_browser.create(10000); }
    ui::PageManager& pages() { return part<ui::PageManager>(m_browser.window()); }
    ui::FavoritesController& favoritesFeature() { return part<ui::FavoritesController>(m_browser.window()); }
    QAction* action(std::string_view name) { return part<ui::ActionRegistry>(m_browser.window()).action(name); }

    // A menu of the menu bar, found the way the user finds it.
    QMenu* barMenu(const QString& caption)
    {
        for (QAction* top : m_browser.window().menuBar()->actions()) {
            if (top->text() == caption)
                return top->menu();
        }
        return nullptr;
    }
    QMenu* favoritesMenu() { return barMenu("F&avorites"); }
    // A folder's submenu in a shown menu, shown in turn.
    QMenu* submenu(QMenu* menu, const QString& text)
    {
        QAction* item = menuItem(menu, text);
        EXPECT_NE(item, nullptr) << text.toStdString() << " in " << menuTexts(menu).join('|').toStdString();
        if (!item || !item->menu())
            return nullptr;
        showMenu(item->menu());
        return item->menu();
    }

    // A page showing the address, whose document has the title.
    ui::TfrmPage* openPage(const QString& address, const QString& title)
    {
        return test::OpenShownPage(pages(), m_controls, address, title);
    }

    // Where each page was sent, oldest page first.
    QStringList navigations() const
    {
        QStringList all;
        for (const auto& control : m_controls.controls) {
            if (control)
                all << control->navigations.join(' ');
        }
        return all;
    }

    FakeWebControlFactory m_controls;
    TestBrowser m_browser {m_controls};
};

}  // namespace pelto::test

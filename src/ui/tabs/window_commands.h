#pragma once

#include "ui/base/questions.h"

#include <QObject>
#include <QString>

#include "core/pages/window_arrangement.h"

#include <QList>

#include <functional>
#include <optional>

class QMdiArea;

namespace pelto::core {
struct GeneralSettings;
}

namespace pelto::ui {

class ActionRegistry;
class PageList;
class TabMenu;
class TfrmPage;

// The commands that act on the pages as windows: close the active page, previous and next page
// by tab slot, cascade
// and tile, minimise, maximise and restore all, stop and refresh all, the bulk closes (all, all
// but the current page, all but the right-clicked page, the checked pages), and the minimise,
// restore and close buttons that stand for those of a maximised page.
class WindowCommands : public QObject {
    Q_OBJECT
public:
    // Asks a yes-or-no question; true for Yes.
    using Confirm = std::function<bool(const ShownMessage& message)>;

    // Shows the Close Checked dialog for the pages; returns the pages the user checked and
    // confirmed with OK, or nothing on Cancel.
    using ChoosePages = std::function<std::optional<QList<TfrmPage*>>(const QList<TfrmPage*>& pages)>;

    // The commands act on the pages of the list, which live in the area; the settings say
    // which bulk closes ask first; the tab menu tells which page was right-clicked.
    WindowCommands(PageList& pages, QMdiArea& area, const core::GeneralSettings& settings, TabMenu& tabMenu,
                   Confirm confirm, QObject* parent = nullptr);

    // The dialog that Close Checked shows (by default none: the command closes nothing).
    void setChoosePages(ChoosePages choose) { m_choosePages = std::move(choose); }

    // Attaches the handlers and enabling rules to the registry's actions.
    void attach(ActionRegistry& actions);

    // Closes the active page.
    void closeActive();
    void previousPage();
    void nextPage();
    void closeAll();
    void closeAllExceptCurrent();
    // Closes every page but the one whose tab was right-clicked last.
    void closeAllExceptThis();
    // Lets the user check the pages to close, then closes them.
    void closeChecked();
    // Closes the given pages in one go, without a question (the OK of Close Checked).
    void closePages(const QList<TfrmPage*>& pages);
    // The first page in its own maximised state: the one the window-control buttons act on.
    TfrmPage* maximizedPage() const;
    void sysMinimize();
    void sysRestore();
    void sysClose();
    void stopAll();
    void refreshAll();
    void cascade();
    void tileHorizontally();
    void tileVertically();
    void arrangeIcons();
    void maximizeAll();
    void restoreAll();
    void minimizeAll();

signals:
    // A command closed several pages: the recent pages are written and their menu rebuilt
    // once, here.
    void bulkCloseFinished();

private:
    void stepPage(bool forward);
    void restoreMaximizedPages();
    // The pages that cascade and tile arrange: all but the minimised ones, in page-list order.
    QList<TfrmPage*> arrangedPages() const;
    void tile(core::TileMode mode);
    // Closes pages as one bulk close, lets the closes run, then tells that it has finished.
    void closeInBulk(const std::function<void()>& closePages);
    bool sysCommandsEnabled() const;

    PageList& m_pages;
    QMdiArea& m_area;
    const core::GeneralSettings& m_settings;
    TabMenu& m_tabMenu;
    Confirm m_confirm;
    ChoosePages m_choosePages;
};

}  // namespace pelto::ui

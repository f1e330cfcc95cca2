#pragma once

#include "core/custom/toolbar_layout.h"

#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <QMenu>

namespace pelto::core {
class SettingsStore;
}

namespace pelto::ui {

class ToolbarDocks;

// One of the two docks: the bars of its side in rows, each at its position, every row as high
// as its highest bar. Its own height follows its rows.
class BarDock : public QWidget {
    Q_OBJECT
public:
    BarDock(ToolbarDocks& docks, core::DockSide side, QWidget* parent = nullptr);
    core::DockSide side() const { return m_side; }
    // Places the bars anew.
    void relayout();
    // The top of each row and its height, in row order, as last placed.
    struct RowBand {
        int row = 0;
        int top = 0;
        int height = 0;
    };
    const QList<RowBand>& rows() const { return m_rows; }
    // The dock's background: a colour, and over it a picture tiled or stretched to the dock's
    // size (none when the picture is null).
    void setBackground(const QColor& fill, const QPixmap& picture, bool stretch);
    const QPixmap& backgroundPicture() const { return m_picture; }
    bool backgroundStretched() const { return m_stretchPicture; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ToolbarDocks& m_docks;
    core::DockSide m_side;
    QList<RowBand> m_rows;
    bool m_placing = false;
    QColor m_fill;
    QPixmap m_picture;
    bool m_stretchPicture = false;
};

// A bar in a dock: the grip that drags it and the bar's own content (a tool bar, the menu bar,
// the tab bar, the status bar). It shows while its content does.
class DockedBar : public QWidget {
    Q_OBJECT
public:
    DockedBar(ToolbarDocks& docks, int tag, QWidget* content, bool stretch, QWidget* parent = nullptr);
    int tag() const { return m_tag; }
    QWidget* content() const { return m_content; }
    QWidget* grip() const { return m_grip; }
    // Whether the bar takes the room up to the next bar in its row.
    bool stretches() const { return m_stretch; }
    // Whether the bar is to be shown (its content is not hidden).
    bool shown() const;
    // The width it needs, and its height at a width.
    int neededWidth() const;
    int heightAt(int width) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ToolbarDocks& m_docks;
    int m_tag;
    QWidget* m_content;
    QWidget* m_grip;
    bool m_stretch;
    QPoint m_grabOffset;
    bool m_dragging = false;
};

// The main window's two docks and every bar in them: where each bar stands (stored by tag in
// the settings), which bars show, dragging bars between rows and docks unless the toolbars are
// locked, and the bar menu that a right click on a dock or bar opens.
class ToolbarDocks : public QObject {
    Q_OBJECT
public:
    explicit ToolbarDocks(QWidget* window);

    BarDock* dock(core::DockSide side) const { return side == core::DockSide::Top ? m_top : m_bottom; }
    // Puts a bar into the docks under its tag, at its design-time place. A stretching bar takes
    // the room up to the next bar in its row.
    DockedBar* addBar(int tag, QWidget* content, bool stretch);
    DockedBar* bar(int tag) const { return m_bars.value(tag); }
    QList<DockedBar*> bars() const { return m_bars.values(); }
    // Whether the bar of that tag exists and is to be shown.
    bool isShown(int tag) const;
    // Which dock, if any, holds the widget.
    std::optional<core::DockSide> dockOf(const QWidget* widget) const;

    const core::ToolbarArrangement& arrangement() const { return m_arrangement; }
    // Moves a bar and places the bars anew; a bar that changes its dock says so.
    void moveBar(int tag, core::DockSide dock, int row, int pos);

    // The stored layout (or the first-run layout for a screen of that width, stored at once).
    void restoreLayout(core::SettingsStore& store, int screenWidth);
    void saveLayout(core::SettingsStore& store) const;

    // Locked bars cannot be dragged.
    void setLocked(bool locked);
    bool locked() const { return m_locked; }

    // The menu a right click on a dock or bar opens.
    void setBarMenu(QMenu* menu) { m_barMenu = menu; }
    QMenu* barMenu() const { return m_barMenu; }

    // Dragging: the grip of the bar was grabbed, moved to a point (the bar's new top left in
    // global coordinates) and let go.
    void dragTo(int tag, QPoint globalTopLeft, QPoint globalCursor);

    void relayout();

signals:
    // The bar went to the other dock.
    void barDockChanged(int tag);
    // A bar was shown or hidden.
    void barShownChanged(int tag, bool shown);

private:
    friend class DockedBar;
    void contentShownChanged(DockedBar* bar);

    BarDock* m_top = nullptr;
    BarDock* m_bottom = nullptr;
    QMap<int, DockedBar*> m_bars;
    core::ToolbarArrangement m_arrangement;
    QPointer<QMenu> m_barMenu;
    bool m_locked = false;
};

}  // namespace pelto::ui

#include "ui/custom/toolbar_docks.h"

#include "core/app/settings_store.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <map>

namespace pelto::ui {

namespace {

constexpr int kGripWidth = 8;
// How far outside a dock a dragged bar may be let go and still land in it.
constexpr int kDockCatch = 12;

// The handle at a bar's left end that drags it.
class BarGrip : public QWidget {
public:
    explicit BarGrip(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("barGrip"));
        setFixedWidth(kGripWidth);
        setCursor(Qt::SizeAllCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 2, -1, -2);
        option.state |= QStyle::State_Horizontal;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
    }
};

}  // namespace

BarDock::BarDock(ToolbarDocks& docks, core::DockSide side, QWidget* parent)
    : QWidget(parent)
    , m_docks(docks)
    , m_side(side)
{
    setObjectName(side == core::DockSide::Top ? QStringLiteral("tbdTop") : QStringLiteral("tbdBottom"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
}

void BarDock::setBackground(const QColor& fill, const QPixmap& picture, bool stretch)
{
    m_fill = fill;
    m_picture = picture;
    m_stretchPicture = stretch;
    update();
}

void BarDock::paintEvent(QPaintEvent*)
{
    if (!m_fill.isValid() && m_picture.isNull())
        return;
    QPainter painter(this);
    if (m_fill.isValid())
        painter.fillRect(rect(), m_fill);
    if (m_picture.isNull())
        return;
    if (m_stretchPicture)
        painter.drawPixmap(rect(), m_picture);
    else
        painter.drawTiledPixmap(rect(), m_picture);
}

void BarDock::relayout()
{
    if (m_placing)
        return;
    m_placing = true;
    const auto shown = [this](int tag) { return m_docks.isShown(tag); };
    const std::vector<core::BarPlace> order = m_docks.arrangement().visibleOrder(m_side, shown);
    // The bars grouped by row, in row order.
    std::map<int, std::vector<DockedBar*>> rows;
    for (const core::BarPlace& place : order)
        rows[place.row].push_back(m_docks.bar(place.tag));
    m_rows.clear();
    int top = 0;
    for (const auto& [row, bars] : rows) {
        std::vector<core::RowBar> wanted;
        for (DockedBar* bar : bars)
            wanted.push_back({m_docks.arrangement().place(bar->tag())->pos, bar->neededWidth(), bar->stretches()});
        const std::vector<core::RowSlot> placed = core::ArrangeRow(wanted, width());
        int height = 0;
        for (std::size_t i = 0; i < bars.size(); ++i)
            height = std::max(height, bars[i]->heightAt(placed[i].width));
        for (std::size_t i = 0; i < bars.size(); ++i) {
            if (bars[i]->parentWidget() != this)
                bars[i]->setParent(this);
            bars[i]->setGeometry(placed[i].x, top, placed[i].width, height);
            bars[i]->show();
        }
        m_rows.append({row, top, height});
        top += height;
    }
    // Bars of this dock that are not shown, or that went to the other dock, leave it.
    for (DockedBar* bar : m_docks.bars()) {
        if (bar->parentWidget() == this && !std::any_of(order.begin(), order.end(), [bar](const core::BarPlace& p) {
                return p.tag == bar->tag();
            }))
            bar->hide();
    }
    if (height() != top)
        setFixedHeight(top);
    m_placing = false;
}

bool BarDock::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(event);
}

void BarDock::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void BarDock::contextMenuEvent(QContextMenuEvent* event)
{
    if (QMenu* menu = m_docks.barMenu()) {
        menu->popup(event->globalPos());
        event->accept();
    }
}

DockedBar::DockedBar(ToolbarDocks& docks, int tag, QWidget* content, bool stretch, QWidget* parent)
    : QWidget(parent)
    , m_docks(docks)
    , m_tag(tag)
    , m_content(content)
    , m_stretch(stretch)
{
    setObjectName(QStringLiteral("dockedBar%1").arg(tag));
    // The look in use may give the bar its own background over the dock's.
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_grip = new BarGrip(this);
    row->addWidget(m_grip);
    row->addWidget(content, 1);
    content->installEventFilter(this);
    m_grip->installEventFilter(this);
}

bool DockedBar::shown() const
{
    return !m_content->isHidden();
}

int DockedBar::neededWidth() const
{
    const QSize hint = m_stretch ? m_content->minimumSizeHint() : m_content->sizeHint();
    const int grip = m_grip->isHidden() ? 0 : kGripWidth;
    return std::max({hint.width(), m_content->minimumWidth(), 0}) + grip;
}

int DockedBar::heightAt(int width) const
{
    const int grip = m_grip->isHidden() ? 0 : kGripWidth;
    if (m_content->hasHeightForWidth())
        return m_content->heightForWidth(width - grip);
    return std::max(m_content->sizeHint().height(), m_content->minimumHeight());
}

bool DockedBar::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The content's size changed its hint (the tab bar grows a row): the dock places anew.
    if (event->type() == QEvent::LayoutRequest) {
        if (auto* dock = qobject_cast<BarDock*>(parentWidget()))
            dock->relayout();
    }
    return handled;
}

bool DockedBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content) {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            m_docks.contentShownChanged(this);
        return false;
    }
    if (watched != m_grip)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || m_docks.locked())
            return false;
        m_dragging = true;
        m_grabOffset = mouse->globalPosition().toPoint() - mapToGlobal(QPoint(0, 0));
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_dragging)
            return false;
        const QPoint cursor = mouse->globalPosition().toPoint();
        m_docks.dragTo(m_tag, cursor - m_grabOffset, cursor);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_dragging)
            return false;
        m_dragging = false;
        return true;
    default:
        return false;
    }
}

ToolbarDocks::ToolbarDocks(QWidget* window)
    : QObject(window)
{
    setObjectName(QStringLiteral("ToolbarDocks"));
    m_top = new BarDock(*this, core::DockSide::Top, window);
    m_bottom = new BarDock(*this, core::DockSide::Bottom, window);
}

DockedBar* ToolbarDocks::addBar(int tag, QWidget* content, bool stretch)
{
    const core::BarPlace* place = m_arrangement.place(tag);
    BarDock* home = dock(place ? place->dock : core::DockSide::Top);
    auto* bar = new DockedBar(*this, tag, content, stretch, home);
    bar->grip()->setVisible(!m_locked);
    m_bars.insert(tag, bar);
    relayout();
    return bar;
}

bool ToolbarDocks::isShown(int tag) const
{
    DockedBar* bar = m_bars.value(tag);
    return bar && bar->shown();
}

std::optional<core::DockSide> ToolbarDocks::dockOf(const QWidget* widget) const
{
    for (const QWidget* each = widget; each; each = each->parentWidget()) {
        if (each == m_top)
            return core::DockSide::Top;
        if (each == m_bottom)
            return core::DockSide::Bottom;
    }
    return std::nullopt;
}

void ToolbarDocks::moveBar(int tag, core::DockSide side, int row, int pos)
{
    const core::BarPlace* before = m_arrangement.place(tag);
    if (!before)
        return;
    const core::DockSide from = before->dock;
    m_arrangement.move(tag, side, row, pos);
    relayout();
    if (from != side)
        emit barDockChanged(tag);
}

void ToolbarDocks::restoreLayout(core::SettingsStore& store, int screenWidth)
{
    core::RestoreToolbarLayout(store, m_arrangement, [this](int tag) { return isShown(tag); }, screenWidth);
    relayout();
}

void ToolbarDocks::saveLayout(core::SettingsStore& store) const
{
    core::SaveToolbarLayout(store, m_arrangement, [this](int tag) { return isShown(tag); });
}

void ToolbarDocks::setLocked(bool locked)
{
    m_locked = locked;
    for (DockedBar* bar : std::as_const(m_bars))
        bar->grip()->setVisible(!locked);
    relayout();
}

void ToolbarDocks::dragTo(int tag, QPoint globalTopLeft, QPoint globalCursor)
{
    if (m_locked || !m_arrangement.place(tag))
        return;
    BarDock* target = nullptr;
    for (BarDock* each : {m_top, m_bottom}) {
        const QRect area(each->mapToGlobal(QPoint(0, 0)), each->size());
        if (area.adjusted(0, -kDockCatch, 0, kDockCatch).contains(globalCursor))
            target = each;
    }
    if (!target)
        return;
    const QPoint local = target->mapFromGlobal(globalCursor);
    const int pos = std::max(0, target->mapFromGlobal(globalTopLeft).x());
    const QList<BarDock::RowBand>& rows = target->rows();
    int row = 0;
    if (rows.isEmpty()) {
        row = 0;
    } else if (local.y() < 0) {
        // Above the first row: a new row in front of all others.
        row = rows.first().row - 1;
        if (row < 0) {
            const auto shown = [this](int t) { return isShown(t); };
            for (const core::BarPlace& place : m_arrangement.visibleOrder(target->side(), shown)) {
                if (place.tag != tag)
                    m_arrangement.move(place.tag, place.dock, place.row + 1, place.pos);
            }
            row = 0;
        }
    } else if (local.y() >= target->height()) {
        row = rows.last().row + 1;
    } else {
        for (const BarDock::RowBand& band : rows) {
            if (local.y() >= band.top && local.y() < band.top + band.height)
                row = band.row;
        }
    }
    const core::BarPlace* now = m_arrangement.place(tag);
    if (now->dock == target->side() && now->row == row && now->pos == pos)
        return;
    moveBar(tag, target->side(), row, pos);
}

void ToolbarDocks::relayout()
{
    m_top->relayout();
    m_bottom->relayout();
}

void ToolbarDocks::contentShownChanged(DockedBar* bar)
{
    relayout();
    emit barShownChanged(bar->tag(), bar->shown());
}

}  // namespace pelto::ui

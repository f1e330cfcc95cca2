#include "ui/sidebar/side_bar.h"

#include "core/app/action_ids.h"
#include "core/app/settings_table.h"
#include "ui/base/action_registry.h"

#include <QAction>
#include <QMouseEvent>
#include <QSplitter>
#include <QSplitterHandle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelto::ui {

namespace {

constexpr core::SidePanel kPanels[] = {core::SidePanel::Search, core::SidePanel::Favorites, core::SidePanel::History};

std::string_view commandOf(core::SidePanel panel)
{
    switch (panel) {
    case core::SidePanel::Search:
        return core::act::actSearchBand;
    case core::SidePanel::Favorites:
        return core::act::actFavoritesBand;
    case core::SidePanel::History:
        return core::act::actHistoryBand;
    }
    return {};
}

// The handle between the column and the page area: a drag gives the column only the widths it
// may take (folded, or at least the narrowest open width), the end of a drag and a double
// click (the fold button) are reported.
class SideSplitterHandle final : public QSplitterHandle {
public:
    SideSplitterHandle(Qt::Orientation orientation, QSplitter* parent, std::function<void()> dragged,
                       std::function<void()> foldButton)
        : QSplitterHandle(orientation, parent)
        , m_dragged(std::move(dragged))
        , m_foldButton(std::move(foldButton))
    {
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_pressOffset = event->position().toPoint().x();
        m_dragging = true;
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_dragging || !event->buttons().testFlag(Qt::LeftButton))
            return;
        const int requested = mapToParent(event->position().toPoint()).x() - m_pressOffset;
        moveSplitter(core::DraggedSideWidth(requested));
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!m_dragging || event->button() != Qt::LeftButton)
            return;
        m_dragging = false;
        const int requested = mapToParent(event->position().toPoint()).x() - m_pressOffset;
        moveSplitter(core::DraggedSideWidth(requested));
        m_dragged();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_dragging = false;
        m_foldButton();
    }

private:
    std::function<void()> m_dragged;
    std::function<void()> m_foldButton;
    int m_pressOffset = 0;
    bool m_dragging = false;
};

class SideSplitter final : public QSplitter {
public:
    SideSplitter(QWidget* parent, std::function<void()> dragged, std::function<void()> foldButton)
        : QSplitter(Qt::Horizontal, parent)
        , m_dragged(std::move(dragged))
        , m_foldButton(std::move(foldButton))
    {
    }

protected:
    QSplitterHandle* createHandle() override
    {
        return new SideSplitterHandle(orientation(), this, m_dragged, m_foldButton);
    }

private:
    std::function<void()> m_dragged;
    std::function<void()> m_foldButton;
};

}  // namespace

SideBar::SideBar(Services services, ActionRegistry& actions, QWidget* pageArea, QWidget* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_actions(actions)
{
    setObjectName(QStringLiteral("SideBar"));
    m_splitter = new SideSplitter(parent, [this] { dfsSplitterMoved(); }, [this] { dfsSplitterMaximize(); });
    m_splitter->setObjectName(QStringLiteral("dfsSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setOpaqueResize(true);

    m_column = new QWidget(m_splitter);
    m_column->setObjectName(QStringLiteral("pnlSide"));
    // The folded column is one pixel wide, whatever its panels would like.
    m_column->setMinimumWidth(core::kFoldedSideWidth);
    m_stack = new QVBoxLayout(m_column);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    buildPanel(core::SidePanel::Search, core::act::actSearchBand, "pnlSearch", "tbxSearch", "lsbSearch");
    buildPanel(core::SidePanel::Favorites, core::act::actFavoritesBand, "pnlFavorites", "tbxFavo", "lsbFavorites");
    buildPanel(core::SidePanel::History, core::act::actHistoryBand, "pnlHistory", "tbxHistory", "lsbHistory");

    m_splitter->addWidget(m_column);
    m_splitter->addWidget(pageArea);
    // The page area takes every change of the window's width; the column keeps its own.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_column->hide();

    if (m_services.store)
        m_restoreWidth = std::max(core::ReadNumber(*m_services.store, core::key::SideWidth), core::kMinimumSideWidth);
    for (const core::SidePanel kind : kPanels) {
        actions.onTriggered(commandOf(kind), [this, kind] { bandExecute(kind); });
        // A panel without content has no command: hidden, and the keys cannot run it either.
        QAction* command = actions.action(commandOf(kind));
        command->setVisible(false);
        command->setEnabled(false);
    }
    updateChecks();
}

SideBar::~SideBar() = default;

void SideBar::buildPanel(core::SidePanel kind, std::string_view command, const char* frameName, const char* stripName,
                         const char* titleName)
{
    Panel& built = panel(kind);
    built.frame = new QWidget(m_column);
    built.frame->setObjectName(QString::fromLatin1(frameName));
    auto* layout = new QVBoxLayout(built.frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* strip = new QToolBar(built.frame);
    strip->setObjectName(QString::fromLatin1(stripName));
    strip->setMovable(false);
    strip->setFloatable(false);
    built.title = new QToolButton(strip);
    built.title->setObjectName(QString::fromLatin1(titleName));
    built.title->setDefaultAction(m_actions.action(command));
    built.title->setToolButtonStyle(Qt::ToolButtonTextOnly);
    built.title->setAutoRaise(true);
    // The title fills its strip, whatever the column's width.
    built.title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    built.title->setMinimumWidth(0);
    strip->addWidget(built.title);
    layout->addWidget(strip);

    built.body = new QWidget(built.frame);
    built.body->setObjectName(QString::fromLatin1(frameName) + QStringLiteral("Body"));
    auto* bodyLayout = new QVBoxLayout(built.body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    built.body->hide();
    layout->addWidget(built.body, 1);

    m_stack->addWidget(built.frame);
    built.frame->hide();
}

void SideBar::setPanelContent(core::SidePanel kind, QWidget* content)
{
    Panel& target = panel(kind);
    if (!content || target.content == content)
        return;
    delete target.content;
    target.content = content;
    target.body->layout()->addWidget(content);
    target.frame->show();
    QAction* command = m_actions.action(commandOf(kind));
    command->setVisible(true);
    command->setEnabled(true);
    updateChecks();
}

bool SideBar::hasContent(core::SidePanel kind) const
{
    return panel(kind).content != nullptr;
}

core::PanelsPresent SideBar::present() const
{
    return core::PanelsPresent {hasContent(core::SidePanel::Search), hasContent(core::SidePanel::Favorites),
                                hasContent(core::SidePanel::History)};
}

core::PanelBands SideBar::storedBands() const
{
    core::PanelBands bands;
    if (!m_services.store)
        return bands;
    bands.search = core::ReadSwitch(*m_services.store, core::key::SearchBand);
    bands.favorites = core::ReadSwitch(*m_services.store, core::key::FavoritesBand);
    bands.history = core::ReadSwitch(*m_services.store, core::key::HistoryBand);
    return bands;
}

void SideBar::ShowSidePanel(core::SidePanel kind)
{
    if (!hasContent(kind))
        return;
    m_column->show();
    // The open panel takes the room left by the others, which keep their strips above and
    // below it in the order search, favorites, history.
    for (const core::SidePanel each : kPanels) {
        Panel& item = panel(each);
        const bool open = each == kind;
        item.body->setVisible(open);
        m_stack->setStretchFactor(item.frame, open ? 1 : 0);
        QFont font = item.title->font();
        font.setBold(open);
        item.title->setFont(font);
    }
    m_shown = kind;
    if (core::SettingsStore* store = m_services.store) {
        store->WriteSetting(core::key::SideBar, "yes");
        store->WriteSetting(core::key::SearchBand, core::BoolToYesNo(kind == core::SidePanel::Search));
        store->WriteSetting(core::key::FavoritesBand, core::BoolToYesNo(kind == core::SidePanel::Favorites));
        store->WriteSetting(core::key::HistoryBand, core::BoolToYesNo(kind == core::SidePanel::History));
    }
    m_column->update();
    updateChecks();
}

void SideBar::startUp()
{
    const bool open = m_services.store && core::ReadSwitch(*m_services.store, core::key::SideBar);
    if (!open) {
        fold();
        return;
    }
    if (const std::optional<core::SidePanel> kind = core::StartupSidePanel(storedBands(), present())) {
        ShowSidePanel(*kind);
        unfold();
    } else {
        fold();
    }
}

void SideBar::bandExecute(core::SidePanel kind)
{
    if (openPanel() == kind) {
        fold();
        if (m_services.store)
            m_services.store->WriteSetting(core::key::SideBar, "no");
    } else {
        ShowSidePanel(kind);
        unfold();
        // Opened by the user: the keys go to the panel, ready to walk its list.
        panel(kind).content->setFocus(Qt::OtherFocusReason);
    }
    updateChecks();
}

std::optional<core::SidePanel> SideBar::openPanel() const
{
    if (m_folded || !m_column->isVisibleTo(m_splitter))
        return std::nullopt;
    return m_shown;
}

void SideBar::fold()
{
    m_folded = true;
    const bool hide = m_services.hideSplitter && m_services.hideSplitter();
    if (hide) {
        m_column->hide();
    } else {
        m_column->show();
        setColumnWidth(core::kFoldedSideWidth);
    }
    updateChecks();
}

void SideBar::unfold()
{
    m_folded = false;
    m_column->show();
    setColumnWidth(m_restoreWidth);
    updateChecks();
}

void SideBar::setColumnWidth(int width)
{
    const QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // Before the window is laid out the page area takes whatever room there will be.
    m_splitter->setSizes({width, total > width ? total - width : QWIDGETSIZE_MAX});
}

int SideBar::columnWidth() const
{
    return m_column->isVisibleTo(m_splitter) ? m_splitter->sizes().value(0) : 0;
}

void SideBar::dfsSplitterMoved()
{
    const int width = columnWidth();
    if (width >= core::kMinimumSideWidth) {
        m_restoreWidth = width;
        if (m_services.store)
            m_services.store->WriteSetting(core::key::SideWidth, std::to_string(width));
    }
    // Dragged to the left edge: the user closed the side bar.
    if (width < 2)
        closedByUser();
    else
        openRemembered();
}

void SideBar::dfsSplitterMaximize()
{
    if (m_folded)
        openRemembered();
    else
        closedByUser();
}

void SideBar::openRemembered()
{
    const std::optional<core::SidePanel> kind = core::RememberedSidePanel(storedBands(), present());
    if (!kind) {
        fold();
        return;
    }
    ShowSidePanel(*kind);
    m_folded = false;
    if (columnWidth() < core::kMinimumSideWidth)
        setColumnWidth(m_restoreWidth);
    updateChecks();
}

void SideBar::closedByUser()
{
    if (m_services.store)
        m_services.store->WriteSetting(core::key::SideBar, "no");
    fold();
}

void SideBar::updateChecks()
{
    const std::optional<core::SidePanel> open = openPanel();
    for (const core::SidePanel kind : kPanels)
        m_actions.action(commandOf(kind))->setChecked(open == kind);
}

}  // namespace pelto::ui

#include "ui/sidebar/history_panel.h"

#include "core/app/action_ids.h"
#include "core/app/general_settings.h"
#include "core/app/menu_layout.h"
#include "core/navigation/address_rules.h"
#include "ui/base/action_registry.h"
#include "ui/base/page_list.h"
#include "ui/pages/page.h"
#include "ui/sidebar/history_model.h"
#include "ui/sidebar/visited_history.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelto::ui {

// The tree "VTHistory": a click on the focused node chooses it once, also when it was a double
// click, and Enter chooses the focused node; a click on a folder's expand mark only opens or
// closes it. The right button's release over the focused node asks for its menu.
class HistoryTreeView final : public QTreeView {
public:
    explicit HistoryTreeView(QWidget* parent)
        : QTreeView(parent)
    {
    }

    std::function<void(const QModelIndex&)> chosen;
    // The popup menu for a node, at a point of the viewport.
    std::function<void(const QModelIndex&, const QPoint&)> menuAsked;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QModelIndex index = indexAt(event->position().toPoint());
        const bool expanded = index.isValid() && isExpanded(index);
        QTreeView::mousePressEvent(event);
        // The expand mark acts on the press; that press is not a choice.
        m_pressToggled = index.isValid() && isExpanded(index) != expanded;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPersistentModelIndex index = indexAt(event->position().toPoint());
        const bool afterDoubleClick = std::exchange(m_doubleClicked, false);
        const bool toggled = std::exchange(m_pressToggled, false);
        QTreeView::mouseReleaseEvent(event);
        if (!index.isValid() || index != currentIndex())
            return;
        if (event->button() == Qt::LeftButton && !afterDoubleClick && !toggled && chosen)
            chosen(index);
        // The right button selects on its press, and the menu opens on its release.
        else if (event->button() == Qt::RightButton && menuAsked)
            menuAsked(index, event->position().toPoint());
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        // The menu key asks for the focused node's menu; the mouse's menu comes on the release.
        if (event->reason() == QContextMenuEvent::Keyboard && currentIndex().isValid() && menuAsked)
            menuAsked(currentIndex(), visualRect(currentIndex()).center());
        event->accept();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        m_doubleClicked = true;
        QTreeView::mouseDoubleClickEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
            if (chosen)
                chosen(currentIndex());
            event->accept();
            return;
        }
        QTreeView::keyPressEvent(event);
    }

private:
    bool m_doubleClicked = false;
    bool m_pressToggled = false;
};

namespace {

core::HistoryView viewOf(std::string_view command)
{
    if (command == core::act::actBySite)
        return core::HistoryView::BySite;
    if (command == core::act::actByVisited)
        return core::HistoryView::ByVisited;
    if (command == core::act::actByVisitedToday)
        return core::HistoryView::ByVisitedToday;
    return core::HistoryView::ByDate;
}

constexpr std::string_view kViewCommands[] = {core::act::actByDate, core::act::actBySite, core::act::actByVisited,
                                              core::act::actByVisitedToday};

void fillMenu(QMenu* menu, const core::MenuDefinition& layout, ActionRegistry& actions)
{
    menu->setObjectName(QString::fromUtf8(layout.objectName));
    for (const core::MenuItem& item : layout.items) {
        if (item.kind == core::MenuItemKind::Action)
            menu->addAction(actions.action(item.action));
        else if (item.kind == core::MenuItemKind::Separator)
            menu->addSeparator();
    }
}

}  // namespace

HistoryPanel::HistoryPanel(Services services, ActionRegistry& actions, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_actions(actions)
{
    setObjectName(QStringLiteral("HistoryPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The panel's own buttons: the view menu and the search switch.
    m_tbxHistoryTop = new QToolBar(this);
    m_tbxHistoryTop->setObjectName(QStringLiteral("tbxHistoryTop"));
    m_tbxHistoryTop->setMovable(false);
    m_tbxHistoryTop->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_mHView = new QMenu(this);
    fillMenu(m_mHView, core::HistoryViewMenuLayout(), actions);
    auto* viewButton = new QToolButton(m_tbxHistoryTop);
    viewButton->setObjectName(QStringLiteral("bHView"));
    viewButton->setText(actions.action(core::act::actMHView)->text());
    viewButton->setMenu(m_mHView);
    viewButton->setPopupMode(QToolButton::InstantPopup);
    viewButton->setAutoRaise(true);
    viewButton->setFocusPolicy(Qt::TabFocus);
    m_tbxHistoryTop->addWidget(viewButton);
    auto* searchButton = new QToolButton(m_tbxHistoryTop);
    searchButton->setObjectName(QStringLiteral("bHSearch"));
    searchButton->setDefaultAction(actions.action(core::act::actHSearch));
    searchButton->setAutoRaise(true);
    searchButton->setFocusPolicy(Qt::TabFocus);
    m_tbxHistoryTop->addWidget(searchButton);
    // Clearing the history: the privacy command, hidden while searching.
    auto* clearButton = new QToolButton(m_tbxHistoryTop);
    clearButton->setObjectName(QStringLiteral("bClearHistory"));
    // A short caption of its own, so that the narrow panel shows the button rather than its
    // bar's overflow arrow.
    QAction* clearHistory = actions.action(core::act::actClearHistory);
    clearButton->setText(QStringLiteral("Clear"));
    clearButton->setToolTip(clearHistory->text());
    connect(clearButton, &QToolButton::clicked, clearHistory, &QAction::trigger);
    clearButton->setAutoRaise(true);
    clearButton->setFocusPolicy(Qt::TabFocus);
    m_bClearHistory = m_tbxHistoryTop->addWidget(clearButton);
    layout->addWidget(m_tbxHistoryTop);

    m_pnlHSearchTop = new QWidget(this);
    m_pnlHSearchTop->setObjectName(QStringLiteral("pnlHSearchTop"));
    auto* strip = new QVBoxLayout(m_pnlHSearchTop);
    strip->setContentsMargins(4, 4, 4, 4);
    auto* label = new QLabel(QStringLiteral("Search for:"), m_pnlHSearchTop);
    m_edtHSearch = new QLineEdit(m_pnlHSearchTop);
    m_edtHSearch->setObjectName(QStringLiteral("edtHSearch"));
    label->setBuddy(m_edtHSearch);
    m_xpbHSearch = new QPushButton(QStringLiteral("Search"), m_pnlHSearchTop);
    m_xpbHSearch->setObjectName(QStringLiteral("xpbHSearch"));
    m_xpbHSearch->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->addWidget(m_edtHSearch, 1);
    row->addWidget(m_xpbHSearch);
    strip->addWidget(label);
    strip->addLayout(row);
    m_pnlHSearchTop->hide();
    layout->addWidget(m_pnlHSearchTop);

    m_bvHTop = new QFrame(this);
    m_bvHTop->setObjectName(QStringLiteral("bvHTop"));
    m_bvHTop->setFrameShape(QFrame::HLine);
    m_bvHTop->setFrameShadow(QFrame::Sunken);
    m_bvHTop->hide();
    layout->addWidget(m_bvHTop);

    m_model = new HistoryModel(this);
    m_tree = new HistoryTreeView(this);
    m_tree->setObjectName(QStringLiteral("VTHistory"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setMouseTracking(true);
    m_tree->chosen = [this](const QModelIndex& index) { nodeChosen(index); };
    m_tree->menuAsked = [this](const QModelIndex& index, const QPoint& position) { popUp(index, position); };
    layout->addWidget(m_tree, 1);
    // The panel's keyboard focus is its tree.
    setFocusProxy(m_tree);

    m_popup = new QMenu(this);
    fillMenu(m_popup, core::HistoryPopupMenuLayout(), actions);

    connect(m_edtHSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_xpbHSearch->setEnabled(!text.isEmpty()); });
    // The input hook takes Enter in the box first; the box's own Enter is for a window without it.
    connect(m_edtHSearch, &QLineEdit::returnPressed, this, &HistoryPanel::searchEnter);
    connect(m_xpbHSearch, &QPushButton::clicked, this, [this] { ShowHistoryView(core::HistoryView::Search); });
    attach(actions);
    updateViewChecks();
}

HistoryPanel::~HistoryPanel() = default;

QTreeView* HistoryPanel::tree() const
{
    return m_tree;
}

void HistoryPanel::attach(ActionRegistry& actions)
{
    for (const std::string_view command : kViewCommands)
        actions.onTriggered(command, [this, command] { ShowHistoryView(viewOf(command)); });
    connect(actions.action(core::act::actHSearch), &QAction::triggered, this, &HistoryPanel::searchToggled);
    actions.onTriggered(core::act::actHistOpen, [this] { openPage(m_tree->currentIndex(), false); });
    actions.onTriggered(core::act::actHistOpenNew, [this] { openPage(m_tree->currentIndex(), true); });
    actions.onTriggered(core::act::actHAddToFavo, [this] {
        const QModelIndex index = m_tree->currentIndex();
        const QString address = m_model->url(index);
        if (!address.isEmpty() && m_services.addToFavorites)
            m_services.addToFavorites(index.data(Qt::DisplayRole).toString(), address);
    });
    actions.onTriggered(core::act::actExpandHistory, [this] {
        const QModelIndex index = m_tree->currentIndex();
        if (m_model->isFolder(index) && !m_tree->isExpanded(index))
            toggleFolder(index);
    });
    actions.onTriggered(core::act::actCollapseHistory, [this] {
        const QModelIndex index = m_tree->currentIndex();
        if (m_model->isFolder(index) && m_tree->isExpanded(index))
            toggleFolder(index);
    });
}

void HistoryPanel::setStartView(int stored)
{
    m_pendingView = core::StartupHistoryView(stored);
    m_view = m_pendingView.value_or(stored == int(core::HistoryView::Search) ? core::HistoryView::Search
                                                                             : core::HistoryView::ByDate);
    m_filled = false;
    m_model->clear();
    updateViewChecks();
}

void HistoryPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A plain view is read again whenever the panel shows; a search stays as it was found.
    if (!m_pendingView && m_filled && m_view != core::HistoryView::Search)
        m_pendingView = m_view;
    if (!m_pendingView || m_loadQueued)
        return;
    if (!m_services.starting || !m_services.starting()) {
        // Shown by the user: the list is there before the next key.
        fillTree(*std::exchange(m_pendingView, std::nullopt));
        return;
    }
    m_loadQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_loadQueued = false;
        if (!isVisible() || !m_pendingView)
            return;
        fillTree(*std::exchange(m_pendingView, std::nullopt));
    });
}

void HistoryPanel::ShowHistoryView(core::HistoryView view)
{
    if (m_services.writeHistoryView)
        m_services.writeHistoryView(int(view));
    if (view != core::HistoryView::Search) {
        m_pnlHSearchTop->hide();
        m_bvHTop->hide();
        m_bClearHistory->setVisible(true);
        m_actions.action(core::act::actHSearch)->setChecked(false);
    }
    m_pendingView.reset();
    fillTree(view);
}

void HistoryPanel::LoadDateHistory()
{
    m_pendingView.reset();
    fillTree(core::HistoryView::ByDate);
}

void HistoryPanel::fillTree(core::HistoryView view)
{
    m_view = view;
    m_filled = true;
    updateViewChecks();
    if (!m_services.history) {
        m_model->clear();
        return;
    }
    const core::HistoryCalendar calendar = m_services.history->calendar();
    const std::int64_t since = view == core::HistoryView::ByVisitedToday ? calendar.startOfDay(0)
                                                                         : std::numeric_limits<std::int64_t>::min();
    const bool searching = view == core::HistoryView::Search;
    const core::HistoryList entries = searching ? m_services.history->search(m_edtHSearch->text())
                                                : m_services.history->entries(core::HistoryOrderFor(view), since);
    const std::string searchText = searching ? m_edtHSearch->text().toStdString() : std::string();
    m_model->setTree(core::BuildHistoryTree(view, entries, calendar, searchText));
    // The keys start at the top of the new list, which shows nothing chosen yet.
    if (m_model->rowCount() > 0) {
        m_tree->setCurrentIndex(m_model->index(0, 0));
        m_tree->selectionModel()->clearSelection();
    }
}

void HistoryPanel::updateViewChecks()
{
    for (const std::string_view command : kViewCommands)
        m_actions.action(command)->setChecked(m_view == viewOf(command) && m_view != core::HistoryView::Search);
}

Qt::KeyboardModifiers HistoryPanel::modifiers() const
{
    return m_services.keyboardModifiers ? m_services.keyboardModifiers() : QGuiApplication::keyboardModifiers();
}

void HistoryPanel::nodeChosen(const QModelIndex& index)
{
    if (!index.isValid() || index != m_tree->currentIndex())
        return;
    if (m_model->isFolder(index))
        toggleFolder(index);
    else
        openPage(index, false);
}

void HistoryPanel::toggleFolder(const QModelIndex& index)
{
    if (!m_model->hasChildren(index))
        return;
    m_tree->setExpanded(index, !m_tree->isExpanded(index));
}

void HistoryPanel::openPage(const QModelIndex& index, bool alwaysNewPage)
{
    const QString address = m_model->url(index);
    PageList* pages = m_services.pages;
    if (address.isEmpty() || !pages)
        return;
    const bool newPageSwitch = alwaysNewPage || (m_services.settings && m_services.settings->NewHistory);
    TfrmPage* page = pages->activePage();
    if (core::WhereAddressOpens(page != nullptr, modifiers().testFlag(Qt::ShiftModifier), newPageSwitch)
        == core::AddressTarget::NewPage)
        page = pages->CreatePage(false, true);
    NavigatePage(page, address);
}

void HistoryPanel::popUp(const QModelIndex& index, const QPoint& position)
{
    const bool folder = m_model->isFolder(index);
    const bool expanded = folder && m_tree->isExpanded(index);
    m_actions.action(core::act::actHistOpen)->setVisible(!folder);
    m_actions.action(core::act::actHistOpenNew)->setVisible(!folder);
    m_actions.action(core::act::actHAddToFavo)->setVisible(!folder && m_services.addToFavorites);
    m_actions.action(core::act::actExpandHistory)->setVisible(folder && !expanded && m_model->hasChildren(index));
    m_actions.action(core::act::actCollapseHistory)->setVisible(expanded);
    m_popup->exec(m_tree->viewport()->mapToGlobal(position));
}

void HistoryPanel::searchToggled(bool on)
{
    m_pnlHSearchTop->setVisible(on);
    m_bvHTop->setVisible(on);
    m_bClearHistory->setVisible(!on);
    m_pendingView.reset();
    if (on) {
        m_view = core::HistoryView::Search;
        m_filled = false;
        m_model->clear();
        updateViewChecks();
        m_edtHSearch->setFocus(Qt::OtherFocusReason);
    } else {
        LoadDateHistory();
    }
}

void HistoryPanel::searchEnter()
{
    if (m_xpbHSearch->isEnabled())
        ShowHistoryView(core::HistoryView::Search);
}

}  // namespace pelto::ui

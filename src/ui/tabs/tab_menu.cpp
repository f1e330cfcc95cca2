#include "ui/tabs/tab_menu.h"

#include "core/app/menu_layout.h"

#include "ui/base/action_registry.h"
#include "ui/base/page_list.h"
#include "ui/pages/page.h"
#include "ui/tabs/tab_bar.h"
#include "ui/engine/web_control.h"

#include <QMenu>

namespace pelto::ui {

TabMenu::TabMenu(PageList& pages, QWidget* menuParent, QObject* parent)
    : QObject(parent)
    , m_pages(pages)
    , m_menu(new QMenu(menuParent))
{
    m_menu->setObjectName(QStringLiteral("tbxTabMenu"));
}

TfrmPage* TabMenu::page() const
{
    return m_page && !m_page->IsClosing ? m_page.data() : nullptr;
}

void TabMenu::attach(ActionRegistry& actions)
{
    m_actions = &actions;
    const std::pair<std::string_view, void (TabMenu::*)()> commands[] = {
        {core::act::actCMaximize, &TabMenu::maximize}, {core::act::actCMinimize, &TabMenu::minimize},
        {core::act::actCRestore, &TabMenu::restore}, {core::act::actCClose, &TabMenu::close},
        {core::act::actCRefresh, &TabMenu::refresh}, {core::act::actCDuplicate, &TabMenu::duplicate},
    };
    for (const auto& [name, command] : commands)
        actions.onTriggered(name, [this, command = command] { (this->*command)(); });
    auto page = [this] { return this->page(); };
    actions.setEnabledRule(core::act::actCMaximize, [page] { return page() && (page()->isMinimized() || !page()->IsMaximized); });
    actions.setEnabledRule(core::act::actCMinimize, [page] { return page() && !page()->isMinimized(); });
    actions.setEnabledRule(core::act::actCRestore, [page] { return page() && (page()->isMinimized() || page()->IsMaximized); });
    for (const std::string_view name : {core::act::actCClose, core::act::actCRefresh, core::act::actCDuplicate})
        actions.setEnabledRule(name, [page] { return page() != nullptr; });

    const auto fill = [&actions](QMenu* menu, const core::MenuDefinition& layout, const auto& self) -> void {
        for (const core::MenuItem& item : layout.items) {
            if (item.kind == core::MenuItemKind::Action) {
                menu->addAction(actions.action(item.action));
            } else if (item.kind == core::MenuItemKind::Separator) {
                menu->addSeparator();
            } else if (item.kind == core::MenuItemKind::Submenu) {
                QMenu* submenu = menu->addMenu(actions.action(item.submenu->header)->text());
                submenu->setObjectName(QString::fromUtf8(item.submenu->objectName));
                submenu->menuAction()->setObjectName(QString::fromUtf8(item.submenu->header));
                self(submenu, *item.submenu, self);
            }
        }
    };
    fill(m_menu, core::TabMenuLayout(), fill);
}

void TabMenu::connectTo(TabBar& tabs)
{
    connect(&tabs, &TabBar::tabMenuRequested, this, &TabMenu::popUp);
}

void TabMenu::popUp(TfrmPage* page, QPoint globalPosition)
{
    setPage(page);
    if (m_actions)
        m_actions->updateAll();
    m_menu->exec(globalPosition);
}

void TabMenu::maximize()
{
    TfrmPage* page = this->page();
    if (page && (page->isMinimized() || !page->IsMaximized))
        page->maximizeLater();
}

void TabMenu::minimize()
{
    TfrmPage* page = this->page();
    if (page && !page->isMinimized())
        page->minimizeLater();
}

void TabMenu::restore()
{
    TfrmPage* page = this->page();
    if (page && (page->isMinimized() || page->IsMaximized))
        page->restoreLater();
}

void TabMenu::close()
{
    if (TfrmPage* page = this->page())
        page->closeLater();
}

void TabMenu::refresh()
{
    TfrmPage* page = this->page();
    if (page && !page->WB()->LocationURL().isEmpty())
        page->WB()->Refresh();
}

void TabMenu::duplicate()
{
    TfrmPage* source = page();
    if (!source)
        return;
    const QString address = source->PageAddress;
    NavigatePage(m_pages.CreatePage(false, true), address);
}

}  // namespace pelto::ui

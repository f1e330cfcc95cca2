#include "ui/collections/groups_controller.h"

#include "core/app/general_settings.h"
#include "core/collections/groups_file.h"
#include "platform/atomic_file.h"
#include "platform/outside_text.h"
#include "ui/base/action_registry.h"
#include "ui/base/menu_helpers.h"
#include "ui/base/page_list.h"
#include "ui/base/questions.h"
#include "ui/collections/create_group_dialog.h"
#include "ui/collections/organize_groups_dialog.h"
#include "ui/engine/web_control.h"
#include "ui/pages/page.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QStyle>

namespace pelto::ui {

namespace {

// An import file is a short list of links; anything larger is not one.
constexpr qint64 kMaxImportBytes = 4 * 1024 * 1024;

QIcon groupIcon()
{
    return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
}

QIcon pageIcon()
{
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

QMenu* makeMenu(const QString& objectName)
{
    auto* menu = new QMenu;
    menu->setObjectName(objectName);
    menu->setToolTipsVisible(true);
    return menu;
}

}  // namespace

PageGroups::PageGroups(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_store(m_services.dataFolder.isEmpty() ? QString() : m_services.dataFolder + QStringLiteral("groups.dat"))
    , m_addMenu(makeMenu(QStringLiteral("mAddToGroup")))
    , m_tabAddMenu(makeMenu(QStringLiteral("mCAddToGroup")))
{
}

PageGroups::~PageGroups()
{
    delete m_addMenu;
    delete m_tabAddMenu;
}

void PageGroups::attach(ActionRegistry& actions)
{
    m_actions = &actions;
    actions.action(core::act::actAddToGroup)->setMenu(m_addMenu);
    actions.action(core::act::actDummnyAddToGroup)->setMenu(m_tabAddMenu);
    actions.onTriggered(core::act::actCreateGroups, [this] { CreateGroup(); });
    actions.onTriggered(core::act::actOrganizeGroups, [this] { OrganizeGroups(); });
    actions.onTriggered(core::act::actImportGroups, [this] {
        if (ImportGroupFiles())
            RefreshGroupMenus();
    });
    PageList* pages = m_services.pages;
    actions.setEnabledRule(core::act::actCreateGroups, [pages] { return pages->pageCount() > 0; });
    // Both test the current page, also in the tab menu.
    const auto canAdd = [this, pages] {
        WebControl* control = pages->activeControl();
        const std::string address = control ? control->LocationURL().toStdString() : std::string();
        return core::CanAddToGroup(pages->pageCount() > 0, address, !m_addMenu->isEmpty());
    };
    actions.setEnabledRule(core::act::actAddToGroup, canAdd);
    actions.setEnabledRule(core::act::actDummnyAddToGroup, canAdd);
}

void PageGroups::setGroupsMenu(QMenu* menu)
{
    m_groupsMenu = menu;
    if (!menu)
        return;
    AddMenuSeparator(menu);
    menu->setToolTipsVisible(true);
    // The enabled state of the fixed items follows the current page when the menu opens.
    connect(menu, &QMenu::aboutToShow, this, &PageGroups::updateActions);
}

void PageGroups::updateActions()
{
    if (m_actions)
        m_actions->updateAll();
}

void PageGroups::RefreshGroupMenus()
{
    if (!m_store.exists())
        return;
    const std::optional<core::IniDocument> groups = m_store.read();
    if (!groups)
        return;
    // The fixed items of "&Groups": Create, Organize, Add the Current to and the separator.
    constexpr int kFixedItems = 4;
    if (m_groupsMenu)
        ClearMenuFrom(m_groupsMenu, kFixedItems);
    ClearMenuFrom(m_addMenu, 0);
    ClearMenuFrom(m_tabAddMenu, 0);

    const core::GeneralSettings& settings = *m_services.settings;
    for (const core::GroupMenu& group :
         core::GroupMenus(*groups, settings.EnableOpenIdvGroup, settings.EnableOpenAllGroup)) {
        const QString name = fromFileText(group.name);
        const QString caption = fromFileText(group.caption);
        if (m_groupsMenu) {
            if (group.submenu) {
                QMenu* submenu = AddSubmenuItem(m_groupsMenu, caption);
                submenu->setIcon(groupIcon());
                submenu->setToolTipsVisible(true);
                for (const core::GroupMenuItem& item : group.items) {
                    switch (item.kind) {
                    case core::GroupMenuItem::Kind::OpenAll:
                        connect(AddMenuItem(submenu, MessageQText(core::Msg::COAG)), &QAction::triggered, this,
                                [this, name] { OpenAllInGroup(name); });
                        break;
                    case core::GroupMenuItem::Kind::Separator:
                        AddMenuSeparator(submenu);
                        break;
                    case core::GroupMenuItem::Kind::Page: {
                        QAction* page = AddMenuItem(submenu, fromFileText(item.caption));
                        const QString address = fromFileText(item.hint);
                        page->setIcon(pageIcon());
                        page->setToolTip(address);
                        page->setStatusTip(address);
                        connect(page, &QAction::triggered, this,
                                [this, address] { OpenMenuLink(*m_services.pages, address); });
                        break;
                    }
                    }
                }
            } else {
                QAction* item = AddMenuItem(m_groupsMenu, caption);
                item->setIcon(groupIcon());
                connect(item, &QAction::triggered, this, [this, name] { OpenAllInGroup(name); });
            }
        }
        QAction* add = AddMenuItem(m_addMenu, caption);
        add->setIcon(groupIcon());
        connect(add, &QAction::triggered, this, [this, name] { addCurrentPage(name); });
        QAction* addTab = AddMenuItem(m_tabAddMenu, caption);
        addTab->setIcon(groupIcon());
        connect(addTab, &QAction::triggered, this, [this, name] { addTabPage(name); });
    }
    updateActions();
}

void PageGroups::addCurrentPage(const QString& group)
{
    TfrmPage* page = m_services.pages->activePage();
    if (!page)
        return;
    AddPageToGroup(page->windowTitle(), page->WB()->LocationURL(), group);
}

void PageGroups::addTabPage(const QString& group)
{
    TfrmPage* page = m_services.tabMenuPage ? m_services.tabMenuPage() : nullptr;
    if (!page)
        return;
    AddPageToGroup(page->WB()->LocationName(), page->WB()->LocationURL(), group);
}

void PageGroups::AddPageToGroup(const QString& title, const QString& address, const QString& group)
{
    std::optional<core::IniDocument> groups = m_store.read();
    if (!groups)
        return;
    const core::GroupAddition addition =
        core::AddPageToGroup(*groups, toFileText(title), toFileText(address), toFileText(group));
    if (addition.added && m_store.write(*groups)) {
        const std::string text =
            core::GroupAddedMessage(addition.name, core::MessageText(core::Msg::sHasAdded), toFileText(group));
        ShowInformation(m_services.dialogParent, ShownMessage::Composed(core::Msg::sHasAdded, fromFileText(text)));
    }
    RefreshGroupMenus();
}

void PageGroups::OpenAllInGroup(const QString& name)
{
    const std::optional<core::IniDocument> groups = m_store.read();
    if (!groups)
        return;
    for (const std::string& address : core::GroupAddressesToOpen(*groups, toFileText(name)))
        m_services.pages->OpenInNewPage(address);
}

QStringList PageGroups::askForImportFiles() const
{
    if (m_services.chooseImportFiles)
        return m_services.chooseImportFiles();
    QFileDialog dialog(m_services.dialogParent);
    dialog.setObjectName(QStringLiteral("dlgImportGroups"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({QStringLiteral("NolvarGroup Files (*.ngp)"), QStringLiteral("All Files (*)")});
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    // The toolkit's own dialog, the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

bool PageGroups::ImportGroupFiles()
{
    const QStringList files = askForImportFiles();
    if (files.isEmpty())
        return false;
    for (const QString& path : files) {
        const platform::ReadResult file = platform::readWholeFile(path, kMaxImportBytes);
        if (file.status != platform::ReadStatus::Ok)
            continue;
        // Read again for each file: every import reaches the disk before the next is made unique.
        std::optional<core::IniDocument> groups = m_store.read();
        if (!groups)
            break;
        if (core::ImportGroupFile(*groups, toFileText(path), platform::outsideFileText(file.data)))
            m_store.write(*groups);
    }
    return true;
}

void PageGroups::CreateGroup()
{
    QList<TfrmCreateGroup::Page> pages;
    for (TfrmPage* page : m_services.pages->pages()) {
        const std::string caption = core::CreateGroupItemCaption(
            toFileText(page->windowTitle()), toFileText(page->WB()->LocationName()), toFileText(page->PageAddress));
        pages.append({fromFileText(caption), page->PageAddress});
    }
    TfrmCreateGroup dialog(m_store, pages, m_services.dialogParent);
    if (dialog.exec() == QDialog::Accepted)
        RefreshGroupMenus();
}

void PageGroups::OrganizeGroups()
{
    {
        TfrmOrganizeGroups dialog(m_store, [this] { return ImportGroupFiles(); }, m_services.dialogParent);
        dialog.exec();
    }
    RefreshGroupMenus();
}

}  // namespace pelto::ui

#include "ui/favorites/favorites_menus.h"

#include "ui/base/questions.h"

#include "core/collections/favorites_items.h"
#include "ui/base/menu_helpers.h"
#include "ui/favorites/favorites_model.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace pelto::ui {

namespace {


QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

FavoritesMenus::FavoritesMenus(Services services, QToolBar* linksBar, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_linksBar(linksBar)
{
    connect(m_services.model, &FavoritesModel::folderChanged, this, &FavoritesMenus::BuildFavoritesMenu);
}

FavoritesMenus::~FavoritesMenus()
{
    delete m_standInLinksMenu;
}

FavoritesNode* FavoritesMenus::linksNode() const
{
    return m_linksNode.lock().get();
}

void FavoritesMenus::prepareLinks(bool linksFolderExists)
{
    if (linksFolderExists)
        return;
    detachLinksBar();
    delete m_standInLinksMenu;
    auto* standIn = new QMenu;
    standIn->setObjectName(QStringLiteral("mLinks"));
    if (m_addLink)
        standIn->addAction(m_addLink);
    m_standInLinksMenu = standIn;
    m_linksMenu = standIn;
    m_linksNode.reset();
    linkLinksBar();
}

void FavoritesMenus::detachLinksBar()
{
    if (m_linksBar)
        m_linksBar->clear();
}

void FavoritesMenus::linkLinksBar()
{
    if (!m_linksBar || !m_linksMenu)
        return;
    m_linksBar->clear();
    for (QAction* item : m_linksMenu->actions()) {
        m_linksBar->addAction(item);
        if (item->menu()) {
            if (auto* button = qobject_cast<QToolButton*>(m_linksBar->widgetForAction(item)))
                button->setPopupMode(QToolButton::InstantPopup);
        }
    }
}

void FavoritesMenus::BuildFavoritesMenu(FavoritesNode* folder)
{
    FavoritesModel& model = *m_services.model;
    const bool isRoot = folder == model.root();
    QMenu* menu = isRoot ? m_favoritesMenu.data() : folder->MenuItem.data();
    if (!menu)
        return;
    const bool isLinks = menu == m_linksMenu && !isRoot;
    if (isLinks)
        detachLinksBar();
    ClearMenuFrom(menu, isRoot ? kFixedItems : 0);
    if (isRoot && m_linksMenu && m_linksMenu != m_standInLinksMenu) {
        // The old Links submenu went with the root's items.
        m_linksMenu = nullptr;
        m_linksNode.reset();
    }
    menu->setToolTipsVisible(true);
    if (isLinks) {
        if (m_addLink)
            menu->addAction(m_addLink);
        if (m_organizeLinks)
            menu->addAction(m_organizeLinks);
    }

    std::vector<std::string> names;
    names.reserve(folder->children.size());
    for (const auto& child : folder->children)
        names.push_back(child->Name.toStdString());
    const bool enableOpenAll = m_services.enableOpenAll && m_services.enableOpenAll();
    std::shared_ptr<FavoritesNode> linksChild;
    const std::weak_ptr<FavoritesNode> self = isRoot ? std::weak_ptr<FavoritesNode>() : folder->weak_from_this();
    for (const core::FavoriteMenuEntry& entry : core::FavoriteFolderMenu(names, enableOpenAll)) {
        switch (entry.kind) {
        case core::FavoriteMenuEntry::Kind::Empty:
            AddEmptyMenuItem(menu);
            break;
        case core::FavoriteMenuEntry::Kind::Separator:
            AddMenuSeparator(menu);
            break;
        case core::FavoriteMenuEntry::Kind::OpenAll:
            connect(AddMenuItem(menu, MessageQText(core::Msg::COAF)), &QAction::triggered, this, [this, self, isRoot] {
                FavoritesNode* node = isRoot ? m_services.model->root() : self.lock().get();
                if (node && m_services.openAllInFolder)
                    m_services.openAllInFolder(node);
            });
            break;
        case core::FavoriteMenuEntry::Kind::Item: {
            const std::shared_ptr<FavoritesNode>& child = folder->children[entry.index];
            child->Loaded = false;
            const QString caption = fromUtf8(entry.caption);
            const std::weak_ptr<FavoritesNode> weak = child;
            if (child->isFolder()) {
                QMenu* submenu = AddSubmenuItem(menu, caption);
                submenu->setIcon(model.data(model.indexOf(child.get()), Qt::DecorationRole).value<QIcon>());
                submenu->menuAction()->setToolTip(child->Name);
                submenu->setToolTipsVisible(true);
                AddEmptyMenuItem(submenu);
                child->MenuItem = submenu;
                connect(submenu, &QMenu::aboutToShow, this, [this, weak] {
                    if (const std::shared_ptr<FavoritesNode> node = weak.lock(); node && !node->Loaded)
                        m_services.model->FillFavoritesFolder(node.get());
                });
                if (isRoot && child->Name == model.place().linksName) {
                    m_linksMenu = submenu;
                    m_linksNode = child;
                    linksChild = child;
                }
            } else if (child->isPlaceholder()) {
                AddMenuItem(menu, caption)->setEnabled(false);
            } else {
                QAction* item = AddMenuItem(menu, caption);
                item->setIcon(model.data(model.indexOf(child.get()), Qt::DecorationRole).value<QIcon>());
                item->setToolTip(child->Name);
                connect(item, &QAction::hovered, this, [this, weak, item] {
                    if (const std::shared_ptr<FavoritesNode> node = weak.lock()) {
                        m_services.model->ResolveFavoriteUrl(node.get());
                        item->setStatusTip(node->Url);
                    }
                });
                connect(item, &QAction::triggered, this, [this, weak] {
                    if (const std::shared_ptr<FavoritesNode> node = weak.lock(); node && m_services.openFavorite)
                        m_services.openFavorite(node.get());
                });
            }
            break;
        }
        }
    }
    if (isLinks)
        linkLinksBar();
    // The Links folder's menu is built at once, so that the Links bar shows it; the folder is read
    // first when its items are not. Items already read stay: an operation in progress may hold them.
    if (linksChild) {
        delete m_standInLinksMenu;
        if (m_services.model->unread(linksChild.get()))
            m_services.model->FillFavoritesFolder(linksChild.get());
        else
            BuildFavoritesMenu(linksChild.get());
    }
}

}  // namespace pelto::ui

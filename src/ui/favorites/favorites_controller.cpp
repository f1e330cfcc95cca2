#include "ui/favorites/favorites_controller.h"

#include "core/app/action_ids.h"
#include "core/app/general_settings.h"
#include "core/collections/bookmarks_html.h"
#include "core/collections/favorites_items.h"
#include "core/navigation/address_rules.h"
#include "platform/atomic_file.h"
#include "platform/outside_text.h"
#include "platform/key_store.h"
#include "ui/base/action_registry.h"
#include "ui/base/menu_helpers.h"
#include "ui/base/page_list.h"
#include "ui/base/questions.h"
#include "ui/engine/web_control.h"
#include "ui/favorites/add_favorite_dialog.h"
#include "ui/favorites/favorites_menus.h"
#include "ui/favorites/favorites_model.h"
#include "ui/favorites/favorites_panel.h"
#include "ui/favorites/favorites_watch.h"
#include "ui/favorites/organize_favorites_dialog.h"
#include "ui/pages/page.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QTimer>
#include <QToolBar>

namespace pelto::ui {

namespace {

// A bookmark file of more than this is no bookmark file.
constexpr qint64 kMaxBookmarkFileBytes = 128 * 1024 * 1024;

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString pageAddress(TfrmPage* page)
{
    return page && page->WB() ? page->WB()->LocationURL() : QString();
}

}  // namespace

FavoritesController::FavoritesController(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    static const platform::MemoryKeyStore noKeys;
    m_place = platform::favoritesPlace(m_services.dataFolder,
                                       m_services.keyStore ? *m_services.keyStore : static_cast<const platform::KeyStore&>(noKeys));
    m_watch = new FavoritesWatch(this);
    connect(m_watch, &FavoritesWatch::FavoMonitorChange, this, [this] {
        if (!m_stopped && !(m_services.pages && m_services.pages->isExiting()))
            LoadFavorites();
    });

    FavoritesModel::Services model;
    model.place = m_place;
    model.settings = m_services.settingsFile;
    model.sortAlphabetically = [this] { return m_services.settings && m_services.settings->SortFA; };
    model.watch = m_watch;
    model.confirmDelete = [this](const QString& name) {
        return AskYesNo(m_services.dialogParent, ShownMessage(core::Msg::scfmTrashFavorite, {name}));
    };
    model.confirmReplace = [this](const QString& name) {
        return AskYesNo(m_services.dialogParent, ShownMessage(core::Msg::scfmReplaceFavorite, {name}));
    };
    m_model = new FavoritesModel(std::move(model), this);

    auto* links = new QToolBar(QStringLiteral("Links"), m_services.dialogParent);
    links->setObjectName(QStringLiteral("tbtLinks"));
    links->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_linksBar = links;
    // The bar shows what the tree holds: it is read when the bar first shows.
    connect(links, &QToolBar::visibilityChanged, this, [this](bool visible) {
        if (visible)
            QTimer::singleShot(0, this, [this] { ensureLoaded(); });
    });

    FavoritesMenus::Services menus;
    menus.model = m_model;
    menus.enableOpenAll = [this] { return !m_services.settings || m_services.settings->EnableOpenAllFavo; };
    menus.openFavorite = [this](FavoritesNode* node) { OpenFavorite(node); };
    menus.openAllInFolder = [this](FavoritesNode* node) { OpenAllInFolder(node); };
    m_menus = new FavoritesMenus(std::move(menus), links, this);
}

FavoritesController::~FavoritesController() = default;

void FavoritesController::attach(ActionRegistry& actions)
{
    m_actions = &actions;
    m_menus->setLinksCommands(actions.action(core::act::actAddLink), actions.action(core::act::actOrganizeLinks));
    PageList* pages = m_services.pages;
    actions.onTriggered(core::act::actAddFavorites, [this, pages] { addPage(pages->activePage(), false); });
    actions.onTriggered(core::act::actAddLink, [this, pages] { addPage(pages->activePage(), true); });
    actions.onTriggered(core::act::actCAddFavorites, [this] {
        addPage(m_services.tabMenuPage ? m_services.tabMenuPage() : nullptr, false);
    });
    actions.onTriggered(core::act::actCAddLinks, [this] {
        addPage(m_services.tabMenuPage ? m_services.tabMenuPage() : nullptr, true);
    });
    actions.onTriggered(core::act::actOrganizeFavorites, [this] { OrganizeFavoritesDialog(); });
    actions.onTriggered(core::act::actOrganizeLinks, [this] {
        ensureLoaded();
        if (FavoritesNode* links = m_menus->linksNode())
            OrganizeFavoritesDialog(links);
    });
    actions.onTriggered(core::act::actImportFavorites, [this] { ImportFavorites(); });
    actions.onTriggered(core::act::actExportFavorites, [this] { ExportFavorites(); });

    const auto canAddActive = [pages] { return pages->pageCount() > 0 && !pageAddress(pages->activePage()).isEmpty(); };
    actions.setEnabledRule(core::act::actAddFavorites, canAddActive);
    actions.setEnabledRule(core::act::actAddLink, canAddActive);
    const auto canAddTab = [this] {
        return !pageAddress(m_services.tabMenuPage ? m_services.tabMenuPage() : nullptr).isEmpty();
    };
    actions.setEnabledRule(core::act::actCAddFavorites, canAddTab);
    actions.setEnabledRule(core::act::actCAddLinks, canAddTab);
}

void FavoritesController::setFavoritesMenu(QMenu* menu)
{
    m_favoritesMenu = menu;
    m_menus->setFavoritesMenu(menu);
    if (!menu)
        return;
    AddMenuSeparator(menu);
    menu->setToolTipsVisible(true);
    // The tree is read when the menu first opens; the fixed items' state follows the page.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        ensureLoaded();
        updateActions();
    });
}

void FavoritesController::updateActions()
{
    if (m_actions)
        m_actions->updateAll();
}

void FavoritesController::start()
{
    QTimer::singleShot(0, this, [this] {
        if (m_stopped)
            return;
        platform::ensureFavoritesFolder(m_place);
        if (m_linksBar && m_linksBar->isVisibleTo(m_linksBar->parentWidget()))
            ensureLoaded();
    });
}

void FavoritesController::stop()
{
    m_stopped = true;
    m_watch->stop();
}

void FavoritesController::ensureLoaded()
{
    if (!m_loaded)
        LoadFavorites();
}

void FavoritesController::LoadFavorites()
{
    m_loaded = true;
    m_menus->prepareLinks(QFileInfo(m_place.linksPath()).isDir());
    m_model->LoadFavorites();
    // Watching every folder takes a moment in a large tree: it starts once the menu or bar that
    // asked for the tree has shown it.
    if (!m_stopped && !m_watch->watching() && !m_watchStarting) {
        m_watchStarting = true;
        QTimer::singleShot(0, this, [this] {
            m_watchStarting = false;
            if (!m_stopped && !m_watch->watching())
                m_watch->start(m_place.root);
        });
    }
}

void FavoritesController::OpenFavorite(FavoritesNode* node, bool newPage)
{
    if (!node || node->Kind != FavoritesNode::Shortcut || !m_services.pages)
        return;
    m_model->ResolveFavoriteUrl(node);
    const QString address = node->Url;
    if (!core::FavoriteAddressOpens(address.toStdString()))
        return;
    PageList& pages = *m_services.pages;
    TfrmPage* page = pages.activePage();
    const bool shift = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    const bool newFavorite = m_services.settings && m_services.settings->NewFavorite;
    if (newPage || core::WhereAddressOpens(page != nullptr, shift, newFavorite) == core::AddressTarget::NewPage)
        page = pages.CreatePage(false, true);
    NavigatePage(page, address);
}

void FavoritesController::OpenAllInFolder(FavoritesNode* node)
{
    if (!node || !m_services.pages)
        return;
    if (node != m_model->root()) {
        if (!node->isFolder())
            return;
        if (m_model->unread(node))
            m_model->FillFavoritesFolder(node);
    }
    // Copies: opening pages may run the event loop, which may read the folder again.
    const std::vector<std::shared_ptr<FavoritesNode>> children = node->children;
    for (const std::shared_ptr<FavoritesNode>& child : children) {
        if (child->isPlaceholder())
            break;
        if (child->Kind != FavoritesNode::Shortcut)
            continue;
        m_model->ResolveFavoriteUrl(child.get());
        if (!core::FavoriteAddressOpens(child->Url.toStdString()))
            continue;
        NavigatePage(m_services.pages->CreatePage(false, true), child->Url);
    }
}

void FavoritesController::addPage(TfrmPage* page, bool toLinks)
{
    const QString address = pageAddress(page);
    if (address.isEmpty())
        return;
    const QString title = fromUtf8(core::CleanFileName(page->windowTitle().toStdString()));
    if (!toLinks) {
        AddFavoriteDialog(title, address, m_place.root);
        return;
    }
    if (!QFileInfo(m_place.linksPath()).isDir()) {
        if (!platform::makeFavoritesFolder(m_place.linksPath()))
            return;
        // The new Links folder gets its node and menu at once.
        if (m_loaded)
            LoadFavorites();
    }
    AddFavoriteDialog(title, address, m_place.linksPath());
}

bool FavoritesController::AddFavoriteDialog(const QString& title, const QString& address, const QString& folder)
{
    if (address.isEmpty())
        return false;
    QString root = folder;
    if (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    const bool links = QFileInfo(root).absoluteFilePath() == QFileInfo(m_place.linksPath()).absoluteFilePath();
    TfrmAddFavorite dialog(root, links ? m_place.linksName : QStringLiteral("Favorites"),
                           title.isEmpty() ? address : title, m_services.dialogParent);
    if (dialog.exec() != QDialog::Accepted || dialog.favoritePath().isEmpty())
        return false;
    if (!platform::WriteInternetShortcut(dialog.favoritePath(), address)) {
        ShowWarning(m_services.dialogParent, core::Msg::sFavoriteSaveFailed);
        return false;
    }
    return true;
}

void FavoritesController::OrganizeFavoritesDialog(FavoritesNode* folder)
{
    ensureLoaded();
    TfrmOrganizeFavorites dialog(*m_model, folder ? folder : m_model->root(), m_services.dialogParent);
    dialog.exec();
}

QString FavoritesController::askForImportFile() const
{
    if (m_services.chooseImportFile)
        return m_services.chooseImportFile();
    QFileDialog dialog(m_services.dialogParent, QStringLiteral("Import Favorites"));
    dialog.setObjectName(QStringLiteral("dlgImportFavorites"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Bookmark Files (*.htm *.html)"), QStringLiteral("All Files (*)")});
    dialog.setDirectory(QDir::homePath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString FavoritesController::askForExportFile() const
{
    if (m_services.chooseExportFile)
        return m_services.chooseExportFile();
    QFileDialog dialog(m_services.dialogParent, QStringLiteral("Export Favorites"));
    dialog.setObjectName(QStringLiteral("dlgExportFavorites"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("Bookmark Files (*.htm *.html)"), QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("htm"));
    dialog.selectFile(QDir::home().filePath(QStringLiteral("bookmark.htm")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

bool FavoritesController::ImportFavorites()
{
    const QString path = askForImportFile();
    if (path.isEmpty())
        return false;
    const platform::ReadResult file = platform::readWholeFile(path, kMaxBookmarkFileBytes);
    if (file.status != platform::ReadStatus::Ok)
        return true;
    const core::BookmarkNode bookmarks = core::ReadBookmarksHtml(platform::outsideFileText(file.data));
    platform::ensureFavoritesFolder(m_place);
    {
        FavoritesWatchPause pause(m_watch);
        QProgressDialog progress(QStringLiteral("Importing favorites..."), QStringLiteral("Cancel"), 0,
                                 int(std::min<std::size_t>(core::CountBookmarkLinks(bookmarks), 1 << 30)),
                                 m_services.dialogParent);
        progress.setObjectName(QStringLiteral("dlgImportProgress"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(1000);
        platform::importBookmarks(bookmarks, m_place, [&progress](int done) {
            if (done % 50 == 0)
                progress.setValue(done);
            return !progress.wasCanceled();
        });
    }
    if (m_loaded)
        LoadFavorites();
    return true;
}

bool FavoritesController::ExportFavorites()
{
    const QString path = askForExportFile();
    if (path.isEmpty())
        return false;
    const std::string html = core::WriteBookmarksHtml(platform::readFavoritesTree(m_place));
    return platform::writeFileAtomically(path, QByteArray(html.data(), qsizetype(html.size())));
}

FavoritesPanel* FavoritesController::createPanel(QWidget* parent)
{
    FavoritesPanel::Services panel;
    panel.model = m_model;
    panel.actions = m_actions;
    panel.openFavorite = [this](FavoritesNode* node, bool newPage) { OpenFavorite(node, newPage); };
    panel.openAllInFolder = [this](FavoritesNode* node) { OpenAllInFolder(node); };
    ensureLoaded();
    return new FavoritesPanel(std::move(panel), parent);
}

}  // namespace pelto::ui

#include "ui/favorites/favorites_model.h"

#include "core/collections/favorites_order.h"
#include "platform/settings_file.h"
#include "ui/favorites/favorites_watch.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QStyle>

#include <algorithm>

namespace pelto::ui {

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}


}  // namespace

int FavoritesNode::row() const
{
    if (!parent)
        return -1;
    const auto& siblings = parent->children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& child) { return child.get() == this; });
    return it == siblings.end() ? -1 : int(it - siblings.begin());
}

int FavoritesNode::depth() const
{
    int levels = 0;
    for (const FavoritesNode* node = parent; node; node = node->parent)
        ++levels;
    return levels;
}

FavoritesModel::FavoritesModel(Services services, QObject* parent)
    : QAbstractItemModel(parent)
    , m_services(std::move(services))
    , m_root(std::make_shared<FavoritesNode>())
{
    m_root->Kind = FavoritesNode::Folder;
}

FavoritesModel::~FavoritesModel() = default;

FavoritesNode* FavoritesModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<FavoritesNode*>(index.internalPointer()) : nullptr;
}

QModelIndex FavoritesModel::indexOf(const FavoritesNode* node) const
{
    if (!node || node == m_root.get())
        return {};
    const int row = node->row();
    return row < 0 ? QModelIndex() : createIndex(row, 0, const_cast<FavoritesNode*>(node));
}

QString FavoritesModel::fullPath(const FavoritesNode* node) const
{
    QStringList names;
    for (const FavoritesNode* each = node; each && each != m_root.get(); each = each->parent)
        names.prepend(each->fileName);
    QString path = m_services.place.root;
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    for (const QString& name : names)
        path += QLatin1Char('/') + name;
    return path;
}

std::string FavoritesModel::sectionName(const FavoritesNode* node) const
{
    std::vector<std::string> names;
    for (const FavoritesNode* each = node; each && each != m_root.get(); each = each->parent)
        names.insert(names.begin(), utf8(each->Name));
    return core::FavoritesOrderSection(names);
}

FavoritesNode* FavoritesModel::childNamed(const FavoritesNode* folder, const QString& name) const
{
    if (!folder)
        return nullptr;
    for (const auto& child : folder->children) {
        if (!child->isPlaceholder() && child->Name == name)
            return child.get();
    }
    return nullptr;
}

std::shared_ptr<FavoritesNode> FavoritesModel::makeNode(FavoritesNode* parent, const platform::FavoritesEntry& entry) const
{
    auto node = std::make_shared<FavoritesNode>();
    node->Kind = entry.folder ? FavoritesNode::Folder : FavoritesNode::Shortcut;
    node->fileName = entry.fileName;
    node->Name = fromUtf8(core::FavoriteDisplayName(utf8(entry.fileName), entry.folder));
    node->parent = parent;
    if (entry.folder)
        addPlaceholder(node.get());
    return node;
}

void FavoritesModel::addPlaceholder(FavoritesNode* folder) const
{
    auto placeholder = std::make_shared<FavoritesNode>();
    placeholder->Kind = FavoritesNode::Placeholder;
    placeholder->Name = QString::fromLatin1("[Empty]");
    placeholder->parent = folder;
    folder->children.push_back(std::move(placeholder));
}

void FavoritesModel::setChildren(FavoritesNode* node, std::vector<std::shared_ptr<FavoritesNode>> children)
{
    const QModelIndex parentIndex = indexOf(node);
    if (!node->children.empty()) {
        beginRemoveRows(parentIndex, 0, int(node->children.size()) - 1);
        node->children.clear();
        endRemoveRows();
    }
    if (!children.empty()) {
        beginInsertRows(parentIndex, 0, int(children.size()) - 1);
        node->children = std::move(children);
        endInsertRows();
    }
}

void FavoritesModel::clearChildren(FavoritesNode* node, bool keepExpandButton)
{
    setChildren(node, {});
    if (keepExpandButton && node->isFolder()) {
        beginInsertRows(indexOf(node), 0, 0);
        addPlaceholder(node);
        endInsertRows();
    }
}

std::shared_ptr<FavoritesNode> FavoritesModel::take(FavoritesNode* node)
{
    FavoritesNode* parent = node->parent;
    const int row = node->row();
    if (!parent || row < 0)
        return {};
    beginRemoveRows(indexOf(parent), row, row);
    std::shared_ptr<FavoritesNode> taken = parent->children[std::size_t(row)];
    parent->children.erase(parent->children.begin() + row);
    endRemoveRows();
    taken->parent = nullptr;
    return taken;
}

void FavoritesModel::insert(FavoritesNode* folder, int row, std::shared_ptr<FavoritesNode> node)
{
    row = std::clamp(row, 0, int(folder->children.size()));
    beginInsertRows(indexOf(folder), row, row);
    node->parent = folder;
    folder->children.insert(folder->children.begin() + row, std::move(node));
    endInsertRows();
}

bool FavoritesModel::unread(const FavoritesNode* folder) const
{
    if (folder->children.empty())
        return !folder->Loaded;
    return std::any_of(folder->children.begin(), folder->children.end(),
                       [](const auto& child) { return child->isPlaceholder(); });
}

void FavoritesModel::flushSettings()
{
    if (m_services.settings)
        m_services.settings->FlushSettings();
}

bool FavoritesModel::sortAlphabetically() const
{
    return m_services.sortAlphabetically && m_services.sortAlphabetically();
}

void FavoritesModel::LoadFavorites()
{
    beginResetModel();
    m_root->children.clear();
    m_root->Loaded = false;
    endResetModel();
    if (!FillFavoritesFolder(m_root.get()))
        emit folderChanged(m_root.get());
}

bool FavoritesModel::FillFavoritesFolder(FavoritesNode* node)
{
    if (!node || (node != m_root.get() && !node->isFolder()))
        return false;
    FavoritesWatchPause pause(m_services.watch);
    const std::optional<std::vector<platform::FavoritesEntry>> entries = platform::listFavoritesFolder(fullPath(node));
    if (!entries)
        return false;
    std::vector<std::shared_ptr<FavoritesNode>> read;
    read.reserve(entries->size());
    for (const platform::FavoritesEntry& entry : *entries)
        read.push_back(makeNode(node, entry));

    // The stored positions, then the order shown.
    const core::IniDocument* settings = m_services.settings ? m_services.settings->store().document() : nullptr;
    const std::optional<std::string> order = settings ? core::ReadFavoritesOrder(*settings, sectionName(node)) : std::nullopt;
    std::vector<core::FavoriteSortKey> keys;
    keys.reserve(read.size());
    for (const auto& child : read) {
        if (order)
            child->OrderIndex = core::FavoriteOrderPosition(*order, utf8(child->fileName)).value_or(-1);
        keys.push_back({child->isFolder(), utf8(child->Name), child->OrderIndex});
    }
    std::vector<std::shared_ptr<FavoritesNode>> sorted;
    sorted.reserve(read.size());
    for (const std::size_t index : core::SortFavorites(keys, sortAlphabetically()))
        sorted.push_back(std::move(read[index]));

    setChildren(node, std::move(sorted));
    node->Loaded = true;
    emit folderChanged(node);
    return true;
}

void FavoritesModel::ResolveFavoriteUrl(FavoritesNode* node)
{
    if (!node || node->Kind != FavoritesNode::Shortcut || node->Loaded)
        return;
    node->Url = platform::readShortcutAddress(fullPath(node));
    node->Loaded = true;
}

void FavoritesModel::ReadFolderOrder(FavoritesNode* node)
{
    if (!node || (node != m_root.get() && !node->isFolder()) || !m_services.settings)
        return;
    const core::IniDocument* settings = m_services.settings->store().document();
    if (!settings)
        return;
    const std::optional<std::string> order = core::ReadFavoritesOrder(*settings, sectionName(node));
    if (!order)
        return;
    for (const auto& child : node->children) {
        if (const std::optional<std::int64_t> position = core::FavoriteOrderPosition(*order, utf8(child->fileName)))
            child->OrderIndex = *position;
    }
}

void FavoritesModel::SaveFolderOrder(FavoritesNode* node)
{
    if (!node || (node != m_root.get() && !node->isFolder()))
        return;
    // A folder whose items are not read has nothing to store.
    core::IniDocument* settings = m_services.settings ? m_services.settings->store().document() : nullptr;
    if (settings && !unread(node)) {
        std::vector<std::string> fileNames;
        fileNames.reserve(node->children.size());
        for (const auto& child : node->children) {
            child->OrderIndex = qint64(fileNames.size());
            fileNames.push_back(utf8(child->fileName));
        }
        core::SaveFavoritesOrder(*settings, sectionName(node), fileNames);
        flushSettings();
    }
    emit folderChanged(node);
}

void FavoritesModel::EraseFolderOrder(FavoritesNode* node)
{
    if (!node || (node != m_root.get() && !node->isFolder()) || !m_services.settings)
        return;
    if (core::IniDocument* settings = m_services.settings->store().document())
        core::EraseFavoritesOrder(*settings, sectionName(node));
    flushSettings();
}

QModelIndex FavoritesModel::index(int row, int column, const QModelIndex& parent) const
{
    const FavoritesNode* folder = parent.isValid() ? nodeOf(parent) : m_root.get();
    if (!folder || column != 0 || row < 0 || row >= int(folder->children.size()))
        return {};
    return createIndex(row, 0, folder->children[std::size_t(row)].get());
}

QModelIndex FavoritesModel::parent(const QModelIndex& child) const
{
    const FavoritesNode* node = nodeOf(child);
    return node ? indexOf(node->parent) : QModelIndex();
}

int FavoritesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const FavoritesNode* folder = parent.isValid() ? nodeOf(parent) : m_root.get();
    return folder ? int(folder->children.size()) : 0;
}

int FavoritesModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool FavoritesModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant FavoritesModel::data(const QModelIndex& index, int role) const
{
    FavoritesNode* node = nodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (node->Name.isEmpty()) {
            const_cast<FavoritesModel*>(this)->ResolveFavoriteUrl(node);
            return node->Url;
        }
        return node->Name;
    case Qt::EditRole:
        return node->Name;
    case Qt::DecorationRole:
        if (node->isPlaceholder())
            return {};
        // The style draws its standard pictures anew for each request: the two pictures every
        // item shows are asked for once.
        if (m_folderIcon.isNull()) {
            m_folderIcon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
            m_shortcutIcon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        }
        return node->isFolder() ? m_folderIcon : m_shortcutIcon;
    case Qt::ToolTipRole:
        if (node->isPlaceholder())
            return {};
        if (node->isFolder())
            return node->Name;
        const_cast<FavoritesModel*>(this)->ResolveFavoriteUrl(node);
        return node->Url;
    default:
        return {};
    }
}

bool FavoritesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    return RenameFavorite(nodeOf(index), value.toString());
}

Qt::ItemFlags FavoritesModel::flags(const QModelIndex& index) const
{
    const FavoritesNode* node = nodeOf(index);
    if (!node)
        return Qt::ItemIsDropEnabled;
    if (node->isPlaceholder())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList FavoritesModel::mimeTypes() const
{
    return {dragMimeType()};
}

Qt::DropActions FavoritesModel::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

QString FavoritesModel::dragMimeType()
{
    return QStringLiteral("application/x-pelto-favorite");
}

}  // namespace pelto::ui

#include "ui/favorites/organize_favorites_dialog.h"

#include "ui/favorites/add_favorite_dialog.h"
#include "ui/favorites/favorites_model.h"
#include "ui/favorites/favorites_tree.h"
#include "ui/language/interface_language.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelto::ui {

namespace {

const char* const kOrganizeInfo =
    "To create a new folder, click Create Folder. To rename or delete an item, select it and click Rename or "
    "Delete. Drag items to put them in another order or into another folder.";

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TfrmOrganizeFavorites::TfrmOrganizeFavorites(FavoritesModel& model, FavoritesNode* folder, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("frmOrganizeFavorites"));
    setWindowTitle(QStringLiteral("Organize Favorites"));

    auto* lblInfo = new QLabel(QString::fromLatin1(kOrganizeInfo), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    m_tree = new FavoritesTree(model, this);
    if (folder && folder != model.root())
        m_tree->setRootIndex(model.indexOf(folder));

    auto* btnCreateFolder = makeButton(QStringLiteral("btnCreateFolder"), QStringLiteral("&Create Folder"), this);
    auto* btnRename = makeButton(QStringLiteral("btnRename"), QStringLiteral("&Rename"), this);
    auto* btnMove = makeButton(QStringLiteral("btnMove"), QStringLiteral("&Move to Folder..."), this);
    auto* btnDelete = makeButton(QStringLiteral("btnDelete"), QStringLiteral("&Delete"), this);
    auto* btnClose = makeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), this);
    btnClose->setDefault(true);
    connect(btnCreateFolder, &QPushButton::clicked, this, &TfrmOrganizeFavorites::createFolder);
    connect(btnRename, &QPushButton::clicked, m_tree, &FavoritesTree::renameFocused);
    connect(btnMove, &QPushButton::clicked, this, &TfrmOrganizeFavorites::moveToFolder);
    connect(btnDelete, &QPushButton::clicked, m_tree, &FavoritesTree::deleteFocused);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnCreateFolder);
    buttons->addWidget(btnRename);
    buttons->addWidget(btnMove);
    buttons->addWidget(btnDelete);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* left = new QVBoxLayout;
    left->addWidget(lblInfo);
    left->addStretch(1);
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addWidget(m_tree, 2);
    columns->addLayout(buttons);
    resize(560, 380);
    ApplyLanguage(this);
}

FavoritesNode* TfrmOrganizeFavorites::shownFolder() const
{
    FavoritesNode* folder = m_model.nodeOf(m_tree->rootIndex());
    return folder ? folder : m_model.root();
}

void TfrmOrganizeFavorites::createFolder()
{
    FavoritesNode* focused = m_tree->focusedNode();
    if (FavoritesNode* made = m_model.NewFavoritesFolder(focused, shownFolder())) {
        const QModelIndex index = m_model.indexOf(made);
        m_tree->setCurrentIndex(index);
        m_tree->edit(index);
    }
}

void TfrmOrganizeFavorites::moveToFolder()
{
    FavoritesNode* node = m_tree->focusedNode();
    if (!node || node->isPlaceholder())
        return;
    QDialog ask(this);
    ask.setObjectName(QStringLiteral("frmMoveToFolder"));
    ask.setWindowTitle(QStringLiteral("Browse for Folder"));
    auto* label = new QLabel(QStringLiteral("Choose the folder to move the item to:"), &ask);
    auto* folders = new FavoritesFolderChooser(m_model.place().root, QStringLiteral("Favorites"), &ask);
    folders->selectFolder(m_model.fullPath(node->parent));
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ask);
    connect(box, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    auto* column = new QVBoxLayout(&ask);
    column->addWidget(label);
    column->addWidget(folders, 1);
    column->addWidget(box);
    ask.resize(320, 360);
    // The tree may be read again while the question is open: the item is found again after it.
    const QPersistentModelIndex item = m_model.indexOf(node);
    if (ask.exec() != QDialog::Accepted || !item.isValid())
        return;
    FavoritesNode* destination = m_model.folderNodeAt(folders->selectedFolder());
    if (destination && item.isValid())
        m_model.MoveFavoriteInto(m_model.nodeOf(item), destination);
}

}  // namespace pelto::ui

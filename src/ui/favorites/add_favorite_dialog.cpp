#include "ui/favorites/add_favorite_dialog.h"

#include "core/collections/bookmarks_html.h"
#include "core/collections/favorites_items.h"
#include "platform/favorites_folder.h"
#include "ui/base/questions.h"
#include "ui/language/interface_language.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace pelto::ui {

namespace {

constexpr int kPathRole = Qt::UserRole;
const char* const kWillAdd = "Pelto Browser will add this page to your Favorites list.";

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QString cleanName(const QString& typed)
{
    const std::string name = core::FavoriteItemName(typed.toStdString());
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

}  // namespace

FavoritesFolderChooser::FavoritesFolderChooser(const QString& rootFolder, const QString& rootCaption, QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("tvFolders"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    auto* top = new QTreeWidgetItem(this, {rootCaption});
    QString path = rootFolder;
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    top->setData(0, kPathRole, path);
    top->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
    addChildren(top, path, 1);
    top->setExpanded(true);
    setCurrentItem(top);
}

void FavoritesFolderChooser::addChildren(QTreeWidgetItem* item, const QString& path, int depth)
{
    if (depth > int(core::kMaxBookmarkDepth))
        return;
    QDir folder(path);
    QFileInfoList folders = folder.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    std::sort(folders.begin(), folders.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return QString::compare(a.fileName(), b.fileName(), Qt::CaseInsensitive) < 0;
    });
    for (const QFileInfo& each : folders) {
        auto* child = new QTreeWidgetItem(item, {each.fileName()});
        child->setData(0, kPathRole, each.filePath());
        child->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
        addChildren(child, each.filePath(), depth + 1);
    }
}

QString FavoritesFolderChooser::selectedFolder() const
{
    const QTreeWidgetItem* item = currentItem() ? currentItem() : topLevelItem(0);
    return item ? item->data(0, kPathRole).toString() : QString();
}

void FavoritesFolderChooser::selectFolder(const QString& path)
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if (QFileInfo((*it)->data(0, kPathRole).toString()).absoluteFilePath() == wanted) {
            setCurrentItem(*it);
            scrollToItem(*it);
            return;
        }
    }
}

void FavoritesFolderChooser::addChosenSubfolder(const QString& name)
{
    QTreeWidgetItem* parent = currentItem() ? currentItem() : topLevelItem(0);
    if (!parent)
        return;
    const QString path = parent->data(0, kPathRole).toString() + QLatin1Char('/') + name;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->data(0, kPathRole).toString() == path) {
            setCurrentItem(parent->child(i));
            return;
        }
    }
    auto* child = new QTreeWidgetItem(parent, {name});
    child->setData(0, kPathRole, path);
    child->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
    parent->setExpanded(true);
    setCurrentItem(child);
}

TfrmAddFavorite::TfrmAddFavorite(const QString& rootFolder, const QString& rootCaption, const QString& proposedName,
                                 QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddFavorite"));
    setWindowTitle(QStringLiteral("Add Favorite"));

    auto* lblInfo = new QLabel(QString::fromLatin1(kWillAdd), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    auto* lblName = new QLabel(QStringLiteral("&Name:"), this);
    m_edtName = new QLineEdit(proposedName, this);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    lblName->setBuddy(m_edtName);
    auto* lblFolder = new QLabel(QStringLiteral("Create &in:"), this);
    m_tvFolders = new FavoritesFolderChooser(rootFolder, rootCaption, this);
    lblFolder->setBuddy(m_tvFolders);

    m_btnOK = makeButton(QStringLiteral("btnOK"), QStringLiteral("OK"), this);
    m_btnOK->setDefault(true);
    auto* btnCancel = makeButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), this);
    auto* btnNewFolder = makeButton(QStringLiteral("btnNewFolder"), QStringLiteral("New &Folder..."), this);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNewFolder, &QPushButton::clicked, this, &TfrmAddFavorite::newFolder);
    connect(m_edtName, &QLineEdit::textChanged, this, &TfrmAddFavorite::updateOk);

    auto* grid = new QGridLayout;
    grid->addWidget(lblName, 0, 0);
    grid->addWidget(m_edtName, 0, 1);
    grid->addWidget(lblFolder, 1, 0, Qt::AlignTop);
    grid->addWidget(m_tvFolders, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNewFolder);
    buttons->addStretch(1);
    buttons->addWidget(m_btnOK);
    buttons->addWidget(btnCancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblInfo);
    column->addLayout(grid, 1);
    column->addLayout(buttons);
    resize(420, 360);
    m_edtName->selectAll();
    m_edtName->setFocus();
    updateOk();
    ApplyLanguage(this);
}

void TfrmAddFavorite::updateOk()
{
    m_btnOK->setEnabled(!cleanName(m_edtName->text()).isEmpty());
}

void TfrmAddFavorite::newFolder()
{
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("dlgNewFolder"));
    ask.setWindowTitle(QStringLiteral("New Folder"));
    ask.setLabelText(QStringLiteral("Folder name:"));
    ask.setTextValue(QStringLiteral("New Folder"));
    if (ask.exec() != QDialog::Accepted)
        return;
    const QString name = cleanName(ask.textValue());
    if (name.isEmpty())
        return;
    if (platform::makeFavoritesFolder(m_tvFolders->selectedFolder() + QLatin1Char('/') + name))
        m_tvFolders->addChosenSubfolder(name);
}

void TfrmAddFavorite::accept()
{
    const QString name = cleanName(m_edtName->text());
    if (name.isEmpty())
        return;
    const QString path = m_tvFolders->selectedFolder() + QLatin1Char('/') + name + QStringLiteral(".url");
    if (QFileInfo::exists(path) && !AskYesNo(this, ShownMessage(core::Msg::scfmFavoriteExists, {name})))
        return;
    m_favoritePath = path;
    QDialog::accept();
}

}  // namespace pelto::ui

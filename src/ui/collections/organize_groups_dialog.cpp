#include "ui/collections/organize_groups_dialog.h"

#include "core/collections/groups_file.h"
#include "ui/base/questions.h"
#include "ui/collections/groups_store.h"
#include "ui/language/interface_language.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace pelto::ui {

namespace {

// The stored name of a group item, which its caption shows until an edit changes the caption.
constexpr int kNameRole = Qt::UserRole;

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QListWidget* makeList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    return list;
}

}  // namespace

TfrmOrganizeGroups::TfrmOrganizeGroups(const GroupsStore& store, std::function<bool()> importFiles, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_importFiles(std::move(importFiles))
{
    setObjectName(QStringLiteral("frmOrganizeGroups"));
    setWindowTitle(QStringLiteral("Organize Groups"));

    auto* lblGroups = new QLabel(QStringLiteral("Groups:"), this);
    lblGroups->setObjectName(QStringLiteral("lblGroups"));
    auto* btnImport = makeButton(QStringLiteral("btnImport"), QStringLiteral("Import..."), this);
    m_lvGroups = makeList(QStringLiteral("lvGroups"), this);
    m_lvGroups->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_btnRename = makeButton(QStringLiteral("btnRename"), QStringLiteral("Rename"), this);
    m_btnDeleteGroup = makeButton(QStringLiteral("btnDeleteGroup"), QStringLiteral("Delete"), this);
    auto* lblNewLink = new QLabel(QStringLiteral("New Link:"), this);
    lblNewLink->setObjectName(QStringLiteral("lblNewLink"));
    m_edtNewLink = new QLineEdit(this);
    m_edtNewLink->setObjectName(QStringLiteral("edtNewLink"));
    lblNewLink->setBuddy(m_edtNewLink);
    m_btnAdd = makeButton(QStringLiteral("btnAdd"), QStringLiteral("Add"), this);
    m_btnDelete = makeButton(QStringLiteral("btnDelete"), QStringLiteral("Delete"), this);
    m_lvLinks = makeList(QStringLiteral("lvLinks"), this);
    m_lvLinks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* btnClose = makeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), this);

    auto* groupsHeader = new QHBoxLayout;
    groupsHeader->addWidget(lblGroups, 1);
    groupsHeader->addWidget(btnImport);
    auto* groupButtons = new QHBoxLayout;
    groupButtons->addWidget(m_btnRename);
    groupButtons->addWidget(m_btnDeleteGroup);
    auto* left = new QVBoxLayout;
    left->addLayout(groupsHeader);
    left->addWidget(m_lvGroups, 1);
    left->addLayout(groupButtons);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(m_edtNewLink, 1);
    linkRow->addWidget(m_btnAdd);
    linkRow->addWidget(m_btnDelete);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(btnClose);
    auto* right = new QVBoxLayout;
    right->addWidget(lblNewLink);
    right->addLayout(linkRow);
    right->addWidget(m_lvLinks, 1);
    right->addLayout(closeRow);
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    setFixedSize(551, 332);

    for (QWidget* control : {static_cast<QWidget*>(m_btnAdd), static_cast<QWidget*>(m_btnDelete),
                             static_cast<QWidget*>(m_btnDeleteGroup), static_cast<QWidget*>(m_btnRename),
                             static_cast<QWidget*>(m_edtNewLink)})
        control->setEnabled(false);

    fillGroups();
    m_edtNewLink->clear();
    m_lvGroups->installEventFilter(this);

    connect(m_lvGroups, &QListWidget::itemSelectionChanged, this, &TfrmOrganizeGroups::groupSelected);
    connect(m_lvGroups, &QListWidget::itemChanged, this, &TfrmOrganizeGroups::groupEdited);
    connect(m_lvLinks, &QListWidget::itemSelectionChanged, this, &TfrmOrganizeGroups::updateControls);
    connect(m_edtNewLink, &QLineEdit::textChanged, this, [this] {
        if (m_ready)
            updateControls();
    });
    connect(m_btnAdd, &QPushButton::clicked, this, &TfrmOrganizeGroups::btnAddClick);
    connect(m_btnDelete, &QPushButton::clicked, this, &TfrmOrganizeGroups::btnDeleteClick);
    connect(m_btnRename, &QPushButton::clicked, this, &TfrmOrganizeGroups::btnRenameClick);
    connect(m_btnDeleteGroup, &QPushButton::clicked, this, &TfrmOrganizeGroups::btnDeleteGroupClick);
    connect(btnImport, &QPushButton::clicked, this, &TfrmOrganizeGroups::btnImportClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    m_lvGroups->setFocus();
    m_ready = true;
    ApplyLanguage(this);
}

void TfrmOrganizeGroups::done(int result)
{
    m_ready = false;
    QDialog::done(result);
}

bool TfrmOrganizeGroups::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lvGroups && event->type() == QEvent::FocusIn && m_lvGroups->count() > 0
        && m_lvGroups->selectedItems().isEmpty())
        m_lvGroups->setCurrentRow(0);
    return QDialog::eventFilter(watched, event);
}

void TfrmOrganizeGroups::fillGroups()
{
    m_filling = true;
    m_lvGroups->clear();
    const std::optional<core::IniDocument> groups = m_store.read();
    const QIcon picture = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    for (const std::string& name : groups ? core::GroupNames(*groups) : std::vector<std::string> {}) {
        auto* item = new QListWidgetItem(picture, fromFileText(name), m_lvGroups);
        item->setData(kNameRole, fromFileText(name));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    m_filling = false;
}

QString TfrmOrganizeGroups::selectedGroup() const
{
    const QList<QListWidgetItem*> selected = m_lvGroups->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(kNameRole).toString();
}

void TfrmOrganizeGroups::groupSelected()
{
    if (m_filling)
        return;
    if (!m_store.exists()) {
        updateControls();
        return;
    }
    m_lvLinks->clear();
    const QString group = selectedGroup();
    const std::optional<core::IniDocument> groups = m_store.read();
    if (!group.isEmpty() && groups) {
        const QIcon picture = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        for (const std::string& name : core::GroupLinkNames(*groups, toFileText(group)))
            new QListWidgetItem(picture, fromFileText(name), m_lvLinks);
    }
    updateControls();
}

void TfrmOrganizeGroups::updateControls()
{
    const core::OrganizeControls states = core::OrganizeControlStates(
        !selectedGroup().isEmpty(), !m_lvLinks->selectedItems().isEmpty(), size_t(m_lvLinks->count()),
        toFileText(m_edtNewLink->text()));
    m_btnRename->setEnabled(states.rename);
    m_btnDeleteGroup->setEnabled(states.deleteGroup);
    m_edtNewLink->setEnabled(states.newLink);
    m_btnAdd->setEnabled(states.add);
    m_btnDelete->setEnabled(states.deleteLink);
}

void TfrmOrganizeGroups::btnAddClick()
{
    const QString group = selectedGroup();
    std::optional<core::IniDocument> groups = m_store.read();
    if (group.isEmpty() || !m_store.exists() || !groups)
        return;
    const std::string text = toFileText(m_edtNewLink->text());
    const std::optional<size_t> row = core::AddLinkToGroup(*groups, toFileText(group), text);
    if (!row || !m_store.write(*groups))
        return;
    new QListWidgetItem(QApplication::style()->standardIcon(QStyle::SP_FileIcon), fromFileText(text), m_lvLinks);
    m_lvLinks->setCurrentRow(int(*row));
    m_lvLinks->setFocus();
    m_lvLinks->scrollToBottom();
    updateControls();
}

void TfrmOrganizeGroups::btnDeleteClick()
{
    const QString group = selectedGroup();
    const int row = m_lvLinks->currentRow();
    std::optional<core::IniDocument> groups = m_store.read();
    if (group.isEmpty() || row < 0 || !m_store.exists() || !groups)
        return;
    const core::LinkDeletion deletion = core::DeleteLinkFromGroup(*groups, toFileText(group), size_t(row));
    if (!deletion.deleted || !m_store.write(*groups))
        return;
    delete m_lvLinks->takeItem(row);
    m_lvLinks->setCurrentRow(int(deletion.selectRow));
    m_lvLinks->setFocus();
    updateControls();
}

void TfrmOrganizeGroups::btnRenameClick()
{
    if (QListWidgetItem* item = m_lvGroups->currentItem(); item && item->isSelected())
        m_lvGroups->editItem(item);
}

void TfrmOrganizeGroups::groupEdited(QListWidgetItem* item)
{
    if (m_filling || !item)
        return;
    const QString oldName = item->data(kNameRole).toString();
    const QString typed = item->text();
    if (typed == oldName)
        return;
    QString shown = oldName;
    std::optional<core::IniDocument> groups = m_store.read();
    if (m_store.exists() && groups) {
        const core::GroupRenameResult result = core::RenameGroup(*groups, toFileText(oldName), toFileText(typed));
        if (result.outcome == core::GroupRename::Renamed && m_store.write(*groups))
            shown = fromFileText(result.name);
    }
    m_filling = true;
    item->setText(shown);
    item->setData(kNameRole, shown);
    m_filling = false;
}

void TfrmOrganizeGroups::btnDeleteGroupClick()
{
    if (!AskYesNo(this, core::Msg::scfmDeleteGroup))
        return;
    const QString group = selectedGroup();
    std::optional<core::IniDocument> groups = m_store.read();
    if (group.isEmpty() || !m_store.exists() || !groups)
        return;
    if (!core::DeleteGroup(*groups, toFileText(group)) || !m_store.write(*groups))
        return;
    m_filling = true;
    delete m_lvGroups->takeItem(m_lvGroups->row(m_lvGroups->selectedItems().first()));
    m_lvGroups->clearSelection();
    m_filling = false;
    m_lvLinks->clear();
    updateControls();
}

void TfrmOrganizeGroups::btnImportClick()
{
    m_lvLinks->clear();
    if (m_importFiles && m_importFiles())
        fillGroups();
    updateControls();
}

}  // namespace pelto::ui

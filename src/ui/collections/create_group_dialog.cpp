#include "ui/collections/create_group_dialog.h"

#include "core/collections/groups_file.h"
#include "ui/base/questions.h"
#include "ui/collections/groups_store.h"
#include "ui/language/interface_language.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace pelto::ui {

namespace {

// Clicks this close to the list's left edge belong to the check box.
constexpr int kCheckBoxMargin = 16;

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TfrmCreateGroup::TfrmCreateGroup(const GroupsStore& store, const QList<Page>& pages, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("frmCreateGroup"));
    setWindowTitle(QStringLiteral("Create Group"));

    auto* lblGroup = new QLabel(QStringLiteral("Group Name:"), this);
    lblGroup->setObjectName(QStringLiteral("lblGroup"));
    m_edtGName = new QLineEdit(this);
    m_edtGName->setObjectName(QStringLiteral("edtGName"));
    lblGroup->setBuddy(m_edtGName);
    auto* lblLinks = new QLabel(QStringLiteral("Please check links you want to add below:"), this);
    lblLinks->setObjectName(QStringLiteral("lblLinks"));
    m_lvPages = new QListWidget(this);
    m_lvPages->setObjectName(QStringLiteral("lvPages"));
    m_lvPages->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvPages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvPages->viewport()->installEventFilter(this);

    auto* btnOK = makeButton(QStringLiteral("btnOK"), QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    auto* btnCancel = makeButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), this);
    auto* btnSelectAll = makeButton(QStringLiteral("btnSelectAll"), QStringLiteral("Select All"), this);
    auto* btnInvert = makeButton(QStringLiteral("btnInvert"), QStringLiteral("Invert Selection"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(lblGroup);
    left->addWidget(m_edtGName);
    left->addWidget(lblLinks);
    left->addWidget(m_lvPages, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(btnOK);
    right->addWidget(btnCancel);
    right->addStretch(1);
    right->addWidget(btnSelectAll);
    right->addWidget(btnInvert);
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(right);
    setFixedSize(399, 359);

    connect(btnOK, &QPushButton::clicked, this, &TfrmCreateGroup::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSelectAll, &QPushButton::clicked, this, &TfrmCreateGroup::selectAll);
    connect(btnInvert, &QPushButton::clicked, this, &TfrmCreateGroup::invertSelection);
    connect(m_lvPages, &QListWidget::itemClicked, this, &TfrmCreateGroup::listClicked);

    const std::optional<core::IniDocument> groups = m_store.read();
    m_edtGName->setText(fromFileText(core::ProposeGroupName(groups.value_or(core::IniDocument {}), core::MessageText(core::Msg::sGroup))));
    const QIcon picture = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    for (const Page& page : m_pages) {
        auto* item = new QListWidgetItem(picture, page.caption, m_lvPages);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    m_edtGName->setFocus();
    m_edtGName->selectAll();
    ApplyLanguage(this);
}

bool TfrmCreateGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lvPages->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        m_pressX = press->position().toPoint().x();
        const QListWidgetItem* item = m_lvPages->itemAt(press->position().toPoint());
        m_pressState = item ? item->checkState() : Qt::Unchecked;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmCreateGroup::listClicked(QListWidgetItem* item)
{
    // A click on the check box has toggled it already.
    if (!item || item->checkState() != m_pressState || m_pressX <= kCheckBoxMargin)
        return;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TfrmCreateGroup::selectAll()
{
    for (int i = 0; i < m_lvPages->count(); ++i)
        m_lvPages->item(i)->setCheckState(Qt::Checked);
}

void TfrmCreateGroup::invertSelection()
{
    for (int i = 0; i < m_lvPages->count(); ++i) {
        QListWidgetItem* item = m_lvPages->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TfrmCreateGroup::btnOKClick()
{
    std::vector<core::GroupEntry> checked;
    for (int i = 0; i < m_lvPages->count(); ++i) {
        if (m_lvPages->item(i)->checkState() == Qt::Checked)
            checked.push_back({toFileText(m_lvPages->item(i)->text()), toFileText(m_pages[i].address)});
    }
    std::optional<core::IniDocument> groups = m_store.read();
    if (!groups)
        return;
    const std::string name = toFileText(m_edtGName->text());
    switch (core::CheckCreateGroup(*groups, name, checked.size())) {
    case core::CreateGroupCheck::NoLinkChecked:
        ShowWarning(this, core::Msg::sLinkForGroup);
        return;
    case core::CreateGroupCheck::EmptyName:
        m_edtGName->setFocus();
        return;
    case core::CreateGroupCheck::NameExists:
        if (!AskYesNo(this, core::Msg::scfmGroupNameExists)) {
            m_edtGName->setFocus();
            return;
        }
        break;
    case core::CreateGroupCheck::Ready:
        break;
    }
    if (!core::CreateGroup(*groups, name, checked) || !m_store.write(*groups))
        return;
    accept();
}

}  // namespace pelto::ui

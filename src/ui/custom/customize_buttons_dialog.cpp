#include "ui/custom/customize_buttons_dialog.h"

#include "core/app/bar_layout.h"
#include "core/app/settings_keys.h"
#include "core/custom/button_set.h"
#include "ui/language/interface_language.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pelto::ui {

namespace {

constexpr int kTagRole = Qt::UserRole;

QListWidget* checkList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setIconSize(QSize(16, 16));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QComboBox* choiceBox(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

QPushButton* pushButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

int storedIndex(core::SettingsStore& store, std::string_view key, int fallback, int count)
{
    const int value = store.ReadIntSetting(key, fallback);
    return value >= 0 && value < count ? value : fallback;
}

}  // namespace

TfrmCustomizeButtons::TfrmCustomizeButtons(Services services, QWidget* parent)
    : QDialog(parent)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmCustomizeButtons"));
    setWindowTitle(QStringLiteral("Customize Buttons"));
    setFixedSize(395, 431);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Please check the buttons to display below:"), this));
    m_pages = new QTabWidget(this);
    column->addWidget(m_pages, 1);

    auto* standard = new QWidget(m_pages);
    auto* standardGrid = new QGridLayout(standard);
    m_lvButtons = checkList(QStringLiteral("lvButtons"), standard);
    standardGrid->addWidget(m_lvButtons, 0, 0, 4, 1);
    m_btnUp = pushButton(QStringLiteral("btnUp"), QStringLiteral("Move Up"), standard);
    m_btnDown = pushButton(QStringLiteral("btnDown"), QStringLiteral("Move Down"), standard);
    auto* reset = pushButton(QStringLiteral("btnReset"), QStringLiteral("Reset"), standard);
    standardGrid->addWidget(m_btnUp, 0, 1);
    standardGrid->addWidget(m_btnDown, 1, 1);
    standardGrid->addWidget(reset, 2, 1, Qt::AlignTop);
    m_cbIconOptions = choiceBox(QStringLiteral("cbIconOptions"), {QStringLiteral("Large icons"), QStringLiteral("Small icons")}, standard);
    m_cbTxtOptions = choiceBox(QStringLiteral("cbTxtOptions"),
                               {QStringLiteral("Show text labels"), QStringLiteral("Selective text on right"),
                                QStringLiteral("No Text Labels")},
                               standard);
    auto* options = new QGridLayout;
    options->addWidget(new QLabel(QStringLiteral("Icon Options:"), standard), 0, 0);
    options->addWidget(m_cbIconOptions, 0, 1);
    options->addWidget(new QLabel(QStringLiteral("Text Options:"), standard), 1, 0);
    options->addWidget(m_cbTxtOptions, 1, 1);
    standardGrid->addLayout(options, 4, 0, 1, 2);
    m_pages->addTab(standard, QStringLiteral("Standard Buttons"));

    auto* others = new QWidget(m_pages);
    auto* othersGrid = new QGridLayout(others);
    m_lvOthers = checkList(QStringLiteral("lvOthers"), others);
    othersGrid->addWidget(m_lvOthers, 0, 0, 3, 1);
    auto* selectAll = pushButton(QStringLiteral("btnSelectAll"), QStringLiteral("Select All"), others);
    auto* invert = pushButton(QStringLiteral("btnInvert"), QStringLiteral("Invert Selection"), others);
    othersGrid->addWidget(selectAll, 0, 1);
    othersGrid->addWidget(invert, 1, 1, Qt::AlignTop);
    m_cbOTxtOptions = choiceBox(QStringLiteral("cbOTxtOptions"),
                                {QStringLiteral("Selective text on right"), QStringLiteral("No Text Labels")}, others);
    auto* otherOptions = new QHBoxLayout;
    otherOptions->addWidget(new QLabel(QStringLiteral("Text Options:"), others));
    otherOptions->addWidget(m_cbOTxtOptions, 1);
    othersGrid->addLayout(otherOptions, 3, 0, 1, 2);
    m_pages->addTab(others, QStringLiteral("Other Buttons"));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* ok = pushButton(QStringLiteral("btnOk"), QStringLiteral("OK"), this);
    auto* cancel = pushButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), this);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    column->addLayout(bottom);

    core::SettingsStore& store = *m_services.store;
    m_cbTxtOptions->setCurrentIndex(storedIndex(store, core::key::BtnText, 1, 3));
    m_cbIconOptions->setCurrentIndex(storedIndex(store, core::key::BtnIcon, 1, 2));
    m_cbOTxtOptions->setCurrentIndex(storedIndex(store, core::key::OBtnText, 0, 2));
    m_pages->setCurrentIndex(0);
    fillLists();
    m_ready = true;

    // A click on an entry (its check box included) stores the set.
    connect(m_lvButtons, &QListWidget::itemChanged, this, &TfrmCustomizeButtons::saveStandard);
    connect(m_lvButtons, &QListWidget::currentRowChanged, this, &TfrmCustomizeButtons::updateMoveButtons);
    connect(m_lvOthers, &QListWidget::itemChanged, this, &TfrmCustomizeButtons::saveOthers);
    connect(m_cbIconOptions, &QComboBox::activated, this, &TfrmCustomizeButtons::saveStandard);
    connect(m_cbTxtOptions, &QComboBox::activated, this, &TfrmCustomizeButtons::saveStandard);
    connect(m_cbOTxtOptions, &QComboBox::activated, this, &TfrmCustomizeButtons::saveOthers);
    connect(m_btnUp, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(m_btnDown, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(reset, &QPushButton::clicked, this, &TfrmCustomizeButtons::resetStandard);
    connect(selectAll, &QPushButton::clicked, this, [this] {
        const QSignalBlocker quiet(m_lvOthers);
        for (int i = 0; i < m_lvOthers->count(); ++i)
            m_lvOthers->item(i)->setCheckState(Qt::Checked);
        saveOthers();
    });
    connect(invert, &QPushButton::clicked, this, [this] {
        const QSignalBlocker quiet(m_lvOthers);
        for (int i = 0; i < m_lvOthers->count(); ++i) {
            QListWidgetItem* item = m_lvOthers->item(i);
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        saveOthers();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        saveStandard();
        saveOthers();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplyLanguage(this);
}

void TfrmCustomizeButtons::addStandardEntry(int row, const ButtonEntry& entry)
{
    auto* item = new QListWidgetItem(entry.icon, entry.caption);
    item->setData(kTagRole, entry.tag);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.visible ? Qt::Checked : Qt::Unchecked);
    m_lvButtons->insertItem(row, item);
}

void TfrmCustomizeButtons::fillLists()
{
    const QSignalBlocker quietButtons(m_lvButtons);
    const QSignalBlocker quietOthers(m_lvOthers);
    m_lvButtons->clear();
    for (const ButtonEntry& entry : m_services.standardButtons())
        addStandardEntry(m_lvButtons->count(), entry);
    m_lvOthers->clear();
    const std::array<bool, 16> shown = m_services.otherButtonsShown();
    for (const core::OtherButtonEntry& entry : core::OtherButtonLayout()) {
        auto* item = new QListWidgetItem(QString::fromUtf8(entry.caption), m_lvOthers);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(shown[entry.number - 1] ? Qt::Checked : Qt::Unchecked);
    }
    updateMoveButtons();
}

void TfrmCustomizeButtons::saveStandard()
{
    if (!m_ready)
        return;
    std::vector<core::ButtonSetItem> items;
    for (int i = 0; i < m_lvButtons->count(); ++i) {
        const QListWidgetItem* item = m_lvButtons->item(i);
        items.push_back({item->data(kTagRole).toInt(), item->checkState() == Qt::Checked});
    }
    core::SaveButtonSet(*m_services.store, items, m_cbTxtOptions->currentIndex(), m_cbIconOptions->currentIndex());
    m_services.loadButtonSet();
}

void TfrmCustomizeButtons::saveOthers()
{
    if (!m_ready)
        return;
    core::OtherButtonsChoice choice;
    for (int i = 0; i < m_lvOthers->count() && i < 16; ++i)
        choice.shown[i] = m_lvOthers->item(i)->checkState() == Qt::Checked;
    choice.labelMode = m_cbOTxtOptions->currentIndex();
    core::SaveOtherButtons(*m_services.store, choice);
    m_services.loadOtherButtons();
}

void TfrmCustomizeButtons::moveSelected(int step)
{
    const int row = m_lvButtons->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_lvButtons->count())
        return;
    {
        const QSignalBlocker quiet(m_lvButtons);
        QListWidgetItem* item = m_lvButtons->takeItem(row);
        m_lvButtons->insertItem(target, item);
        m_lvButtons->setCurrentRow(target);
    }
    updateMoveButtons();
    saveStandard();
}

void TfrmCustomizeButtons::resetStandard()
{
    std::vector<ButtonEntry> entries = m_services.standardButtons();
    std::stable_sort(entries.begin(), entries.end(), [](const ButtonEntry& a, const ButtonEntry& b) { return a.tag < b.tag; });
    {
        const QSignalBlocker quiet(m_lvButtons);
        m_lvButtons->clear();
        for (ButtonEntry entry : entries) {
            const auto& table = core::StandardButtonLayout();
            const auto it = std::find_if(table.begin(), table.end(), [&](const core::ButtonBarEntry& e) { return e.tag == entry.tag; });
            entry.visible = it == table.end() || !it->hiddenByDefault;
            addStandardEntry(m_lvButtons->count(), entry);
        }
    }
    updateMoveButtons();
    saveStandard();
}

void TfrmCustomizeButtons::updateMoveButtons()
{
    const int row = m_lvButtons->currentRow();
    m_btnUp->setEnabled(row > 0);
    m_btnDown->setEnabled(row >= 0 && row + 1 < m_lvButtons->count());
}

}  // namespace pelto::ui

#include "ui/options/options_dialog.h"

#include "ui/options/option_buttons.h"

#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"
#include "core/content/proxy_list.h"
#include "core/system/browser_associations.h"
#include "platform/atomic_file.h"
#include "platform/default_browser.h"
#include "platform/internet_settings.h"
#include "ui/language/interface_language.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

namespace pelto::ui {

namespace {

constexpr int kRecentPagesCategory = 5;
constexpr int kAutoCompleteCategory = 6;
constexpr int kFilesCategory = 8;
constexpr int kCleanerCategory = 11;

QString text(std::string_view value) { return QString::fromUtf8(value.data(), qsizetype(value.size())); }
QString name(std::string_view value) { return QLatin1String(value.data(), qsizetype(value.size())); }
std::string bytes(const QString& value) { return value.toStdString(); }

struct AssociationBox {
    std::string_view object;
    core::AssociationGroup group;
};
constexpr std::array kAssociationBoxes = {
    AssociationBox {"chbOpenMHTM", core::AssociationGroup::MHT},
    AssociationBox {"chbOpenHTM", core::AssociationGroup::HTM},
    AssociationBox {"chbOpenURL", core::AssociationGroup::URL},
    AssociationBox {"chbOpenHTTP", core::AssociationGroup::HTTP},
    AssociationBox {"chbOpenHTTPS", core::AssociationGroup::HTTPS},
    AssociationBox {"chbOpenFTP", core::AssociationGroup::FTP},
};

}  // namespace

template <typename T>
T* TfrmOptions::part(std::string_view objectName) const
{
    return findChild<T*>(name(objectName));
}

TfrmOptions::TfrmOptions(Services services, QWidget* parent)
    : QDialog(parent)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Pelto Browser Options"));

    auto* category = new QLabel(QStringLiteral("Category:"), this);
    category->setObjectName(QStringLiteral("lblCategory"));
    QFont bold = category->font();
    bold.setBold(true);
    category->setFont(bold);
    m_categories = new QListWidget(this);
    m_categories->setObjectName(QStringLiteral("lvOptions"));
    m_categories->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const core::OptionPage& page : core::OptionPages())
        m_categories->addItem(text(page.category));
    m_categories->setMaximumWidth(180);

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("pnlCaption"));
    m_caption->setFont(bold);
    m_caption->setFrameShape(QFrame::StyledPanel);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pcOptions"));
    for (int index = 0; index < int(core::OptionPages().size()); ++index)
        m_pages->addWidget(buildPage(index));

    auto* left = new QVBoxLayout;
    left->addWidget(category);
    left->addWidget(m_categories);
    auto* right = new QVBoxLayout;
    right->addWidget(m_caption);
    right->addWidget(m_pages, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);

    QPushButton* ok = OptionButton(this, "btnOK", QStringLiteral("OK"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    QPushButton* cancel = OptionButton(this, "btnCancel", QStringLiteral("Cancel"));
    QPushButton* apply = OptionButton(this, "btnApply", QStringLiteral("Apply"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top, 1);
    column->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] {
        SaveOptions();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply, &QPushButton::clicked, this, &TfrmOptions::SaveOptions);
    connect(m_categories, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        m_caption->setText(QStringLiteral("  ") + m_categories->item(row)->text());
        m_pages->setCurrentIndex(row);
    });

    wireFilePickers();
    LoadOptions();
    UpdateOptionEnabling();
    setCategory(0);
    adjustSize();
    if (m_services.place)
        m_services.place(this);
    ApplyLanguage(this);
    m_categories->setFocus();
}

void TfrmOptions::setCategory(int index)
{
    if (index >= 0 && index < m_categories->count())
        m_categories->setCurrentRow(index);
}

int TfrmOptions::category() const { return m_categories->currentRow(); }

QWidget* TfrmOptions::buildPage(int index)
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("ts%1").arg(index));
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(text(core::OptionPages()[std::size_t(index)].caption), page);
    title->setObjectName(QStringLiteral("lblPage%1").arg(index));
    layout->addWidget(title);
    for (const core::OptionControl& control : core::OptionControls()) {
        if (control.page == index)
            addControl(page, control);
    }
    addPageExtras(page, index);
    layout->addStretch(1);
    return page;
}

void TfrmOptions::addControl(QWidget* page, const core::OptionControl& control)
{
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    const QString object = name(control.object);
    switch (control.kind) {
    case core::OptionKind::Check:
    case core::OptionKind::Association: {
        auto* box = new QCheckBox(text(control.caption), page);
        box->setObjectName(object);
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &TfrmOptions::UpdateOptionEnabling);
        break;
    }
    case core::OptionKind::Radio:
    case core::OptionKind::Mail: {
        auto* frame = new QGroupBox(page);
        frame->setObjectName(QStringLiteral("gb") + object);
        auto* column = new QVBoxLayout(frame);
        auto* group = new QButtonGroup(frame);
        int id = 0;
        for (const core::OptionChoice& choice : control.choices) {
            auto* radio = new QRadioButton(text(choice.caption), frame);
            radio->setObjectName(name(choice.object));
            group->addButton(radio, id++);
            column->addWidget(radio);
            if (control.kind == core::OptionKind::Mail && choice.value != "0") {
                const bool program = choice.value == "1";
                auto* edit = new QLineEdit(frame);
                edit->setObjectName(program ? QStringLiteral("edtEmailProgram") : QStringLiteral("edtWebMail"));
                edit->setMaxLength(int(core::kMaxOptionText));
                auto* row = new QHBoxLayout;
                row->addWidget(edit, 1);
                if (program)
                    row->addWidget(OptionButton(frame, "btnBrowseEmail", QStringLiteral("Browse")));
                column->addLayout(row);
            }
        }
        m_radioGroups.insert(object, group);
        connect(group, &QButtonGroup::idClicked, this, &TfrmOptions::UpdateOptionEnabling);
        layout->addWidget(frame);
        break;
    }
    case core::OptionKind::Index:
    case core::OptionKind::Host: {
        auto* label = new QLabel(text(control.caption), page);
        label->setObjectName(QStringLiteral("lbl") + object.mid(2));
        auto* combo = new QComboBox(page);
        combo->setObjectName(object);
        for (std::string_view item : control.items)
            combo->addItem(text(item));
        label->setBuddy(combo);
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(combo, 1);
        layout->addLayout(row);
        break;
    }
    case core::OptionKind::File: {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(object);
        edit->setMaxLength(int(core::kMaxOptionText));
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(OptionButton(page, "btnBrowseSound", QStringLiteral("...")));
        row->addWidget(OptionButton(page, "btnPlaySound", QStringLiteral("Play")));
        layout->addLayout(row);
        break;
    }
    case core::OptionKind::StartPage: {
        auto* label = new QLabel(QStringLiteral("Home Page:"), page);
        label->setObjectName(QStringLiteral("lblHomePage"));
        auto* edit = new QLineEdit(page);
        edit->setObjectName(object);
        edit->setMaxLength(int(core::kMaxOptionText));
        QPushButton* current = OptionButton(page, "btnUseCurrent", QStringLiteral("Use Current"));
        QPushButton* blank = OptionButton(page, "btnUseBlank", QStringLiteral("Use Blank"));
        connect(current, &QPushButton::clicked, this, [this, edit] {
            if (m_services.currentAddress)
                edit->setText(m_services.currentAddress());
        });
        connect(blank, &QPushButton::clicked, this, [edit] { edit->setText(QStringLiteral("about:blank")); });
        auto* row = new QHBoxLayout;
        row->addWidget(current);
        row->addWidget(blank);
        row->addStretch(1);
        layout->addWidget(label);
        layout->addWidget(edit);
        layout->addLayout(row);
        break;
    }
    case core::OptionKind::Proxy: {
        m_proxies = new QTreeWidget(page);
        m_proxies->setObjectName(object);
        m_proxies->setRootIsDecorated(false);
        m_proxies->setHeaderLabels({QStringLiteral("Address"), QStringLiteral("Port")});
        layout->addWidget(m_proxies, 1);
        // A click on a row leaves at most that row checked.
        connect(m_proxies, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
            if (column != 0 || item->checkState(0) != Qt::Checked)
                return;
            const QSignalBlocker block(m_proxies);
            for (int i = 0; i < m_proxies->topLevelItemCount(); ++i) {
                if (m_proxies->topLevelItem(i) != item)
                    m_proxies->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
            }
        });
        break;
    }
    }
}

void TfrmOptions::addPageExtras(QWidget* page, int index)
{
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    if (index == core::kHomePageCategory)
        addHomePages(page);
    if (index == kRecentPagesCategory)
        addRecentPages(page);
    if (index == core::kProxyCategory)
        addProxyEditing(page);
    if (index == kAutoCompleteCategory)
        addPasswordClearing(page);
    if (index == kFilesCategory)
        addDefaultBrowser(page);
    if (index == kCleanerCategory)
        addCleaner(page);
    if (index == 1) {
        QPushButton* reset = OptionButton(page, "btnResetDefault", QStringLiteral("Reset to Default"));
        connect(reset, &QPushButton::clicked, this, [this] {
            for (std::string_view box : {"chbStopAutoPopup", "chbShowPictures", "chbPlayVideos", "chbPlaySounds",
                                         "chbAllowFlash", "chbEnableActiveX", "chbEnableScripts", "chbEnableJavaApplets"})
                part<QCheckBox>(box)->setChecked(true);
        });
        layout->addWidget(reset);
    }
}

core::MailMode TfrmOptions::mailMode() const
{
    const QButtonGroup* group = m_radioGroups.value(QStringLiteral("chbOExpress"));
    return group && group->checkedId() >= 0 ? core::MailMode(group->checkedId()) : core::MailMode::OutlookExpress;
}

QString TfrmOptions::valueOf(const core::OptionControl& control) const
{
    switch (control.kind) {
    case core::OptionKind::Check:
        return part<QCheckBox>(control.object)->isChecked() ? QStringLiteral("yes") : QStringLiteral("no");
    case core::OptionKind::Radio: {
        const int id = m_radioGroups.value(name(control.object))->checkedId();
        return id < 0 ? QString() : text(control.choices[std::size_t(id)].value);
    }
    case core::OptionKind::Index:
        return QString::number(part<QComboBox>(control.object)->currentIndex());
    case core::OptionKind::Host:
        return part<QComboBox>(control.object)->currentText();
    case core::OptionKind::File:
        return part<QLineEdit>(control.object)->text();
    case core::OptionKind::Proxy:
        return checkedProxy();
    default:
        return {};
    }
}

void TfrmOptions::showValue(const core::OptionControl& control, const QString& value)
{
    switch (control.kind) {
    case core::OptionKind::Check:
        part<QCheckBox>(control.object)->setChecked(value == QLatin1String("yes"));
        break;
    case core::OptionKind::Radio: {
        QButtonGroup* group = m_radioGroups.value(name(control.object));
        for (std::size_t i = 0; i < control.choices.size(); ++i) {
            if (text(control.choices[i].value) == value)
                group->button(int(i))->setChecked(true);
        }
        break;
    }
    case core::OptionKind::Index:
        part<QComboBox>(control.object)->setCurrentIndex(value.toInt());
        break;
    case core::OptionKind::Host: {
        auto* combo = part<QComboBox>(control.object);
        if (combo->findText(value) < 0)
            combo->addItem(value);
        combo->setCurrentIndex(combo->findText(value));
        break;
    }
    case core::OptionKind::File:
        part<QLineEdit>(control.object)->setText(value);
        break;
    case core::OptionKind::Proxy:
        checkProxy(value);
        break;
    default:
        break;
    }
}

void TfrmOptions::LoadOptions()
{
    core::SettingsStore& store = *m_services.store;
    m_stored.clear();
    for (std::string_view key : core::OptionKeys()) {
        if (store.settingExists(key))
            m_stored[std::string(key)] = store.ReadSetting(key, {});
    }
    m_loaded = core::LoadOptionValues(m_stored, m_services.defaults);

    if (m_services.keys)
        part<QLineEdit>("edtHomePage")->setText(QString::fromStdString(platform::StartPage(*m_services.keys)));
    loadHomePages();
    loadRecentPages();
    loadTypedAddresses();
    loadProxies();
    for (const core::OptionControl& control : core::OptionControls()) {
        if (!control.key.empty())
            showValue(control, QString::fromStdString(m_loaded.at(std::string(control.key))));
    }
    for (const AssociationBox& box : kAssociationBoxes) {
        auto* check = part<QCheckBox>(box.object);
        check->setEnabled(m_services.associations != nullptr);
        check->setChecked(m_services.associations && m_services.associations->IsAssociated(box.group));
    }

    const std::string& program = m_loaded.at(std::string(core::key::ProgramEMailClient));
    const std::string& client = m_loaded.at(std::string(core::key::EMailClient));
    const core::MailMode mode = core::MailModeOf(program, client);
    m_radioGroups.value(QStringLiteral("chbOExpress"))->button(int(mode))->setChecked(true);
    part<QLineEdit>("edtEmailProgram")->setText(mode == core::MailMode::OtherProgram ? QString::fromStdString(client) : QString());
    part<QLineEdit>("edtWebMail")->setText(mode == core::MailMode::WebMail ? QString::fromStdString(client) : QString());
}

void TfrmOptions::SaveOptions()
{
    core::SettingsStore& store = *m_services.store;
    core::OptionValues edited = m_loaded;
    for (const core::OptionControl& control : core::OptionControls()) {
        if (!control.key.empty() && control.kind != core::OptionKind::Mail)
            edited[std::string(control.key)] = bytes(valueOf(control));
    }
    const core::MailMode mode = mailMode();
    const QString mailText =
        part<QLineEdit>(mode == core::MailMode::WebMail ? "edtWebMail" : "edtEmailProgram")->text();
    const auto [program, client] = core::MailKeysFor(mode, bytes(mailText));
    // The mail keys keep what they held when the user left the choice as it loaded.
    const bool mailTouched = core::MailModeOf(m_loaded.at(std::string(core::key::ProgramEMailClient)),
                                              m_loaded.at(std::string(core::key::EMailClient))) != mode ||
        (mode != core::MailMode::OutlookExpress && client != m_loaded.at(std::string(core::key::EMailClient)));
    if (mailTouched) {
        edited[std::string(core::key::ProgramEMailClient)] = program;
        edited[std::string(core::key::EMailClient)] = client;
    }
    for (const auto& [key, value] : core::OptionWrites(m_stored, m_loaded, edited))
        store.WriteSetting(key, value);

    if (m_services.keys) {
        const std::string home = bytes(part<QLineEdit>("edtHomePage")->text());
        if (home != platform::StartPage(*m_services.keys))
            platform::SetStartPage(*m_services.keys, home);
    }
    if (m_services.associations) {
        for (const AssociationBox& box : kAssociationBoxes) {
            const bool checked = part<QCheckBox>(box.object)->isChecked();
            if (checked == m_services.associations->IsAssociated(box.group))
                continue;
            if (checked)
                m_services.associations->RegisterAssociation(box.group);
            else
                m_services.associations->RestoreAssociation(box.group);
        }
    }
    if (m_services.applySettings)
        m_services.applySettings();
    LoadOptions();
    UpdateOptionEnabling();
    if (m_services.flush)
        m_services.flush();
    if (m_services.applyAfterFlush)
        m_services.applyAfterFlush();
}

void TfrmOptions::UpdateOptionEnabling()
{
    const auto checked = [this](std::string_view box) { return part<QCheckBox>(box)->isChecked(); };
    part<QPushButton>("btnUseCurrent")
        ->setEnabled(m_services.currentAddress && !m_services.currentAddress().isEmpty());

    const core::MailMode mode = mailMode();
    const bool program = mode == core::MailMode::OtherProgram;
    const bool web = mode == core::MailMode::WebMail;
    auto* programEdit = part<QLineEdit>("edtEmailProgram");
    auto* webEdit = part<QLineEdit>("edtWebMail");
    if (!program)
        programEdit->clear();
    if (!web)
        webEdit->clear();
    programEdit->setEnabled(program);
    part<QPushButton>("btnBrowseEmail")->setEnabled(program);
    webEdit->setEnabled(web);

    const bool tray = checked("chbEnableTrayIcon");
    for (std::string_view box : {"chbMinimizeToTray", "chbCloseToTray", "chbShowInTaskBar"})
        part<QCheckBox>(box)->setEnabled(tray);

    const bool blocking = checked("chbStopAutoPopup");
    part<QCheckBox>("cbKPPlaySound")->setEnabled(blocking);
    const bool sound = blocking && checked("cbKPPlaySound");
    for (std::string_view widget : {"edtKPSoundFile", "btnBrowseSound", "btnPlaySound"})
        part<QWidget>(widget)->setEnabled(sound);

    const bool extra = checked("chbStartsWithExtraHomePage");
    part<QWidget>("cbHPMode")->setEnabled(extra);
    part<QWidget>("lblHPMode")->setEnabled(extra);

    const bool recent = checked("chbEnableRecentPages");
    m_recentPages->setEnabled(recent);
    part<QPushButton>("btnDeleteAllRecent")->setEnabled(recent && m_recentPages->count() > 0);
    if (!recent)
        part<QPushButton>("btnDeleteRecent")->setEnabled(false);

    if (auto* clear = part<QPushButton>("btnClearChecked"))
        clear->setEnabled(!checkedCleanerRecords().empty());
}

}  // namespace pelto::ui

// The options dialog's page buttons that act at once: the cleaner, the passwords, the default
// browser, and the file pickers.
#include "ui/options/options_dialog.h"

#include "ui/options/option_buttons.h"

#include "ui/base/questions.h"

#include "core/language/messages.h"
#include "core/navigation/typed_addresses.h"
#include "platform/default_browser.h"
#include "platform/typed_addresses_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace pelto::ui {

namespace {


struct CleanerBox {
    const char* object;
    core::PrivacyRecord record;
};
// In the order the cleaning goes through them.
constexpr std::array kCleanerRecords = {
    CleanerBox {"chbClearAddress", core::PrivacyRecord::TypedAddresses},
    CleanerBox {"chbClearRecent", core::PrivacyRecord::RecentPages},
    CleanerBox {"chbClearPasswords", core::PrivacyRecord::Passwords},
    CleanerBox {"chbClearCookies", core::PrivacyRecord::Cookies},
    CleanerBox {"chbClearHistory", core::PrivacyRecord::History},
    CleanerBox {"chbClearTemp", core::PrivacyRecord::TemporaryFiles},
    CleanerBox {"chbClearSearchKeywords", core::PrivacyRecord::SearchKeywords},
};

}  // namespace

QString TfrmOptions::pickFile(const QString& filter)
{
    if (m_services.chooseFile)
        return m_services.chooseFile(filter);
    return QFileDialog::getOpenFileName(this, QString(), QString(), filter, nullptr,
                                        QFileDialog::DontUseNativeDialog | QFileDialog::DontResolveSymlinks);
}

void TfrmOptions::inform(const ShownMessage& text)
{
    if (m_services.inform)
        m_services.inform(text);
}

void TfrmOptions::wireFilePickers()
{
    const auto pickInto = [this](const char* buttonName, const char* editName, const QString& filter) {
        auto* edit = findChild<QLineEdit*>(QLatin1String(editName));
        connect(findChild<QPushButton*>(QLatin1String(buttonName)), &QPushButton::clicked, this, [=, this] {
            const QString path = pickFile(filter);
            if (!path.isEmpty())
                edit->setText(path);
        });
    };
    pickInto("btnBrowseSound", "edtKPSoundFile", QStringLiteral("Sound File (*.wav)"));
    pickInto("btnBrowseEmail", "edtEmailProgram", QStringLiteral("EXE File (*)"));
    connect(findChild<QPushButton*>(QStringLiteral("btnPlaySound")), &QPushButton::clicked, this, [this] {
        if (m_services.playSound)
            m_services.playSound(findChild<QLineEdit*>(QStringLiteral("edtKPSoundFile"))->text());
    });
}

void TfrmOptions::addCleaner(QWidget* page)
{
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    auto* label = new QLabel(QStringLiteral("Typed Addresses:"), page);
    label->setObjectName(QStringLiteral("lblTypedAddress"));
    m_typedAddresses = new QComboBox(page);
    m_typedAddresses->setObjectName(QStringLiteral("cbTypedAddress"));
    QPushButton* remove = OptionButton(page, "btnDeleteTyped", QStringLiteral("&Delete"));
    QPushButton* clear = OptionButton(page, "btnClearChecked", QStringLiteral("Clear Checked Item(s)"));
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_typedAddresses, 1);
    row->addWidget(remove);
    layout->insertLayout(1, row);
    layout->addWidget(clear);

    connect(remove, &QPushButton::clicked, this, [this] {
        const int index = m_typedAddresses->currentIndex();
        if (index < 0 || !m_services.keys)
            return;
        m_typedAddresses->removeItem(index);
        core::TypedAddressList list;
        for (int i = 0; i < m_typedAddresses->count(); ++i)
            list.push_back(m_typedAddresses->itemText(i).toStdString());
        platform::TypedAddressesStore(*m_services.keys).save(list);
        loadTypedAddresses();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        const std::vector<core::PrivacyRecord> records = checkedCleanerRecords();
        if (records.empty() || !m_services.clearRecords)
            return;
        if (m_services.askYesNo && !m_services.askYesNo(core::Msg::scfmClearAllChecked))
            return;
        // The engine's records clear in its own time; the dialog may be closed by then.
        m_services.clearRecords(records, [dialog = QPointer<TfrmOptions>(this)] {
            if (!dialog)
                return;
            dialog->loadTypedAddresses();
            dialog->loadRecentPages();
            dialog->UpdateOptionEnabling();
            dialog->inform(core::Msg::scfmAllCheckedCleared);
        });
    });
}

std::vector<core::PrivacyRecord> TfrmOptions::checkedCleanerRecords() const
{
    std::vector<core::PrivacyRecord> records;
    for (const CleanerBox& box : kCleanerRecords) {
        const auto* check = findChild<QCheckBox*>(QLatin1String(box.object));
        if (check && check->isChecked())
            records.push_back(box.record);
    }
    return records;
}

void TfrmOptions::loadTypedAddresses()
{
    m_typedAddresses->clear();
    if (!m_services.keys)
        return;
    for (const std::string& address : platform::TypedAddressesStore(*m_services.keys).load())
        m_typedAddresses->addItem(QString::fromStdString(address));
    m_typedAddresses->setCurrentIndex(m_typedAddresses->count() > 0 ? 0 : -1);
}

void TfrmOptions::addPasswordClearing(QWidget* page)
{
    QPushButton* clear = OptionButton(page, "btnClearPasswords", QStringLiteral("Clear Auto-Complete passwords for web pages"));
    page->layout()->addWidget(clear);
    connect(clear, &QPushButton::clicked, this, [this] {
        if (!m_services.clearRecords)
            return;
        if (m_services.askYesNo && !m_services.askYesNo(core::Msg::scfmClearPassword))
            return;
        m_services.clearRecords({core::PrivacyRecord::Passwords}, [dialog = QPointer<TfrmOptions>(this)] {
            if (dialog)
                dialog->inform(core::Msg::scfmPasswordCleared);
        });
    });
}

void TfrmOptions::addDefaultBrowser(QWidget* page)
{
    QPushButton* set = OptionButton(page, "btnSetDefault", QStringLiteral("Set Pelto Browser as the default web browser"));
    set->setEnabled(m_services.associations != nullptr);
    page->layout()->addWidget(set);
    connect(set, &QPushButton::clicked, this, [this] {
        platform::DefaultBrowser* browser = m_services.associations;
        if (!browser)
            return;
        browser->RegisterAsDefaultBrowser();
        inform(core::Msg::scfmSetDefault);
        // The web archive box is left as it was.
        const std::pair<const char*, core::AssociationGroup> boxes[] = {
            {"chbOpenHTM", core::AssociationGroup::HTM},     {"chbOpenURL", core::AssociationGroup::URL},
            {"chbOpenFTP", core::AssociationGroup::FTP},     {"chbOpenHTTP", core::AssociationGroup::HTTP},
            {"chbOpenHTTPS", core::AssociationGroup::HTTPS},
        };
        for (const auto& [object, group] : boxes)
            findChild<QCheckBox*>(QLatin1String(object))->setChecked(browser->IsAssociated(group));
    });
}

}  // namespace pelto::ui

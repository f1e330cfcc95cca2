// The options dialog's three lists: extra home pages, recent pages and proxies. Each writes its
// file at once after every change; Cancel does not undo them.
#include "ui/options/options_dialog.h"

#include "ui/options/option_buttons.h"

#include "ui/base/questions.h"

#include "core/collections/home_pages.h"
#include "core/collections/recent_pages.h"
#include "core/content/proxy_list.h"
#include "core/language/messages.h"
#include "platform/atomic_file.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelto::ui {

namespace {

constexpr qint64 kMaximumListBytes = 4 * 1024 * 1024;
constexpr int kAddressRole = Qt::UserRole;

std::string_view view(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }
QString local(const std::string& text) { return QString::fromLocal8Bit(text.data(), qsizetype(text.size())); }

}  // namespace

QString TfrmOptions::dataFile(const char* name) const { return m_services.dataFolder + QLatin1String(name); }

QByteArray TfrmOptions::readList(const char* name) const
{
    const platform::ReadResult read = platform::readWholeFile(dataFile(name), kMaximumListBytes);
    return read.status == platform::ReadStatus::Ok ? read.data : QByteArray();
}

void TfrmOptions::writeList(const char* name, const std::string& bytes)
{
    platform::writeFileAtomically(dataFile(name), QByteArray(bytes.data(), qsizetype(bytes.size())));
    if (m_services.listChanged)
        m_services.listChanged(QLatin1String(name));
}

void TfrmOptions::addHomePages(QWidget* page)
{
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    auto* label = new QLabel(QStringLiteral("Extra Home Pages:"), page);
    label->setObjectName(QStringLiteral("lblExtraHomePages"));
    m_homePages = new QListWidget(page);
    m_homePages->setObjectName(QStringLiteral("lvHomePages"));
    m_homePages->setDragDropMode(QAbstractItemView::InternalMove);
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QStringLiteral("edtHomepages"));
    QPushButton* add = OptionButton(page, "btnAddHomePage", QStringLiteral("Add"));
    QPushButton* remove = OptionButton(page, "btnDeleteHomePage", QStringLiteral("Delete"));
    QPushButton* clear = OptionButton(page, "btnDeleteAllHomePages", QStringLiteral("Delete All"));
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(add);
    row->addWidget(remove);
    row->addWidget(clear);
    layout->addWidget(label);
    layout->addWidget(m_homePages, 1);
    layout->addLayout(row);

    const auto enable = [=, this] {
        add->setEnabled(!edit->text().isEmpty());
        remove->setEnabled(m_homePages->currentItem() && m_homePages->currentItem()->isSelected());
    };
    connect(edit, &QLineEdit::textChanged, this, enable);
    connect(m_homePages, &QListWidget::itemSelectionChanged, this, enable);
    connect(add, &QPushButton::clicked, this, [=, this] {
        m_homePages->insertItem(0, edit->text());
        saveHomePages();
    });
    connect(remove, &QPushButton::clicked, this, [=, this] {
        delete m_homePages->currentItem();
        saveHomePages();
        enable();
    });
    connect(clear, &QPushButton::clicked, this, [=, this] {
        if (m_services.askYesNo && !m_services.askYesNo(core::Msg::scfmClearHomePages))
            return;
        m_homePages->clear();
        saveHomePages();
        enable();
    });
    connect(m_homePages->model(), &QAbstractItemModel::rowsMoved, this, &TfrmOptions::saveHomePages);
    enable();
}

void TfrmOptions::loadHomePages()
{
    m_homePages->clear();
    const std::vector<std::string> lines = core::ReadHomePages(view(readList("homepages.dat")));
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        m_homePages->addItem(local(*line));
}

void TfrmOptions::saveHomePages()
{
    std::vector<std::string> lines;
    for (int i = m_homePages->count() - 1; i >= 0; --i)
        lines.push_back(m_homePages->item(i)->text().toLocal8Bit().toStdString());
    writeList("homepages.dat", core::WriteHomePages(lines));
}

void TfrmOptions::addRecentPages(QWidget* page)
{
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    m_recentPages = new QListWidget(page);
    m_recentPages->setObjectName(QStringLiteral("lvRecentPages"));
    m_recentPages->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPushButton* remove = OptionButton(page, "btnDeleteRecent", QStringLiteral("Delete"));
    QPushButton* clear = OptionButton(page, "btnDeleteAllRecent", QStringLiteral("Delete All"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(remove);
    row->addWidget(clear);
    layout->addWidget(m_recentPages, 1);
    layout->addLayout(row);
    remove->setEnabled(false);
    connect(m_recentPages, &QListWidget::itemSelectionChanged, this, [=, this] {
        remove->setEnabled(m_recentPages->isEnabled() && !m_recentPages->selectedItems().isEmpty());
    });
    connect(remove, &QPushButton::clicked, this, [=, this] {
        qDeleteAll(m_recentPages->selectedItems());
        saveRecentPages();
        UpdateOptionEnabling();
    });
    connect(clear, &QPushButton::clicked, this, [=, this] {
        if (m_services.askYesNo && !m_services.askYesNo(core::Msg::scfmClearRecent))
            return;
        m_recentPages->clear();
        saveRecentPages();
        remove->setEnabled(false);
        clear->setEnabled(false);
    });
}

void TfrmOptions::loadRecentPages()
{
    m_recentPages->clear();
    for (const core::RecentPage& page : core::ReadRecentPages(view(readList("recents.dat"))).newestFirst()) {
        auto* item = new QListWidgetItem(QString::fromStdString(page.title), m_recentPages);
        item->setData(kAddressRole, QString::fromStdString(page.address));
        item->setToolTip(QString::fromStdString(page.address));
    }
}

void TfrmOptions::saveRecentPages()
{
    core::RecentList list;
    for (int i = m_recentPages->count() - 1; i >= 0; --i) {
        const QListWidgetItem* item = m_recentPages->item(i);
        list.add(item->text().toStdString(), item->data(kAddressRole).toString().toStdString());
    }
    writeList("recents.dat", core::WriteRecentPages(list));
}

void TfrmOptions::addProxyEditing(QWidget* page)
{
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    auto* serverLabel = new QLabel(QStringLiteral("Address"), page);
    serverLabel->setObjectName(QStringLiteral("lblProxyAddress"));
    auto* server = new QLineEdit(page);
    server->setObjectName(QStringLiteral("edtPServer"));
    auto* portLabel = new QLabel(QStringLiteral("Port"), page);
    portLabel->setObjectName(QStringLiteral("lblProxyPort"));
    auto* port = new QLineEdit(page);
    port->setObjectName(QStringLiteral("edtPPort"));
    port->setMaximumWidth(80);
    QPushButton* add = OptionButton(page, "btnAddProxy", QStringLiteral("Add"));
    QPushButton* remove = OptionButton(page, "btnDeleteProxy", QStringLiteral("Delete"));
    QPushButton* clear = OptionButton(page, "btnDeleteAllProxies", QStringLiteral("Delete All"));
    QPushButton* import = OptionButton(page, "btnImportProxies", QStringLiteral("Import..."));
    auto* entry = new QHBoxLayout;
    entry->addWidget(serverLabel);
    entry->addWidget(server, 1);
    entry->addWidget(portLabel);
    entry->addWidget(port);
    entry->addWidget(add);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(remove);
    row->addWidget(clear);
    row->addWidget(import);
    layout->addLayout(entry);
    layout->addLayout(row);
    m_proxies->setHeaderLabels({serverLabel->text(), portLabel->text()});
    m_proxies->viewport()->installEventFilter(this);

    const auto enable = [=, this] {
        add->setEnabled(!server->text().isEmpty() && core::IsAllDigits(port->text().toStdString()));
        remove->setEnabled(m_proxies->currentItem() && m_proxies->currentItem()->isSelected());
    };
    connect(server, &QLineEdit::textChanged, this, enable);
    connect(port, &QLineEdit::textChanged, this, enable);
    connect(m_proxies, &QTreeWidget::itemSelectionChanged, this, enable);
    connect(add, &QPushButton::clicked, this, [=, this] {
        addProxyEntry(server->text() + QLatin1Char(':') + port->text());
        saveProxies();
    });
    connect(remove, &QPushButton::clicked, this, [=, this] {
        delete m_proxies->currentItem();
        saveProxies();
        enable();
    });
    connect(clear, &QPushButton::clicked, this, [=, this] {
        if (m_services.askYesNo && !m_services.askYesNo(core::Msg::scfmClearProxies))
            return;
        m_proxies->clear();
        saveProxies();
        enable();
    });
    connect(import, &QPushButton::clicked, this, [this] {
        const QString path = m_services.chooseFile
            ? m_services.chooseFile(QStringLiteral("All Files (*)"))
            : QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("All Files (*)"), nullptr,
                                           QFileDialog::DontUseNativeDialog);
        if (path.isEmpty())
            return;
        const platform::ReadResult read = platform::readWholeFile(path, kMaximumListBytes);
        if (read.status != platform::ReadStatus::Ok)
            return;
        const QString current = QString::fromStdString(m_loaded.at("Proxy"));
        for (const std::string& line : core::ProxyListForEditing(core::ReadProxyList(view(read.data))))
            addProxyEntry(local(line));
        if (checkedProxy().isEmpty())
            checkProxy(current);
        saveProxies();
    });
    enable();
}

bool TfrmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (m_proxies && watched == m_proxies->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The check box itself toggles the row (and unchecks the others) on its own.
        QTreeWidgetItem* item = m_proxies->itemAt(mouse->position().toPoint());
        if (item && mouse->button() == Qt::LeftButton && mouse->position().x() > 16)
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmOptions::addProxyEntry(const QString& line)
{
    const QSignalBlocker block(m_proxies);
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    auto* item = new QTreeWidgetItem(m_proxies, {line.left(colon), line.mid(colon + 1)});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
}

void TfrmOptions::loadProxies()
{
    m_proxies->clear();
    for (const std::string& entry : core::ProxyListForEditing(core::ReadProxyList(view(readList("proxies.dat")))))
        addProxyEntry(local(entry));
}

void TfrmOptions::saveProxies()
{
    std::vector<std::string> shown;
    for (int i = 0; i < m_proxies->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_proxies->topLevelItem(i);
        shown.push_back((item->text(0) + QLatin1Char(':') + item->text(1)).toLocal8Bit().toStdString());
    }
    writeList("proxies.dat", core::WriteProxyList(core::ProxyListFromEditing(shown)));
}

QString TfrmOptions::checkedProxy() const
{
    // From the last entry backwards, the first checked one wins.
    for (int i = m_proxies->topLevelItemCount() - 1; i >= 0; --i) {
        const QTreeWidgetItem* item = m_proxies->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            return item->text(0) + QLatin1Char(':') + item->text(1);
    }
    return {};
}

void TfrmOptions::checkProxy(const QString& entry)
{
    const QSignalBlocker block(m_proxies);
    bool found = false;
    for (int i = 0; i < m_proxies->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_proxies->topLevelItem(i);
        const bool match = !found && item->text(0) + QLatin1Char(':') + item->text(1) == entry;
        found = found || match;
        item->setCheckState(0, match ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace pelto::ui

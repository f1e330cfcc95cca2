#include "ui/dialogs/minor_dialogs.h"

#include "core/app/action_ids.h"
#include "core/app/product.h"
#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"
#include "core/app/settings_table.h"
#include "core/dialogs/minor_dialogs.h"
#include "platform/typed_addresses_store.h"
#include "ui/base/action_registry.h"
#include "ui/base/page_list.h"
#include "ui/language/interface_language.h"
#include "ui/pages/page.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#ifndef PELTO_DONATION_PAGE
#define PELTO_DONATION_PAGE "https://peltobrowser.org/donate.html"
#endif

namespace pelto::ui {
namespace {

constexpr std::string_view kChineseFile = "chs.lng";

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QPushButton* MakeButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// The small fonts of the about form and the appeal: the desktop's hint font, at 8 points
// unless it lies between 8 and 11.
QFont SmallFont()
{
    QFont font = QApplication::font("QToolTip");
    if (font.pointSizeF() > 11 || font.pointSizeF() < 8) font.setPointSize(8);
    return font;
}

// The appeal, in the program's own words.
const char* const kAppeal[] = {
    "Dear friend,",
    "Pelto Browser is free, and it will stay free. It is made in spare evenings and weekends, and it keeps "
    "improving because people like you use it and tell others about it.",
    "If Pelto Browser saves you time every day, please consider a small donation. Donations pay for the test "
    "machines and the web site, and they keep the work going.",
    "Choose an amount below and press Donate; the donation page opens in a new page, where you can also give any "
    "other amount. The donation page is secured with SSL.",
    "Thank you, and may your browsing be fast and safe.",
    "The Pelto Browser developers",
};

}  // namespace

void CentreOnScreenAt(QWidget* dialog, const QPoint& point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    dialog->move(area.left() + (area.width() - dialog->width()) / 2, area.top() + (area.height() - dialog->height()) / 2);
}

// ---- About ------------------------------------------------------------------------------------

TfrmAbout::TfrmAbout(std::function<bool()> starting, QPoint storedCorner, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog)
    , m_starting(std::move(starting))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(400, 300);
    CentreOnScreenAt(this, storedCorner);

    auto* image = new QWidget(this);
    image->setObjectName(QStringLiteral("Image"));
    image->setGeometry(rect());
    image->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_version = new QLabel(QStringLiteral("Version:"), this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    QFont font = SmallFont();
    font.setBold(true);
    m_version->setFont(font);
    QPalette palette = m_version->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    m_version->setPalette(palette);
    m_version->setAttribute(Qt::WA_TranslucentBackground);

    ApplyLanguage(this);
    m_version->setText(Q(core::VersionLabel(m_version->text().toStdString())));
    m_version->adjustSize();
    m_version->move(width() - 20 - m_version->width(), 9);
}

void TfrmAbout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0xE8, 0xF1, 0xFB));
    sky.setColorAt(1, QColor(0x7F, 0xA7, 0xD6));
    painter.fillRect(rect(), sky);
    // A low line of hills under the sky, as the program's picture.
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hills;
    hills.moveTo(0, height() * 0.78);
    hills.cubicTo(width() * 0.3, height() * 0.62, width() * 0.6, height() * 0.9, width(), height() * 0.7);
    hills.lineTo(width(), height());
    hills.lineTo(0, height());
    hills.closeSubpath();
    painter.fillPath(hills, QColor(0x2F, 0x6B, 0x3A));
    QFont title = font();
    title.setPointSize(24);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(0x13, 0x2F, 0x5C));
    painter.drawText(QRect(0, height() / 4, width(), height() / 4), Qt::AlignCenter, Q(core::kApplicationTitle));
    painter.setPen(QColor(0x60, 0x70, 0x80));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfrmAbout::mouseReleaseEvent(QMouseEvent* event)
{
    QDialog::mouseReleaseEvent(event);
    if (m_starting && m_starting()) return;
    accept();
}

// ---- Tips -------------------------------------------------------------------------------------

TfrmTips::TfrmTips(core::SettingsStore& store, const std::string& languageFile, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("frmTips"));
    setWindowTitle(QStringLiteral("Most Useful Tips"));
    setFixedSize(518, 259);
    setAutoFillBackground(true);
    QPalette cream = palette();
    cream.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
    setPalette(cream);

    QStringList tips;
    for (std::string_view tip : core::BuiltInTips()) tips << Q(tip);
    m_tips = new TextList(QStringLiteral("slTips"), tips, this);

    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* know = new QLabel(QStringLiteral("Do you know?"), this);
    know->setObjectName(QStringLiteral("lvlKnow"));
    QFont bold = know->font();
    bold.setPointSize(10);
    bold.setBold(true);
    know->setFont(bold);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("mmTip"));
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    QFont tipFont = m_text->font();
    tipFont.setPointSize(languageFile == kChineseFile ? 11 : 10);
    m_text->setFont(tipFont);
    m_text->viewport()->setAutoFillBackground(false);
    auto* previous = MakeButton("btnPrev", QStringLiteral("&Previous"), this);
    auto* next = MakeButton("btnNext", QStringLiteral("&Next"), this);
    m_show = new QCheckBox(QStringLiteral("Show most useful tips when Pelto Browser starts"), this);
    m_show->setObjectName(QStringLiteral("cbShow"));
    auto* close = MakeButton("btnClose", QStringLiteral("&Close"), this);
    close->setDefault(true);

    auto* heading = new QHBoxLayout;
    heading->addWidget(picture);
    heading->addWidget(know, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_show, 1);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);

    connect(next, &QPushButton::clicked, this, [this] { showTip(core::NextTip(m_index, int(m_tips->texts().size()))); });
    connect(previous, &QPushButton::clicked, this,
            [this] { showTip(core::PreviousTip(m_index, int(m_tips->texts().size()))); });
    connect(close, &QPushButton::clicked, this, [this] {
        m_store.WriteSetting(core::key::ShowTips, core::BoolToYesNo(m_show->isChecked()));
        accept();
    });

    ApplyLanguage(this);
    m_show->setChecked(core::ReadSwitch(m_store, core::key::ShowTips));
    m_index = core::ReadNumber(m_store, core::key::LastTip);
    showTip(core::NextTip(m_index, int(m_tips->texts().size())));
    close->setFocus();
}

QString TfrmTips::shownTip() const
{
    return m_text->toPlainText();
}

void TfrmTips::showTip(int index)
{
    m_index = index;
    // A language file may leave no tips: the box stays empty and the index is not stored.
    if (index < 0 || index >= m_tips->texts().size()) {
        m_text->clear();
        return;
    }
    m_text->setPlainText(m_tips->texts().at(index));
    m_store.WriteSetting(core::key::LastTip, std::to_string(index));
}

// ---- Donation appeal --------------------------------------------------------------------------

TfrmDonate::TfrmDonate(Services services, QWidget* parent)
    : QDialog(parent)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmDonate"));
    setWindowTitle(QStringLiteral("Keep Pelto Browser Alive and Powerful"));
    setFixedSize(489, 355);
    setAutoFillBackground(true);
    QPalette green = palette();
    green.setColor(QPalette::Window, QColor(0xE6, 0xF5, 0xE0));
    setPalette(green);
    setFont(SmallFont());
    const bool chinese = m_services.languageFile == kChineseFile;
    const QColor darkBlue(0x00, 0x00, 0x80);

    auto* appeal = new QPlainTextEdit(this);
    appeal->setObjectName(QStringLiteral("mmDonate"));
    appeal->setReadOnly(true);
    appeal->setFrameShape(QFrame::NoFrame);
    appeal->viewport()->setAutoFillBackground(false);
    QStringList lines;
    for (const char* paragraph : kAppeal) lines << QString::fromUtf8(paragraph) << QString();
    lines.removeLast();
    appeal->setPlainText(lines.join(QLatin1Char('\n')));
    if (m_services.languageFile != InterfaceLanguage::kEnglishFile) {
        QFont font = appeal->font();
        font.setPointSize(10);
        appeal->setFont(font);
        QPalette blue = appeal->palette();
        blue.setColor(QPalette::Text, darkBlue);
        appeal->setPalette(blue);
    }

    // The Chinese panel: the ways to give from China, over the appeal.
    auto* chinesePanel = new QWidget(this);
    chinesePanel->setObjectName(QStringLiteral("pnlCN"));
    auto* chineseLayout = new QVBoxLayout(chinesePanel);
    for (const char* text : {"\xE6\x82\xA8\xE5\xA5\xBD\xEF\xBC\x81",
                             "Pelto Browser \xE6\x98\xAF\xE5\x85\x8D\xE8\xB4\xB9\xE8\xBD\xAF\xE4\xBB\xB6\xE3\x80\x82"
                             "\xE6\x82\xA8\xE7\x9A\x84\xE6\x8D\x90\xE6\xAC\xBE\xE8\xAE\xA9\xE5\xAE\x83\xE7\xBB\xA7"
                             "\xE7\xBB\xAD\xE5\x8F\x91\xE5\xB1\x95\xE3\x80\x82",
                             "\xE8\xAF\xB7\xE7\x82\xB9\xE5\x87\xBB\xE4\xB8\x8B\xE9\x9D\xA2\xE7\x9A\x84\xE9\x93\xBE"
                             "\xE6\x8E\xA5\xEF\xBC\x8C\xE5\x9C\xA8\xE6\x96\xB0\xE9\xA1\xB5\xE9\x9D\xA2\xE4\xB8\xAD"
                             "\xE9\x80\x89\xE6\x8B\xA9\xE6\x8D\x90\xE6\xAC\xBE\xE6\x96\xB9\xE5\xBC\x8F\xE3\x80\x82"}) {
        auto* label = new QLabel(QString::fromUtf8(text), chinesePanel);
        label->setWordWrap(true);
        chineseLayout->addWidget(label);
    }
    auto* chineseLink = new QPushButton(QString::fromUtf8("\xE4\xB8\xBA Pelto Browser \xE6\x8D\x90\xE6\xAC\xBE..."),
                                        chinesePanel);
    chineseLink->setObjectName(QStringLiteral("lblCNDonate"));
    chineseLink->setFlat(true);
    chineseLink->setCursor(Qt::PointingHandCursor);
    chineseLayout->addWidget(chineseLink);
    chineseLayout->addWidget(new QLabel(QString::fromUtf8("\xE8\xB0\xA2\xE8\xB0\xA2\xEF\xBC\x81"), chinesePanel));
    chineseLayout->addStretch(1);
    chinesePanel->setVisible(chinese);
    appeal->setVisible(!chinese);

    m_amount = new QComboBox(this);
    m_amount->setObjectName(QStringLiteral("cbAmount"));
    m_amount->addItems({QStringLiteral("$10 USD"), QStringLiteral("$15 USD"), QStringLiteral("$20 USD"),
                        QStringLiteral("$30 USD"), QStringLiteral("PayPal...")});
    m_amount->setCurrentIndex(1);
    if (!chinese) m_amount->setItemText(4, Q(core::DonationCurrencyFor(m_services.systemLanguage).caption));
    auto* donate = MakeButton("btnDonate", QStringLiteral("Donate"), this);
    donate->setDefault(true);
    donate->setEnabled(!chinese);
    m_show = new QCheckBox(QStringLiteral("Show this frame when Pelto Browser starts"), this);
    m_show->setObjectName(QStringLiteral("cbShow"));
    QPalette blue = m_show->palette();
    blue.setColor(QPalette::WindowText, darkBlue);
    m_show->setPalette(blue);
    auto* close = MakeButton("btnClose", QStringLiteral("Close"), this);

    auto* amountRow = new QHBoxLayout;
    amountRow->addStretch(1);
    amountRow->addWidget(m_amount);
    amountRow->addWidget(donate);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_show, 1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(appeal, 1);
    layout->addWidget(chinesePanel, 1);
    layout->addLayout(amountRow);
    layout->addLayout(bottom);

    connect(donate, &QPushButton::clicked, this, &TfrmDonate::donate);
    connect(close, &QPushButton::clicked, this, [this] {
        storeSwitch();
        reject();
    });
    connect(chineseLink, &QPushButton::clicked, this, [this] {
        storeSwitch();
        if (m_services.openInNewPage) {
            m_services.openInNewPage(
                Q(core::DonationAddress(m_services.donationPage.toStdString(), "any", "CNY")));
        }
        accept();
    });

    ApplyLanguage(this);
    m_show->setChecked(core::ReadSwitch(*m_services.store, core::key::ShowDonations));
    donate->setFocus();
}

void TfrmDonate::storeSwitch()
{
    m_services.store->WriteSetting(core::key::ShowDonations, core::BoolToYesNo(m_show->isChecked()));
}

void TfrmDonate::donate()
{
    storeSwitch();
    static constexpr std::string_view kAmounts[] = {"10", "15", "20", "30"};
    const int item = m_amount->currentIndex();
    const bool fixed = item >= 0 && item < 4;
    const std::string_view currency = fixed ? "USD" : core::DonationCurrencyFor(m_services.systemLanguage).code;
    const std::string address = core::DonationAddress(m_services.donationPage.toStdString(),
                                                      fixed ? kAmounts[item] : "any", currency);
    if (m_services.openInNewPage) m_services.openInNewPage(Q(address));
    accept();
}

// ---- Open a link ------------------------------------------------------------------------------

void LinkBox::hidePopup()
{
    const bool chose = view() && view()->isVisible() && view()->currentIndex().isValid() &&
                       view()->underMouse();
    QComboBox::hidePopup();
    if (chose) emit entryChosen();
}

TfrmOpenLink::TfrmOpenLink(Services services, QWidget* parent)
    : QDialog(parent)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmOpenLink"));
    setWindowTitle(QStringLiteral("Open a Link"));
    setFixedSize(427, 176);

    auto* please = new QLabel(QStringLiteral("Please type the link to be open below:"), this);
    please->setObjectName(QStringLiteral("lblplz"));
    m_link = new LinkBox(this);
    m_link->setObjectName(QStringLiteral("cbLink"));
    m_link->setEditable(true);
    m_link->setInsertPolicy(QComboBox::NoInsert);
    if (m_services.keyStore) {
        for (const std::string& address : platform::TypedAddressesStore(*m_services.keyStore).load()) {
            m_link->addItem(Q(address));
        }
    }
    m_link->setCurrentIndex(-1);
    m_link->setEditText(QString());
    m_new = new QCheckBox(QStringLiteral("Open in a new window"), this);
    m_new->setObjectName(QStringLiteral("cbNew"));
    m_back = new QCheckBox(QStringLiteral("Open in the background"), this);
    m_back->setObjectName(QStringLiteral("cbBack"));
    m_back->setEnabled(false);
    auto* ok = MakeButton("btnOK", QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = MakeButton("btnCancel", QStringLiteral("Cancel"), this);
    auto* browse = MakeButton("btnBrowse", QStringLiteral("Browse..."), this);

    auto* checks = new QHBoxLayout;
    checks->addWidget(m_new);
    checks->addWidget(m_back);
    checks->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(browse);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(please);
    layout->addWidget(m_link);
    layout->addLayout(checks);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_new, &QCheckBox::toggled, m_back, &QCheckBox::setEnabled);
    connect(ok, &QPushButton::clicked, this, &TfrmOpenLink::openLink);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_link, &LinkBox::entryChosen, this, &TfrmOpenLink::openLink);
    connect(browse, &QPushButton::clicked, this, [this] {
        QString file;
        if (m_services.chooseFile) {
            file = m_services.chooseFile();
        } else {
            file = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                QStringLiteral("HTML Files (*.url *.htm *.html);;All Files (*)"),
                                                nullptr, QFileDialog::Options());
        }
        if (!file.isEmpty()) m_link->setEditText(file);
    });

    ApplyLanguage(this);
    m_link->setFocus();
}

void TfrmOpenLink::openLink()
{
    const QString address = m_link->currentText().trimmed();
    if (m_services.keyStore) {
        core::TypedAddressList list;
        for (int i = 0; i < m_link->count(); ++i) list.push_back(m_link->itemText(i).toStdString());
        list = core::AddTypedAddress(std::move(list), address.toStdString());
        platform::TypedAddressesStore(*m_services.keyStore).save(list);
        if (m_services.reloadTypedAddresses) m_services.reloadTypedAddresses();
    }
    PageList* pages = m_services.pages;
    TfrmPage* page = nullptr;
    if (pages && (pages->pageCount() == 0 || m_new->isChecked())) {
        page = pages->CreatePage(false, !m_back->isChecked());
    } else if (pages) {
        page = pages->activePage();
    }
    if (page && !address.isEmpty()) NavigatePage(page, address);
    accept();
}

// ---- The commands -----------------------------------------------------------------------------

MinorDialogs::MinorDialogs(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

void MinorDialogs::attach(ActionRegistry& actions)
{
    actions.onTriggered(core::act::actAbout, [this] { showAbout(); });
    actions.onTriggered(core::act::actTips, [this] { showTips(); });
    actions.onTriggered(core::act::actDonate, [this] { showDonate(); });
    actions.onTriggered(core::act::actOpenLink, [this] { showOpenLink(); });
}

QPoint MinorDialogs::storedCorner() const
{
    core::SettingsStore& store = *m_services.store;
    return QPoint(store.ReadIntSetting(core::key::Left, 0), store.ReadIntSetting(core::key::Top, 0));
}

void MinorDialogs::showStartDialogs()
{
    // The keys are read and written now; the dialogs wait on the user, so they come up once
    // the start is over and the start pages load behind them.
    const bool tips = core::TipsAtStart(*m_services.store);
    const bool donate = core::DonationAtStart(*m_services.store);
    if (!tips && !donate) return;
    QTimer::singleShot(0, this, [this, tips, donate] {
        const auto run = m_services.runStartDialog ? m_services.runStartDialog : [](QDialog& dialog) { dialog.exec(); };
        if (tips) showTips(run);
        if (donate) showDonate(run);
    });
}

void MinorDialogs::showAbout()
{
    TfrmAbout about(m_services.starting, storedCorner(), m_services.dialogParent);
    about.exec();
}

void MinorDialogs::showTips()
{
    showTips([](QDialog& dialog) { dialog.exec(); });
}

void MinorDialogs::showDonate()
{
    showDonate([](QDialog& dialog) { dialog.exec(); });
}

void MinorDialogs::showTips(const std::function<void(QDialog&)>& run)
{
    TfrmTips tips(*m_services.store, m_services.languageFile, m_services.dialogParent);
    run(tips);
}

void MinorDialogs::showDonate(const std::function<void(QDialog&)>& run)
{
    TfrmDonate::Services services;
    services.store = m_services.store;
    services.languageFile = m_services.languageFile;
    services.systemLanguage = m_services.systemLanguage;
    services.donationPage = m_services.donationPage;
    PageList* pages = m_services.pages;
    services.openInNewPage = [pages](const QString& address) {
        if (TfrmPage* page = pages ? pages->CreatePage(false, true) : nullptr) NavigatePage(page, address);
    };
    TfrmDonate donate(std::move(services), m_services.dialogParent);
    run(donate);
}

void MinorDialogs::showOpenLink()
{
    TfrmOpenLink::Services services;
    services.keyStore = m_services.keyStore;
    services.pages = m_services.pages;
    services.reloadTypedAddresses = m_services.reloadTypedAddresses;
    TfrmOpenLink dialog(std::move(services), m_services.dialogParent);
    dialog.exec();
}

QString DonationPage()
{
    const QString override = qEnvironmentVariable("PELTO_DONATION_PAGE");
    return override.isEmpty() ? QStringLiteral(PELTO_DONATION_PAGE) : override;
}

TfrmAbout* ShowSplash(core::SettingsStore& store, std::function<bool()> starting)
{
    if (!core::ReadSwitch(store, core::key::ShowSplash)) return nullptr;
    const QPoint corner(store.ReadIntSetting(core::key::Left, 0), store.ReadIntSetting(core::key::Top, 0));
    auto* splash = new TfrmAbout(std::move(starting), corner);
    // A splash, not a window to type into: the keyboard stays where the user puts it.
    splash->setWindowFlags(splash->windowFlags() | Qt::SplashScreen | Qt::WindowDoesNotAcceptFocus);
    splash->setAttribute(Qt::WA_ShowWithoutActivating);
    splash->show();
    splash->repaint();
    return splash;
}

}  // namespace pelto::ui

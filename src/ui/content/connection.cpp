#include "ui/content/connection.h"

#include "core/app/action_ids.h"
#include "core/app/general_settings.h"
#include "platform/atomic_file.h"
#include "ui/base/action_registry.h"
#include "ui/base/applied_settings.h"

#include <QActionGroup>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>

namespace pelto::ui {

namespace {

// Larger files are no list of servers.
constexpr qint64 kMaximumListBytes = 4 * 1024 * 1024;


QPixmap connectionPicture(bool online)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = online ? QColor(0x20, 0x90, 0x30) : QColor(0x90, 0x90, 0x90);
    p.setPen(QPen(colour, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, 12, 12));
    p.drawLine(QPointF(2, 8), QPointF(14, 8));
    p.drawEllipse(QRectF(5.5, 2, 5, 12));
    if (!online) {
        p.setPen(QPen(Qt::red, 1.8));
        p.drawLine(QPointF(3, 13), QPointF(13, 3));
    }
    return pixmap;
}

}  // namespace

Connection::Connection(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    if (m_services.statusBar) {
        m_imgOnline = new QLabel(m_services.statusBar);
        m_imgOnline->setObjectName(QStringLiteral("ImgOnline"));
        m_imgOnline->setPixmap(connectionPicture(true));
        m_imgOnline->setToolTip(MessageQText(core::Msg::sWorkingOnline));
        m_imgOffline = new QLabel(m_services.statusBar);
        m_imgOffline->setObjectName(QStringLiteral("ImgOffline"));
        m_imgOffline->setPixmap(connectionPicture(false));
        m_imgOffline->setToolTip(MessageQText(core::Msg::sWorkingOffline));
        for (QLabel* label : {m_imgOnline, m_imgOffline}) {
            label->installEventFilter(this);
            m_services.statusBar->addPermanentWidget(label);
        }
    }
    refreshIndicator();
}

void Connection::attach(ActionRegistry& actions)
{
    m_actions = &actions;
    actions.onTriggered(core::act::actOffline, [this] {
        SetOffline(!IsOffline());
        refreshIndicator();
    });
    actions.onTriggered(core::act::actCNTDirect, [this] { choose(std::string(core::kConnectDirectly)); });
    actions.onTriggered(core::act::actIEConnection, [this] { chooseSystemSetting(); });
    actions.onTriggered(core::act::actCustomizeProxy, [this] {
        if (m_services.customize)
            m_services.customize();
        BuildProxyMenu();
    });
    actions.setEnabledRule(core::act::actCustomizeProxy, [this] { return bool(m_services.customize); });
    actions.action(core::act::actIEConnection)->setChecked(true);
    refreshIndicator();
}

void Connection::setProxyMenu(QMenu* menu)
{
    m_menu = menu;
    // The list is read when the submenu opens, never at start.
    if (menu)
        connect(menu, &QMenu::aboutToShow, this, &Connection::BuildProxyMenu);
}

std::string Connection::current() const
{
    return m_services.settings ? m_services.settings->settings().Proxy : std::string();
}

void Connection::BuildProxyMenu()
{
    if (!m_actions)
        return;
    const std::string value = current();
    if (value.empty())
        m_actions->action(core::act::actIEConnection)->setChecked(true);
    else if (value == core::kConnectDirectly)
        m_actions->action(core::act::actCNTDirect)->setChecked(true);

    const platform::ReadResult read = platform::readWholeFile(proxiesFile(), kMaximumListBytes);
    if (read.status == platform::ReadStatus::Missing)
        return;
    QActionGroup* group = m_actions->action(core::act::actCNTDirect)->actionGroup();
    for (QAction* entry : std::exchange(m_entries, {})) {
        group->removeAction(entry);
        delete entry;
    }
    delete m_separator;
    if (read.status != platform::ReadStatus::Ok || !m_menu)
        return;
    m_separator = m_menu->addSeparator();
    for (const std::string& line : core::ReadProxyList({read.data.constData(), std::size_t(read.data.size())})) {
        const QString text = QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
        auto* entry = new QAction(text, m_menu);
        entry->setToolTip(text);
        entry->setCheckable(true);
        group->addAction(entry);
        m_menu->addAction(entry);
        if (line == value)
            entry->setChecked(true);
        connect(entry, &QAction::triggered, this, [this, line] { choose(line); });
        m_entries.append(entry);
    }
}

void Connection::choose(const std::string& value)
{
    if (m_services.settings)
        m_services.settings->setProxy(value);
    ApplyProxy();
    if (m_services.showStatus)
        m_services.showStatus(core::Msg::sNewConnections);
}

void Connection::chooseSystemSetting()
{
    if (m_actions)
        m_actions->action(core::act::actIEConnection)->setChecked(true);
    if (m_services.settings)
        m_services.settings->setProxy({});
    if (m_services.writeProxy)
        m_services.writeProxy({});
    // The desktop's setting is read at start; until then the program connects directly.
    const core::ProxyChoice direct = core::ParseProxyChoice(core::kConnectDirectly, m_port);
    if (m_services.setProxyUnusable)
        m_services.setProxyUnusable(false);
    if (m_services.applyProxy)
        m_services.applyProxy(direct);
    if (m_services.showInformation)
        m_services.showInformation(core::Msg::scfmUseIEProxy);
}

void Connection::ApplyProxy()
{
    const std::string value = current();
    if (m_services.writeProxy)
        m_services.writeProxy(value);
    const core::ProxyChoice choice = core::ParseProxyChoice(value, m_port);
    m_port = choice.port;
    if (m_services.setProxyUnusable)
        m_services.setProxyUnusable(choice.mode == core::ConnectionMode::Proxy && !choice.usable);
    // An empty choice leaves the connection as it is: the desktop's setting from the start.
    if (choice.mode == core::ConnectionMode::SystemSetting)
        return;
    if (m_services.applyProxy)
        m_services.applyProxy(choice);
}

void Connection::SetOffline(bool offline)
{
    m_offline = offline;
    if (m_services.setOffline)
        m_services.setOffline(offline);
}

void Connection::refreshIndicator()
{
    if (m_actions)
        m_actions->action(core::act::actOffline)->setChecked(m_offline);
    if (m_imgOnline) {
        m_imgOnline->setVisible(!m_offline);
        m_imgOffline->setVisible(m_offline);
    }
}

bool Connection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == m_imgOnline || watched == m_imgOffline)) {
        if (m_actions)
            m_actions->action(core::act::actOffline)->trigger();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pelto::ui

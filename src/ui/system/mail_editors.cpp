#include "ui/system/mail_editors.h"

#include "core/app/action_ids.h"
#include "core/system/mail_links.h"
#include "platform/desktop_apps.h"
#include "ui/base/action_registry.h"
#include "ui/engine/web_control.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QProcess>
#include <QUrl>

namespace pelto::ui {

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

void MailAndEditors::startMail(const core::MailTarget& target)
{
    const QString text = fromStd(target.text);
    bool started = false;
    switch (target.kind) {
    case core::MailTargetKind::DesktopHandler: {
        const QString mailType = QStringLiteral("x-scheme-handler/mailto");
        const platform::DesktopApps apps;
        if (const std::optional<core::DesktopEntry> handler = apps.defaultHandler(mailType.toStdString()))
            started = platform::DesktopApps::launch(*handler, text.isEmpty() ? QStringList() : QStringList {text});
        else if (platform::DesktopApps::desktopHasHandler(mailType))
            started = platform::DesktopApps::openWithDesktop(text.isEmpty() ? QStringLiteral("mailto:") : text);
        break;
    }
    case core::MailTargetKind::Program: {
        QStringList command = QProcess::splitCommand(text);
        if (!command.isEmpty()) {
            const QString program = command.takeFirst();
            started = QProcess::startDetached(program, command);
        }
        break;
    }
    case core::MailTargetKind::WebPage:
        m_host.openInNewPage(text);
        return;
    case core::MailTargetKind::Shell:
        started = QDesktopServices::openUrl(QUrl::fromUserInput(text));
        break;
    }
    // Without a word the user would take the command for broken.
    if (!started && m_host.warn)
        m_host.warn(ShownMessage(core::Msg::sNoMailProgram));
}

MailAndEditors::MailAndEditors(Host host, ActionRegistry& actions, QObject* parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_actions(actions)
{
    m_editors = new QMenu(actions.action(core::act::actEditors)->text(), m_host.menuParent);
    m_editors->setObjectName(QStringLiteral("mEditors"));
    m_editors->menuAction()->setEnabled(false);
    actions.action(core::act::actEditors)->setEnabled(false);
    const std::pair<std::string_view, core::MailCommand> commands[] = {
        {core::act::actReadMail, core::MailCommand::ReadMail},
        {core::act::actMail, core::MailCommand::Mail},
        {core::act::actNewMessage, core::MailCommand::NewMessage},
        {core::act::actSendLink, core::MailCommand::SendLink},
    };
    for (const auto& [name, command] : commands)
        actions.onTriggered(name, [this, command] { runMail(int(command)); });
    actions.setEnabledRule(core::act::actSendLink, [this] {
        // A blank page has no address worth sending.
        WebControl* control = m_host.activeControl();
        return control && !control->LocationURL().isEmpty() && control->LocationURL() != QLatin1String("about:blank");
    });
}

void MailAndEditors::applySettings()
{
    m_actions.action(core::act::actMail)->setVisible(!m_host.settings().ProgramEMailClient);
}

void MailAndEditors::runMail(int command)
{
    const core::GeneralSettings& settings = m_host.settings();
    QString address;
    QString title;
    if (WebControl* control = m_host.activeControl()) {
        address = control->LocationURL();
        title = control->LocationName();
    }
    const auto mailCommand = static_cast<core::MailCommand>(command);
    if (mailCommand == core::MailCommand::SendLink && address.isEmpty())
        return;
    startMail(core::MailTargetFor(mailCommand, settings.EMailClient, settings.ProgramEMailClient,
                                  address.toStdString(), title.toStdString()));
}

void MailAndEditors::BuildEditorsMenu()
{
    m_editors->clear();
    const platform::DesktopApps apps;
    for (const core::HtmlEditor& editor : core::HtmlEditors(apps.entries(), kOwnDesktopEntry)) {
        QAction* item = m_editors->addAction(QIcon::fromTheme(fromStd(editor.icon)), fromStd(editor.name));
        item->setObjectName(fromStd(editor.id));
        connect(item, &QAction::triggered, this, [this, editor] { edit(editor); });
        connect(m_editors, &QMenu::aboutToShow, item, [this, item] {
            WebControl* control = m_host.activeControl();
            item->setEnabled(control && control->hasDocument());
        });
    }
    const bool any = !m_editors->isEmpty();
    m_editors->menuAction()->setEnabled(any);
    m_actions.action(core::act::actEditors)->setEnabled(any);
}

void MailAndEditors::edit(const core::HtmlEditor& editor)
{
    WebControl* control = m_host.activeControl();
    if (!control || !control->hasDocument())
        return;
    core::DesktopEntry entry;
    entry.exec = editor.exec;
    const QUrl address(control->LocationURL());
    if (address.isLocalFile() && QFileInfo(address.toLocalFile()).isFile()) {
        platform::DesktopApps::launch(entry, {address.toLocalFile()});
        return;
    }
    const QDir temporary(QDir::tempPath());
    const std::string name = core::EditFileName(control->LocationName().toStdString(), [&](const std::string& each) {
        return temporary.exists(fromStd(each));
    });
    const QString path = temporary.filePath(fromStd(name));
    control->savePage(path, SaveFormat::HtmlOnly, [entry, path](bool ok) {
        if (ok)
            platform::DesktopApps::launch(entry, {path});
    });
}

}  // namespace pelto::ui

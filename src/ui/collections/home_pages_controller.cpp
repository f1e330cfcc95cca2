#include "ui/collections/home_pages_controller.h"

#include "ui/base/questions.h"

#include "core/app/action_ids.h"
#include "core/app/general_settings.h"
#include "core/collections/home_pages.h"
#include "platform/atomic_file.h"
#include "ui/base/action_registry.h"
#include "ui/base/menu_helpers.h"
#include "ui/base/page_list.h"
#include "ui/engine/web_control.h"
#include "ui/pages/page.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>

namespace pelto::ui {

namespace {

// A list of addresses; a larger file is not one.
constexpr qint64 kMaxHomePagesBytes = 4 * 1024 * 1024;

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

HomePages::HomePages(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_menu(new QMenu)
{
    m_menu->setObjectName(QStringLiteral("mHome"));
    m_menu->setToolTipsVisible(true);
}

HomePages::~HomePages()
{
    delete m_menu;
}

void HomePages::attach(ActionRegistry& actions)
{
    m_actions = &actions;
}

QString HomePages::homePagesFile() const
{
    return m_services.dataFolder.isEmpty() ? QString() : m_services.dataFolder + QStringLiteral("homepages.dat");
}

std::vector<std::string> HomePages::readHomePages() const
{
    const QString path = homePagesFile();
    if (path.isEmpty())
        return {};
    const platform::ReadResult file = platform::readWholeFile(path, kMaxHomePagesBytes);
    if (file.status != platform::ReadStatus::Ok)
        return {};
    return core::ReadHomePages(std::string_view(file.data.constData(), size_t(file.data.size())));
}

void HomePages::RefreshHomeMenu()
{
    ClearMenuFrom(m_menu, 0);
    m_listed.clear();
    if (homePagesFile().isEmpty() || !QFileInfo::exists(homePagesFile()))
        return;
    m_listed = readHomePages();
    const core::HomeMenuPlan plan = core::PlanHomeMenu(m_listed, m_services.settings->EnableOpenAllHome);
    const QIcon picture = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    for (const core::HomeMenuItem& item : plan.items) {
        QAction* page = AddMenuItem(m_menu, fromUtf8(item.caption));
        const QString address = fromUtf8(item.address);
        page->setIcon(picture);
        page->setToolTip(address);
        page->setStatusTip(address);
        connect(page, &QAction::triggered, this, [this, address] { OpenMenuLink(*m_services.pages, address); });
    }
    if (!plan.dropDown) {
        emit dropDownChanged(nullptr);
        return;
    }
    if (plan.openAllItem) {
        AddMenuSeparator(m_menu);
        connect(AddMenuItem(m_menu, MessageQText(core::Msg::COAH)), &QAction::triggered, this,
                &HomePages::OpenAllHomePages);
    }
    emit dropDownChanged(m_menu);
}

void HomePages::OpenExtraHomePages()
{
    for (const std::string& address : core::ExtraHomePagesToOpen(readHomePages()))
        m_services.pages->OpenInNewPage(address);
}

void HomePages::OpenAllHomePages()
{
    if (TfrmPage* page = m_services.pages->CreatePage(false, true))
        page->WB()->GoHome();
    OpenExtraHomePages();
}

void HomePages::OpenStartPages()
{
    const core::GeneralSettings& settings = *m_services.settings;
    const core::StartPagesPlan plan =
        core::PlanStartPages(m_services.pages->pageCount() > 0, settings.StartsWithHomePage,
                             settings.StartsWithExtraHomePage, settings.StartupMode, m_listed);
    if (plan.openMaxOn && m_services.openMaximized)
        m_services.openMaximized();
    if (plan.openHomePage) {
        if (TfrmPage* page = m_services.pages->CreatePage(false, true))
            page->WB()->GoHome();
    }
    for (const std::string& address : plan.extraPages)
        m_services.pages->OpenInNewPage(address);
    std::string_view command;
    switch (plan.arrange) {
    case core::StartArrangement::None:
        return;
    case core::StartArrangement::TileHorizontally:
        command = core::act::actTileHorizontally;
        break;
    case core::StartArrangement::TileVertically:
        command = core::act::actTileVertically;
        break;
    case core::StartArrangement::Cascade:
        command = core::act::actCascade;
        break;
    }
    if (m_actions) {
        // The window commands act on the pages they find enabled for.
        m_actions->updateAll();
        m_actions->action(command)->trigger();
    }
}

}  // namespace pelto::ui

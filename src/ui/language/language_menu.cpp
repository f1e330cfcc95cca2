#include "ui/language/language_menu.h"

#include "core/app/action_table.h"
#include "ui/base/action_registry.h"
#include "ui/language/interface_language.h"

#include <QAction>
#include <QWidget>

namespace pelto::ui {

LanguageMenu::LanguageMenu(Services services, QObject* parent) : QObject(parent), m_services(std::move(services)) {}

void LanguageMenu::attach(ActionRegistry& actions)
{
    m_actions = &actions;
    for (const core::ActionSpec& entry : core::MainWindowActions()) {
        if (!core::IsLanguageAction(entry.name))
            continue;
        actions.onTriggered(entry.name, [this, file = std::string(entry.hint)] { choose(file); });
    }
    updateChecks();
}

void LanguageMenu::updateChecks()
{
    if (!m_actions)
        return;
    const std::string inUse = m_services.fileInUse();
    for (const core::ActionSpec& entry : core::MainWindowActions()) {
        if (core::IsLanguageAction(entry.name))
            m_actions->action(entry.name)->setChecked(entry.hint == inUse);
    }
}

void LanguageMenu::choose(const std::string& file)
{
    m_services.storeFile(file);
    if (InterfaceLanguage* language = InterfaceLanguage::current()) {
        language->setFileName(file);
        language->apply(m_services.mainWindow, true);
    }
    updateChecks();
}

}  // namespace pelto::ui

#pragma once

#include <QObject>

#include <functional>
#include <string>

class QWidget;

namespace pelto::ui {

class ActionRegistry;

// The Interface Language menu: one checked command per language file; choosing one stores the
// file as `LangFile` and applies it to the main window at once.
class LanguageMenu : public QObject {
    Q_OBJECT
public:
    struct Services {
        QWidget* mainWindow = nullptr;
        // The file in use and storing a new one (the settings' `LangFile`).
        std::function<std::string()> fileInUse;
        std::function<void(const std::string&)> storeFile;
    };

    LanguageMenu(Services services, QObject* parent);

    void attach(ActionRegistry& actions);
    // Checks the language whose file is in use.
    void updateChecks();

private:
    void choose(const std::string& file);

    Services m_services;
    ActionRegistry* m_actions = nullptr;
};

}  // namespace pelto::ui

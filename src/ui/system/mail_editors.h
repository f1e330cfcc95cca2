#pragma once

#include "core/app/general_settings.h"
#include "core/system/desktop_entries.h"
#include "core/system/mail_links.h"
#include "ui/base/questions.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QMenu;
class QWidget;

namespace pelto::ui {

class ActionRegistry;
class WebControl;

// The program's own desktop entry, left out of the HTML editors.
inline constexpr const char* kOwnDesktopEntry = "pelto-browser.desktop";

// Work handed to the desktop's other programs: reading and writing mail through the desktop's
// mail handler (or the mail program or web mail the settings name), and editing the current page
// in one of the desktop's HTML editors.
class MailAndEditors : public QObject {
    Q_OBJECT
public:
    struct Host {
        QWidget* menuParent = nullptr;
        std::function<WebControl*()> activeControl;
        std::function<void(const QString&)> openInNewPage;
        std::function<const core::GeneralSettings&()> settings;
        std::function<void(const ShownMessage&)> warn;
    };

    MailAndEditors(Host host, ActionRegistry& actions, QObject* parent = nullptr);

    // "HTML Editor": one item per editor once BuildEditorsMenu has run.
    QMenu* editorsMenu() const { return m_editors; }
    // Fills the editors menu from the desktop's entries that open HTML.
    void BuildEditorsMenu();
    // The web mail item shows only while mail goes to a web mail address.
    void applySettings();

private:
    void runMail(int command);
    // Starts what a mail command names; says so when nothing can take it.
    void startMail(const core::MailTarget& target);
    void edit(const core::HtmlEditor& editor);

    Host m_host;
    ActionRegistry& m_actions;
    QMenu* m_editors = nullptr;
};

}  // namespace pelto::ui

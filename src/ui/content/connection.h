#pragma once

#include "ui/base/questions.h"

#include "core/content/proxy_list.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;

namespace pelto::ui {

class ActionRegistry;
class AppliedSettings;

// How the program reaches the network: the Proxy submenu (the system's setting, a direct
// connection or one server of proxies.dat), and "Work Offline" with its indicator on the status
// bar. The choice goes to the engine's pages and to the program's own clients alike.
class Connection : public QObject {
    Q_OBJECT
public:
    struct Services {
        AppliedSettings* settings = nullptr;
        // Writes the choice under the key Proxy at once.
        std::function<void(const std::string& value)> writeProxy;
        QString dataFolder;             // holds proxies.dat; with a trailing slash
        QStatusBar* statusBar = nullptr;  // gets the online and offline pictures
        // Refuses every page request while offline, and while the chosen proxy is unusable.
        std::function<void(bool offline)> setOffline;
        std::function<void(bool unusable)> setProxyUnusable;
        // Applies the choice to the engine and the program's own clients.
        std::function<void(const core::ProxyChoice&)> applyProxy;
        std::function<void(const ShownMessage&)> showInformation;
        std::function<void(const ShownMessage&)> showStatus;
        // Opens the editing of the server list; the submenu follows the file after it.
        std::function<void()> customize;
    };

    explicit Connection(Services services, QObject* parent = nullptr);

    void attach(ActionRegistry& actions);
    // The Proxy submenu, whose fixed items the menu layout made; the servers follow them.
    void setProxyMenu(QMenu* menu);

    // Rebuilds the servers of the submenu from proxies.dat and places the check mark.
    void BuildProxyMenu();
    // Stores the current choice and applies it.
    void ApplyProxy();

    bool IsOffline() const { return m_offline; }
    void SetOffline(bool offline);
    // Shows the online or the offline picture, and the command's check mark.
    void refreshIndicator();

    QLabel* onlinePicture() const { return m_imgOnline; }
    QLabel* offlinePicture() const { return m_imgOffline; }
    QString proxiesFile() const { return m_services.dataFolder + QStringLiteral("proxies.dat"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const std::string& value);
    void chooseSystemSetting();
    std::string current() const;

    Services m_services;
    ActionRegistry* m_actions = nullptr;
    QPointer<QMenu> m_menu;
    QList<QAction*> m_entries;
    QPointer<QAction> m_separator;
    QLabel* m_imgOnline = nullptr;
    QLabel* m_imgOffline = nullptr;
    bool m_offline = false;
    // The port in use, kept when a choice names none that can be used.
    std::uint16_t m_port = 0;
};

}  // namespace pelto::ui

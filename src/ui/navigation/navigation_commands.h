#pragma once

#include <QObject>

#include <QString>

#include <functional>
#include <optional>

namespace pelto::core {
struct GeneralSettings;
}

namespace pelto::ui {

class ActionRegistry;
class PageList;

// The New family (blank, current, home page, from the clipboard, and New, which runs the one
// the settings make the default), Back, Forward, Stop, Refresh and Home.
class NavigationCommands : public QObject {
    Q_OBJECT
public:
    struct Host {
        // After a new page from the New family: the address box takes the focus and the typing,
        // when the address bar is shown.
        std::function<void()> startAddressTyping;
        // The clipboard's text, or nothing when it holds no text.
        std::function<std::optional<QString>()> clipboardText;
        // Whether the clipboard holds text; asked by the enabling rule, so it should be cheap.
        std::function<bool()> clipboardHasText;
    };

    // The commands act on the list's active page or make new pages; the settings say which
    // entry New runs.
    NavigationCommands(PageList& pages, const core::GeneralSettings& settings, Host host, QObject* parent = nullptr);

    void attach(ActionRegistry& actions);
    // Shows the default entry of the New menu after the settings changed.
    void settingsChanged();

    void New();
    void newBlank();
    void newCurrent();
    void newHomepage();
    void newFromClipboard();
    void back();
    void forward();
    void stop();
    void refresh();
    void home();

private:
    PageList& m_pages;
    const core::GeneralSettings& m_settings;
    Host m_host;
    // The values of DefaultNewPage.
    static constexpr int kNewBlank = 0;
    static constexpr int kNewCurrent = 1;
    static constexpr int kNewHomepage = 2;

    ActionRegistry* m_actions = nullptr;
    // The New menu's default item, which New runs.
    int m_defaultNew = kNewCurrent;
};

}  // namespace pelto::ui

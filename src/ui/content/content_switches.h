#pragma once

#include "core/content/request_rules.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace pelto::core {
struct GeneralSettings;
}

namespace pelto::ui {

class ActionRegistry;
class AppliedSettings;
class PageList;

// The content switches every page follows: the download options (pictures, videos, sounds,
// scripts, Java, ActiveX) and the forms auto-complete on each page's control, and the request
// rules the engine holds every request against (pictures and videos, the Flash filter, and the
// connection's refusals). Applying the settings pushes them to every open page, and a page
// showing an address reloads when a switch changed; a toggle from a menu reloads nothing. A new
// page asks for the download options as it is made.
class ContentSwitches {
public:
    struct Services {
        AppliedSettings* settings = nullptr;
        // Writes a switch to the settings at once.
        std::function<void(std::string_view key, bool on)> writeSwitch;
        // Hands the request rules to the engine.
        std::function<void(const core::RequestRules&)> setRequestRules;
    };

    ContentSwitches(PageList& pages, Services services);

    // Attaches the seven switch commands and shows the switches' states.
    void attach(ActionRegistry& actions);
    // Takes the switches of the settings just applied and pushes them to the open pages.
    void apply(const core::GeneralSettings& settings);
    // The download options of every page.
    std::uint32_t downloadFlags() const { return m_downloadFlags; }

    // The Flash filter: on, every http request for a Flash file is answered empty. Stop returns
    // true when the filter was on.
    void StartFlashFilter();
    bool StopFlashFilter();
    bool flashFilterOn() const { return m_rules.flashFilter; }

    // The connection's refusals: working offline, and a chosen proxy with no server or port.
    void setOffline(bool offline);
    void setProxyUnusable(bool unusable);
    const core::RequestRules& requestRules() const { return m_rules; }

private:
    void switchToggled(bool core::GeneralSettings::*field, std::string_view key, bool on);
    void pushFlags(const core::GeneralSettings& settings, bool reload);
    void pushRules();

    PageList& m_pages;
    Services m_services;
    ActionRegistry* m_actions = nullptr;
    std::uint32_t m_downloadFlags = 0;
    core::RequestRules m_rules;
};

}  // namespace pelto::ui

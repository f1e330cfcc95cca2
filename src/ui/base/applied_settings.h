#pragma once

#include "core/app/general_settings.h"

#include <utility>

namespace pelto::ui {

// The general settings as last applied. The main window owns them and replaces them at each
// apply; the features read them through a const reference. The few switches a feature's own
// command changes between two applies (the popup blocker's three, "OpenMax", the exit choice)
// have a setter each; that feature writes the setting to the store itself.
class AppliedSettings {
public:
    const core::GeneralSettings& settings() const { return m_settings; }
    // Takes the settings just read from the store.
    void replace(core::GeneralSettings settings) { m_settings = std::move(settings); }

    void setStopAutoPopup(bool on) { m_settings.StopAutoPopup = on; }
    void setKPPlaySound(bool on) { m_settings.KPPlaySound = on; }
    void setPopupForeground(bool on) { m_settings.PopupForeground = on; }
    void setOpenMax(bool on) { m_settings.OpenMax = on; }
    void setActionWhenExit(int action) { m_settings.ActionWhenExit = action; }
    // A content switch by its field (ShowPictures, AllowFlash, ...), and the connection choice.
    void setSwitch(bool core::GeneralSettings::*field, bool on) { m_settings.*field = on; }
    void setProxy(std::string value) { m_settings.Proxy = std::move(value); }

private:
    core::GeneralSettings m_settings;
};

}  // namespace pelto::ui

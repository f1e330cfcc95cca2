#pragma once

// For every settings key the options dialog edits, a value other than its default that the
// dialog can show: the tests seed these and expect them back unchanged.

#include "core/app/settings_keys.h"
#include "core/app/settings_table.h"
#include "core/options/options_table.h"

#include <string>
#include <string_view>

namespace pelto::test {

inline std::string OptionSample(std::string_view key)
{
    using namespace core;
    if (key == key::KPSound) return "/sounds/blocked.wav";
    if (key == key::EMailClient) return "http://127.0.0.1/mail";
    if (key == key::Proxy) return "127.0.0.1:3128";
    if (key == key::SearchServer) return "www.google.de";
    if (key == key::SearchEncode) return "3";
    const SettingEntry* entry = FindSetting(key);
    const OptionControl* control = OptionControlForKey(key);
    if (!entry || !control) return {};
    if (control->kind == OptionKind::Radio) {
        for (const OptionChoice& choice : control->choices)
            if (choice.value != entry->defaultText) return std::string(choice.value);
    }
    if (entry->kind == SettingKind::Switch) return entry->defaultText == "yes" ? "no" : "yes";
    if (control->kind == OptionKind::Index) return entry->defaultText == "2" ? "1" : "2";
    return {};
}

}  // namespace pelto::test

#include "core/custom/button_set.h"

#include "core/app/bar_layout.h"
#include "core/app/settings_keys.h"
#include "core/custom/numbered_keys.h"

#include <algorithm>

namespace pelto::core {

namespace {

constexpr std::string_view kSetVersion = "8.0";
// A longer list is damage, not a button set.
constexpr int kMaxEntries = 10000;

}  // namespace

bool ApplyStoredButtonSet(SettingsStore& store, std::vector<ButtonSetItem>& items)
{
    if (store.ReadSetting(key::BtnsVersion, "") != kSetVersion) {
        DeleteNumberedKeys(store, key::ButtonPrefix);
        DeleteNumberedKeys(store, key::ButtonVPrefix);
        return false;
    }
    for (int n = 0; n < kMaxEntries && store.settingExists(NumberedKey(key::ButtonPrefix, n)); ++n) {
        const int tag = store.ReadIntSetting(NumberedKey(key::ButtonPrefix, n), -1);
        if (tag == -1)
            continue;
        const auto it = std::find_if(items.begin(), items.end(), [tag](const ButtonSetItem& i) { return i.tag == tag; });
        if (it == items.end())
            continue;
        ButtonSetItem item = *it;
        item.visible = IsYes(store.ReadSetting(NumberedKey(key::ButtonVPrefix, n), "yes"));
        items.erase(it);
        items.insert(items.begin() + std::min<std::size_t>(n, items.size()), item);
    }
    return true;
}

void SaveButtonSet(SettingsStore& store, std::span<const ButtonSetItem> items, int labelMode, int iconMode)
{
    int n = 0;
    for (const ButtonSetItem& item : items) {
        store.WriteSetting(NumberedKey(key::ButtonPrefix, n), std::to_string(item.tag));
        store.WriteSetting(NumberedKey(key::ButtonVPrefix, n), BoolToYesNo(item.visible));
        ++n;
    }
    store.WriteSetting(key::BtnText, std::to_string(labelMode));
    store.WriteSetting(key::BtnIcon, std::to_string(iconMode));
    store.WriteSetting(key::BtnsVersion, kSetVersion);
}

std::vector<ButtonSetItem> ResetButtonSet(const std::function<bool(int)>& present)
{
    std::vector<ButtonSetItem> items;
    for (const ButtonBarEntry& entry : StandardButtonLayout()) {
        if (present(entry.tag))
            items.push_back({entry.tag, !entry.hiddenByDefault});
    }
    return items;
}

std::optional<OtherButtonsChoice> ReadOtherButtons(SettingsStore& store)
{
    if (store.ReadSetting(key::OBtnsVersion, "") != kSetVersion) {
        DeleteNumberedKeys(store, key::OButtonPrefix, 1);
        return std::nullopt;
    }
    OtherButtonsChoice choice;
    choice.labelMode = store.ReadIntSetting(key::OBtnText, 0);
    for (int n = 1; n <= 16; ++n)
        choice.shown[n - 1] = IsYes(store.ReadSetting(NumberedKey(key::OButtonPrefix, n), "yes"));
    return choice;
}

void SaveOtherButtons(SettingsStore& store, const OtherButtonsChoice& choice)
{
    for (int n = 1; n <= 16; ++n)
        store.WriteSetting(NumberedKey(key::OButtonPrefix, n), BoolToYesNo(choice.shown[n - 1]));
    store.WriteSetting(key::OBtnText, std::to_string(choice.labelMode));
    store.WriteSetting(key::OBtnsVersion, kSetVersion);
}

int WindowControlWidth(const OtherButtonsChoice& choice)
{
    return 21 * int(std::count(choice.shown.begin() + 5, choice.shown.end(), true));
}

}  // namespace pelto::core

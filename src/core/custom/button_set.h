#pragma once

#include "core/app/settings_store.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace pelto::core {

// An item of the button bar as the stored set sees it: its tag and whether it is shown.
struct ButtonSetItem {
    int tag = 0;
    bool visible = true;
    friend bool operator==(const ButtonSetItem&, const ButtonSetItem&) = default;
};

// Applies the stored button set to the bar's items (in the bar's order): each stored entry moves
// the item of its tag to its place and sets whether it shows. Without a valid set
// (BtnsVersion) the stored entries are removed and the items stay as they are; false then.
bool ApplyStoredButtonSet(SettingsStore& store, std::vector<ButtonSetItem>& items);

// Stores the items in their order, the label mode and the icon size, and marks the set valid.
void SaveButtonSet(SettingsStore& store, std::span<const ButtonSetItem> items, int labelMode, int iconMode);

// The items of the bar in tag order, each shown unless it starts hidden: what "Reset" gives.
// present says which tags the bar holds.
std::vector<ButtonSetItem> ResetButtonSet(const std::function<bool(int tag)>& present);

// The sixteen other buttons (index 0 is button 1) and their label mode.
struct OtherButtonsChoice {
    std::array<bool, 16> shown {};
    int labelMode = 0;  // 0 selective text on right, 1 no text labels
    friend bool operator==(const OtherButtonsChoice&, const OtherButtonsChoice&) = default;
};

// The stored choice of the other buttons; without a valid one (OBtnsVersion) the stored entries
// are removed and nothing is returned.
std::optional<OtherButtonsChoice> ReadOtherButtons(SettingsStore& store);

// Stores the choice and marks it valid.
void SaveOtherButtons(SettingsStore& store, const OtherButtonsChoice& choice);

// How wide the window-control bar is with the shown buttons (21 pixels each; 0 hides the bar).
int WindowControlWidth(const OtherButtonsChoice& choice);

}  // namespace pelto::core

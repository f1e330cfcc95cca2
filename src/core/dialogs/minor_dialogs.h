#pragma once

#include "core/app/settings_store.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pelto::core {

// The tips the tips dialog shows, in order.
std::span<const std::string_view> BuiltInTips();

// The tip after `index` of `count` tips: the first one after the last, and after any index below
// 0 or past the end. -1 when there are no tips.
int NextTip(int index, int count);
// The tip before `index`: the last one before the first, and before any index out of range.
int PreviousTip(int index, int count);

// The start's tips step: true when the tips dialog opens. A switch that is on, or a tips
// version other than this program's, shows the tips and records both.
bool TipsAtStart(SettingsStore& store);

// The start's donation step, with its three keys: true when the appeal opens. The first start
// shows nothing, the second shows the appeal, later starts show it while the user leaves its
// switch on.
bool DonationAtStart(SettingsStore& store);

// The currency of the "any amount" item for a system language, with the item's caption.
struct DonationCurrency {
    std::string_view code;     // "USD", "EUR", ...
    std::string_view caption;  // "PayPal..." for US dollars
};
DonationCurrency DonationCurrencyFor(std::uint16_t languageId);

// The address the Donate button opens for an item: the project's donation page with the amount
// ("10", "15", ... or "any") and the currency as its query.
std::string DonationAddress(std::string_view donationPage, std::string_view amount, std::string_view currency);

// The version text the about form shows after its label.
std::string VersionLabel(std::string_view caption);

}  // namespace pelto::core

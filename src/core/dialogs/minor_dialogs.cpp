#include "core/dialogs/minor_dialogs.h"

#include "core/app/product.h"
#include "core/app/settings_keys.h"
#include "core/app/settings_table.h"

#include <array>

namespace pelto::core {
namespace {

constexpr std::array<std::string_view, 10> kTips{{
    "If you click a link in the web page with the middle mouse button, the link will be opened in a new window "
    "in the background.",
    "There are two handy mouse gestures in Pelto Browser. The first allows you to navigate backward one step by "
    "holding the right button down and then clicking on the left button simultaneously. The second allows you to "
    "navigate forward one step by reversing the buttons used: hold left, and click right. ",
    "Pelto Browser is able to block Flash Animations, Pictures, Sounds, and Videos which can save you up to 95% of "
    "your bandwidth. These options can be found in the Tools menu. ",
    "Pressing the CTRL key while opening a new page results in the new page being opened in the background. ",
    "Holding down the SHIFT key while opening a link, favorite, history item, recently open page, search result or "
    "even an address will result in the target being opened in a new window. ",
    "You should try the full screen mode and full desktop mode which can be found in the View menu. All toolbars "
    "are auto-hidden in those two modes. ",
    "Your open pages are safe: if Pelto Browser ever ends without closing properly, it offers to open every page "
    "you had open at its next start. ",
    "All toolbars of Pelto Browser are detachable. You can drag them anywhere on the screen. ",
    "You can close a window by clicking the tab button with the Middle mouse button, double-clicking the tab button "
    "with the Left mouse button, or clicking the tab button with the Left mouse button while holding down the CTRL "
    "key. ",
    "Pelto Browser can help you keep your privacy by clearing all records that are generated when you browse the "
    "internet. Try to do this by clicking Tools -> Clear Records to clear typed addresses, recently opened pages, "
    "web page passwords, cookies, history, search keywords and temporary Internet files. ",
}};

constexpr std::string_view kTipVersion = "2.0";
constexpr std::string_view kDonateVersion = "800200101";

struct CurrencyOf {
    std::uint16_t languageId;
    DonationCurrency currency;
};

constexpr DonationCurrency kPounds{"GBP", "Paypal (Pounds Sterling)..."};
constexpr DonationCurrency kCanadian{"CAD", "Paypal (Canadian Dollars)..."};
constexpr DonationCurrency kYen{"JPY", "Paypal (Yen)..."};
constexpr DonationCurrency kEuros{"EUR", "Paypal (Euros)..."};
constexpr DonationCurrency kDollars{"USD", "PayPal..."};

constexpr std::array<CurrencyOf, 18> kCurrencies{{
    {0x0809, kPounds}, {0x1009, kCanadian}, {0x0C0C, kCanadian}, {0x0411, kYen},
    {0x040C, kEuros}, {0x0407, kEuros}, {0x0413, kEuros}, {0x080C, kEuros}, {0x040A, kEuros}, {0x0C0A, kEuros},
    {0x0410, kEuros}, {0x0816, kEuros}, {0x0C07, kEuros}, {0x1007, kEuros}, {0x140C, kEuros}, {0x081D, kEuros},
    {0x1809, kEuros}, {0x0408, kEuros},
}};

}  // namespace

std::span<const std::string_view> BuiltInTips()
{
    return kTips;
}

int NextTip(int index, int count)
{
    if (count <= 0) return -1;
    if (index < 0) return 0;
    if (index < count - 1) return index + 1;
    return 0;
}

int PreviousTip(int index, int count)
{
    if (count <= 0) return -1;
    if (index > 0 && index <= count - 1) return index - 1;
    return count - 1;
}

bool TipsAtStart(SettingsStore& store)
{
    if (!IsYes(store.ReadSetting(key::ShowTips, "yes")) && store.ReadSetting(key::TipVersion, "") == kTipVersion) {
        return false;
    }
    store.WriteSetting(key::ShowTips, "yes");
    store.WriteSetting(key::TipVersion, kTipVersion);
    return true;
}

bool DonationAtStart(SettingsStore& store)
{
    if (store.ReadSetting(key::DFlag, "") == "no") store.WriteSetting(key::DFlag, "yes");
    if (store.ReadSetting(key::DonateVerion, "") != kDonateVersion) {
        store.WriteSetting(key::DFlag, "no");
        store.WriteSetting(key::DonateVerion, kDonateVersion);
        store.WriteSetting(key::ShowDonations, "yes");
    }
    if (store.ReadSetting(key::DFlag, "") == "yes") {
        store.WriteSetting(key::DFlag, "ok");
        return true;
    }
    return IsYes(store.ReadSetting(key::ShowDonations, "yes")) && store.ReadSetting(key::DFlag, "") == "ok";
}

DonationCurrency DonationCurrencyFor(std::uint16_t languageId)
{
    for (const CurrencyOf& entry : kCurrencies) {
        if (entry.languageId == languageId) return entry.currency;
    }
    return kDollars;
}

std::string DonationAddress(std::string_view donationPage, std::string_view amount, std::string_view currency)
{
    std::string address(donationPage);
    address += address.find('?') == std::string::npos ? '?' : '&';
    address += "amount=";
    address += amount;
    address += "&currency=";
    address += currency;
    return address;
}

std::string VersionLabel(std::string_view caption)
{
    return std::string(caption) + " " + std::string(kVersionText);
}

}  // namespace pelto::core

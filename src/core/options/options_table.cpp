#include "core/options/options_table.h"

#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"
#include "core/app/settings_table.h"
#include "core/navigation/document_tables.h"
#include "core/search/search_tables.h"

#include <algorithm>
#include <array>
#include <optional>

namespace pelto::core {

namespace {

constexpr std::array kPages = {
    OptionPage {"Home Page", "Home Page", 50},
    OptionPage {"Browsing Options", "Browsing Options", 21},
    OptionPage {"New Window", "New Page", 10},
    OptionPage {"Close Window", "Close Page", 23},
    OptionPage {"Mouse Buttons", "Middle Button", 11},
    OptionPage {"Recently Opened Pages", "Recent Pages", 27},
    OptionPage {"Auto-Complete", "Auto Complete", 25},
    OptionPage {"Tray Icon", "Tray Icon", 22},
    OptionPage {"Files and Protocols", "Files and Protocols", 26},
    OptionPage {"Email Client", "Email Client", 45},
    OptionPage {"Proxy Server", "Proxy Servers", 9},
    OptionPage {"Clear Records", "Cleaner", 24},
    OptionPage {"Search Engine", "Search Engine", 6},
    OptionPage {"Miscellaneous", "Miscellaneous", 26},
    OptionPage {"Exiting", "Close Pelto Browser", 28},
};

constexpr std::array<std::string_view, 4> kStartupModes = {"Maximize All", "Tile Horizontally", "Tile Vertically",
                                                           "Cascade"};

constexpr std::array kNewPageChoices = {
    OptionChoice {"chbNBlank", "Open a new blank page.", "0"},
    OptionChoice {"chbNCurrent", "Open the current page in a new window.", "1"},
    OptionChoice {"chbNHomePage", "Open home page in a new window.", "2"},
};
// The names are spelled as the dialog has always spelled them.
constexpr std::array kPopupChoices = {
    OptionChoice {"chbPopupForegound", "Foreground ", "yes"},
    OptionChoice {"chbPopupBackgound", "Background", "no"},
};
constexpr std::array kMiddleOpenChoices = {
    OptionChoice {"cbMOFore", "In the foreground ", "no"},
    OptionChoice {"cbMOBack", "In the background", "yes"},
};
constexpr std::array kMailChoices = {
    OptionChoice {"chbOExpress", "Outlook Express", "0"},
    OptionChoice {"chbEMailProgram", "Other Program:", "1"},
    OptionChoice {"chbWebMail", "Web Mail:", "2"},
};
constexpr std::array kExitChoices = {
    OptionChoice {"chbPromptExit", "Prompt to save all opened pages when exiting Pelto Browser.", "0"},
    OptionChoice {"chbSaveExit", "Automatically save all opened pages when exiting Pelto Browser.", "1"},
    OptionChoice {"chbExitDirectly", "Always exit Pelto Browser directly.", "2"},
};

constexpr std::array<std::string_view, 64> kSearchServers = {
    "www.google.com",    "www.google.ae",     "www.google.at",     "www.google.be",     "www.google.bg",
    "www.google.ca",     "www.google.ch",     "www.google.cl",     "www.google.cn",     "www.google.co.id",
    "www.google.co.il",  "www.google.co.in",  "www.google.co.jp",  "www.google.co.kr",  "www.google.co.nz",
    "www.google.co.th",  "www.google.co.uk",  "www.google.co.ve",  "www.google.co.za",  "www.google.com.ar",
    "www.google.com.au", "www.google.com.br", "www.google.com.co", "www.google.com.eg", "www.google.com.gr",
    "www.google.com.hk", "www.google.com.mx", "www.google.com.my", "www.google.com.pe", "www.google.com.ph",
    "www.google.com.pk", "www.google.com.sa", "www.google.com.sg", "www.google.com.tr", "www.google.com.tw",
    "www.google.com.ua", "www.google.com.vn", "www.google.cz",     "www.google.de",     "www.google.dk",
    "www.google.ee",     "www.google.es",     "www.google.fi",     "www.google.fr",     "www.google.gr",
    "www.google.hr",     "www.google.hu",     "www.google.ie",     "www.google.is",     "www.google.it",
    "www.google.lt",     "www.google.lv",     "www.google.nl",     "www.google.no",     "www.google.pl",
    "www.google.pt",     "www.google.ro",     "www.google.rs",     "www.google.ru",     "www.google.se",
    "www.google.si",     "www.google.sk",     "www.google.lu",     "www.google.li",
};

const std::vector<std::string_view>& encodingNames()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> result;
        for (const EncodingEntry& entry : Encodings()) result.push_back(entry.caption);
        return result;
    }();
    return names;
}

const std::vector<std::string_view>& languageNames()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> result;
        for (const SearchLanguage& language : SearchLanguages()) result.push_back(language.name);
        return result;
    }();
    return names;
}

using K = OptionKind;

const std::vector<OptionControl>& controls()
{
    static const std::vector<OptionControl> table = {
        // Home Page
        {0, "edtHomePage", "", "", K::StartPage},
        {0, "chbStartsWithHomePage", "Open Home page when Pelto Browser Starts.", key::StartsWithHomePage, K::Check},
        {0, "chbStartsWithExtraHomePage", "Open Extra Home pages when Pelto Browser Starts.",
         key::StartsWithExtraHomePage, K::Check},
        {0, "cbHPMode", "Startup Mode:", key::StartupMode, K::Index, {}, kStartupModes},
        // Browsing Options
        {1, "chbStopAutoPopup", "Block unwanted pop-up pages", key::StopAutoPopup, K::Check},
        {1, "cbKPPlaySound", "Play the following sound file when blocking", key::KPPlaySound, K::Check},
        {1, "edtKPSoundFile", "", key::KPSound, K::File},
        {1, "chbShowPictures", "Allow pictures", key::ShowPictures, K::Check},
        {1, "chbPlayVideos", "Allow videos", key::PlayVideos, K::Check},
        {1, "chbPlaySounds", "Allow sounds", key::PlaySounds, K::Check},
        {1, "chbAllowFlash", "Allow Flash animations", key::AllowFlash, K::Check},
        {1, "chbEnableActiveX", "Enable ActiveX", key::EnableActiveX, K::Check},
        {1, "chbEnableScripts", "Enable scripts", key::EnableScripts, K::Check},
        {1, "chbEnableJavaApplets", "Enable Java Applets", key::EnableJavaApplets, K::Check},
        // New Page
        {2, "chbNBlank", "", key::DefaultNewPage, K::Radio, kNewPageChoices},
        {2, "chbNewFavorite", "Favorites", key::NewFavorite, K::Check},
        {2, "chbNewHistory", "History", key::NewHistory, K::Check},
        {2, "chbNewAddress", "Address Box", key::NewAddress, K::Check},
        {2, "chbNewSearch", "Search Result", key::NewSearch, K::Check},
        {2, "chbPopupForegound", "", key::PopupForeground, K::Radio, kPopupChoices},
        // Close Page
        {3, "chbMClickClose", "Enable middle mouse button click the tab-button to close a window.", key::MClickClose,
         K::Check},
        {3, "chbLDbClickClose", "Enable left mouse button double click the tab-button to close a window.",
         key::LDbClickClose, K::Check},
        // Middle Button
        {4, "cbEnableMOpen", "Enable middle mouse button click to open a link in the web page", key::EnableMOpen,
         K::Check},
        {4, "cbMOFore", "", key::sMOpenBackG, K::Radio, kMiddleOpenChoices},
        {4, "cbBFGestures", "Enable mouse backward/forward gestures:", key::EnableBFGestures, K::Check},
        // Recent Pages
        {5, "chbEnableRecentPages", "Enable Recently Opened Page List.", key::EnableRecentPages, K::Check},
        // Auto Complete
        {6, "chbWebPageAutoComplete", "Enable Auto-Complete for web pages.", key::WebPageAutoComplete, K::Check},
        // Tray Icon
        {7, "chbEnableTrayIcon", "Enable Tray Icon.", key::EnableTrayIcon, K::Check},
        {7, "chbMinimizeToTray", "Minimize to system tray, when click [Minimize] button.", key::MinimizeToTray,
         K::Check},
        {7, "chbCloseToTray", "Minimize to system tray, when click [Close] button.", key::CloseToTray, K::Check},
        {7, "chbShowInTaskBar", "Show Pelto Browser in Taskbar (need to restart Pelto Browser).", key::ShowInTaskBar,
         K::Check},
        // Files and Protocols
        {8, "chbOpenHTM", "*.htm; *.html", "", K::Association},
        {8, "chbOpenMHTM", "*.mht; *.mhtml", "", K::Association},
        {8, "chbOpenURL", "*.url", "", K::Association},
        {8, "chbOpenHTTP", "http://", "", K::Association},
        {8, "chbOpenHTTPS", "https://", "", K::Association},
        {8, "chbOpenFTP", "ftp://", "", K::Association},
        {8, "chbCheckDefault", "Pelto Browser should check to see whether it is the default web browser.",
         key::CheckDefault, K::Check},
        // Email Client
        {9, "chbOExpress", "", key::ProgramEMailClient, K::Mail, kMailChoices, {}, key::EMailClient},
        // Proxy Servers
        {10, "lvProxy", "", key::Proxy, K::Proxy},
        // Cleaner
        {11, "chbClearAddress", "Typed Addresses", key::ClearAddress, K::Check},
        {11, "chbClearRecent", "Recent Pages", key::ClearRecent, K::Check},
        {11, "chbClearPasswords", "Auto-Complete Passwords", key::ClearPasswords, K::Check},
        {11, "chbClearCookies", "Cookies", key::ClearCoockies, K::Check},
        {11, "chbClearHistory", "History of Visited Web Pages", key::ClearHistory, K::Check},
        {11, "chbClearTemp", "Temporary Internet Files", key::ClearTemp, K::Check},
        {11, "chbClearSearchKeywords", "Search Keywords", key::ClearSearchKeywords, K::Check},
        {11, "chbAlwaysClearWhenExit", "Automatically clear checked item(s) every time exit Pelto Browser.",
         key::AlwaysClearWhenExit, K::Check},
        // Search Engine
        {12, "cbSearchEncode", "Keyword encoding:", key::SearchEncode, K::Index, {}, encodingNames()},
        {12, "cbSearchLang", "Result language:", key::SearchLang, K::Index, {}, languageNames()},
        {12, "cbSearchServer", "Search server:", key::SearchServer, K::Host, {}, kSearchServers},
        // Miscellaneous
        {13, "cbHideSplitter", "Hide splitter bar when the side bar is closed", key::HideSplitter, K::Check},
        {13, "cbShowGoBtn", "Show Go Button", key::OButton1, K::Check},
        {13, "chbSplash", "Show splash screen when Pelto Browser starts", key::ShowSplash, K::Check},
        {13, "cbSortFA", "Sort favorites alphabetically (need to restart Pelto Browser)", key::SortFA, K::Check},
        {13, "cbConfirmCloseAll", "Display confirmation for [Close All Windows]", key::ConfirmCloseAll, K::Check},
        {13, "cbConfirmCloseExcept", "Display confirmation for [Close All Except the Current]",
         key::ConfirmCloseExcept, K::Check},
        {13, "chbEnableOpenIdvGroup", "Enable opening of individual group items", key::EnableOpenIdvGroup, K::Check},
        {13, "chbEnableOpenAllFavo", "Show \"Open All Favorites in This Folder\"", key::EnableOpenAllFavo, K::Check},
        {13, "chbEnableOpenAllGroup", "Show \"Open All Links in This Group\"", key::EnableOpenAllGroup, K::Check},
        {13, "chbEnableOpenAllRecent", "Show \"Open All Recently Opened Pages\"", key::EnableOpenAllRecent,
         K::Check},
        {13, "chbEnableClearRecent", "Show \"Clear Recently Opened Page List\"", key::EnableClearRecent, K::Check},
        {13, "chbEnableOpenAllHome", "Show \"Open All Home Pages\"", key::EnableOpenAllHome, K::Check},
        {13, "chbAutoHideTop", "Auto hide the top panel in Full Screen/Desktop Mode", key::AutoHideTop, K::Check},
        {13, "chbAutoHideBottom", "Auto hide the bottom panel in Full Screen/Desktop Mode", key::AutoHideBottom,
         K::Check},
        // Close Pelto Browser
        {14, "chbPromptExit", "", key::ActionWhenExit, K::Radio, kExitChoices},
    };
    return table;
}

// A text a control can hold: not too long, on one line.
bool usableText(std::string_view text)
{
    return text.size() <= kMaxOptionText && text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// A host name as a list item can show it.
bool usableHost(std::string_view text)
{
    if (text.empty() || text.size() > 253) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
}

std::string defaultOf(std::string_view key, const OptionDefaults& defaults)
{
    if (key == key::KPSound) return defaults.kpSound;
    if (key == key::SearchEncode) return std::to_string(defaults.searchEncode);
    const SettingEntry* entry = FindSetting(key);
    return entry ? std::string(entry->defaultText) : std::string();
}

std::string switchText(std::string_view text) { return IsYes(text) ? "yes" : "no"; }

bool isSwitchKey(std::string_view key)
{
    const SettingEntry* entry = FindSetting(key);
    return entry && entry->kind == SettingKind::Switch;
}

// What a key shows for its stored text, or nothing when the text is junk for its control.
std::optional<std::string> shown(const OptionControl& control, std::string_view key, std::string_view text)
{
    if (isSwitchKey(key)) {
        const std::string value = switchText(text);
        if (control.kind != K::Radio) return value;
        for (const OptionChoice& choice : control.choices)
            if (choice.value == value) return value;
        return std::nullopt;
    }
    switch (control.kind) {
    case K::Radio: {
        const auto number = ParseDecimal(text);
        if (!number) return std::nullopt;
        for (const OptionChoice& choice : control.choices)
            if (ParseDecimal(choice.value) == number) return std::string(choice.value);
        return std::nullopt;
    }
    case K::Index: {
        const auto number = ParseDecimal(text);
        if (!number || *number < 0 || *number >= static_cast<int>(control.items.size())) return std::nullopt;
        return std::to_string(*number);
    }
    case K::Host:
        return usableHost(text) ? std::optional<std::string>(text) : std::nullopt;
    default:
        return usableText(text) ? std::optional<std::string>(text) : std::nullopt;
    }
}

}  // namespace

std::span<const OptionPage> OptionPages() { return kPages; }

std::span<const OptionControl> OptionControls() { return controls(); }

const OptionControl* OptionControlForKey(std::string_view key)
{
    for (const OptionControl& control : controls())
        if (!key.empty() && (control.key == key || control.key2 == key)) return &control;
    return nullptr;
}

std::vector<std::string_view> OptionKeys()
{
    std::vector<std::string_view> keys;
    for (const OptionControl& control : controls()) {
        if (!control.key.empty()) keys.push_back(control.key);
        if (!control.key2.empty()) keys.push_back(control.key2);
    }
    return keys;
}

std::span<const std::string_view> SearchServers() { return kSearchServers; }
std::span<const std::string_view> SearchEncodingNames() { return encodingNames(); }
std::span<const std::string_view> SearchLanguageNames() { return languageNames(); }

MailMode MailModeOf(std::string_view programSwitch, std::string_view client)
{
    if (!IsYes(programSwitch)) return MailMode::WebMail;
    return client == "msimn.exe" ? MailMode::OutlookExpress : MailMode::OtherProgram;
}

std::pair<std::string, std::string> MailKeysFor(MailMode mode, std::string_view text)
{
    switch (mode) {
    case MailMode::OutlookExpress:
        return {"yes", "msimn.exe"};
    case MailMode::OtherProgram:
        return {"yes", std::string(text)};
    case MailMode::WebMail:
        break;
    }
    return {"no", std::string(text)};
}

OptionValues LoadOptionValues(const OptionValues& stored, const OptionDefaults& defaults)
{
    OptionValues loaded;
    for (const OptionControl& control : controls()) {
        for (const std::string_view key : {control.key, control.key2}) {
            if (key.empty()) continue;
            const auto found = stored.find(key);
            std::optional<std::string> value;
            if (found != stored.end()) value = shown(control, key, found->second);
            loaded[std::string(key)] = value ? *value : defaultOf(key, defaults);
        }
    }
    return loaded;
}

std::vector<std::pair<std::string, std::string>> OptionWrites(const OptionValues& stored, const OptionValues& loaded,
                                                              const OptionValues& edited)
{
    std::vector<std::pair<std::string, std::string>> writes;
    for (const std::string_view key : OptionKeys()) {
        const auto was = loaded.find(key);
        const auto now = edited.find(key);
        if (was == loaded.end()) continue;
        const std::string& value = now != edited.end() ? now->second : was->second;
        if (value != was->second || !stored.contains(key)) writes.emplace_back(std::string(key), value);
    }
    return writes;
}

}  // namespace pelto::core

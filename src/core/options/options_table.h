#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The options dialog as data: its fifteen pages, the controls on them that edit a setting, and
// the one loop that turns stored settings into what the controls show and the one that turns
// what the user left in them into the keys to write.
namespace pelto::core {

// One page of the options dialog; its index in OptionPages() is its category's index.
struct OptionPage {
    std::string_view category;  // the caption in the category list
    std::string_view caption;   // the caption over the page
    int image;                  // index in the main window's menu pictures
};

// The fifteen pages in category order.
std::span<const OptionPage> OptionPages();

// Categories the other commands open the dialog on.
inline constexpr int kHomePageCategory = 0;
inline constexpr int kTrayIconCategory = 7;
inline constexpr int kProxyCategory = 10;
inline constexpr int kSearchCategory = 12;

// How a control shows its key.
enum class OptionKind {
    Check,        // a check box: "yes" when checked
    Radio,        // radio buttons, each storing its choice's value
    Index,        // a drop-down list storing the chosen item's index
    Host,         // a drop-down list storing the chosen item's text
    File,         // an edit holding a file name
    Mail,         // the mail client's three buttons and two edits: key and key2
    Proxy,        // the checked entry of the proxy list, "host:port" or empty
    StartPage,    // the shared browser settings' start page (no settings key)
    Association,  // a file or protocol association group (no settings key)
};

// One button of a radio group and what it stores.
struct OptionChoice {
    std::string_view object;
    std::string_view caption;
    std::string_view value;
};

// One control that edits a setting.
struct OptionControl {
    int page;
    std::string_view object;   // the control's object name (the first button of a radio group)
    std::string_view caption;  // empty for radio groups and lists, whose parts carry them
    std::string_view key;      // empty for the controls that edit no settings key
    OptionKind kind;
    std::span<const OptionChoice> choices = {};  // Radio: the buttons; Mail: the three modes
    std::span<const std::string_view> items = {};  // Index and Host: the list's items
    std::string_view key2 = {};  // Mail: the key of the client text
};

// Every control of the dialog that edits a setting, page by page in the order they show.
std::span<const OptionControl> OptionControls();
// The control bound to a key, or null.
const OptionControl* OptionControlForKey(std::string_view key);
// Every settings key the dialog edits, each once (the mail client's two included).
std::vector<std::string_view> OptionKeys();

// The Google web search hosts offered for SearchServer, the main host first.
std::span<const std::string_view> SearchServers();
// The character sets SearchEncode indexes, by name; and the languages SearchLang indexes.
std::span<const std::string_view> SearchEncodingNames();
std::span<const std::string_view> SearchLanguageNames();

// The mail client's three modes, by their buttons' order.
enum class MailMode { OutlookExpress = 0, OtherProgram = 1, WebMail = 2 };
// The mode the stored pair shows: Outlook Express for the program switch with "msimn.exe",
// another program for the switch with any other text, web mail without the switch.
MailMode MailModeOf(std::string_view programSwitch, std::string_view client);
// The stored pair for a mode and the text of its edit (ignored for Outlook Express).
std::pair<std::string, std::string> MailKeysFor(MailMode mode, std::string_view text);

// Settings by key: as stored, as loaded into the controls, or as the user left them.
using OptionValues = std::map<std::string, std::string, std::less<>>;

// Defaults the machine supplies.
struct OptionDefaults {
    std::string kpSound;    // KPSound: the program folder's blocked-popup sound
    int searchEncode = 6;   // SearchEncode: the system's character set
};

// The longest text a text key takes; a longer stored text is junk.
inline constexpr std::size_t kMaxOptionText = 2048;

// What every key of OptionKeys() shows, from the stored values (absent keys missing): a stored
// value the control can show as it is, or else the key's default. Switches show "yes" or "no"
// (on only for exactly "yes"); numbers out of their control's range, unknown radio values and
// texts a control cannot hold load as the default.
OptionValues LoadOptionValues(const OptionValues& stored, const OptionDefaults& defaults);

// The keys to write for OK and Apply, in OptionKeys() order: each key whose edited value
// differs from what was loaded, and each key not stored yet. A key the user left as it loaded
// is not written, so a stored value that loaded as its default stays as it was.
std::vector<std::pair<std::string, std::string>> OptionWrites(const OptionValues& stored,
                                                              const OptionValues& loaded,
                                                              const OptionValues& edited);

}  // namespace pelto::core

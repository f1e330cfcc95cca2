#pragma once

#include "core/search/search_tables.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Search addresses: one builder for every category, the keyword encoding, the advanced search
// and the search restricted to a site.
//
// Choices made where the program had to decide:
// - Categories 1 to 5 go to "http://" + the SearchServer host. A SearchServer text that already
//   names its scheme ("https://host") is used with that scheme instead.
// - Keywords are sent as a search form sends them in the chosen character set: the text is
//   converted to the set's bytes and every byte outside printable ASCII is percent-encoded. A
//   character the set cannot represent is sent as its numeric character reference ("&#8364;",
//   itself encoded as "%26%238364%3B"), as browsers do for forms in a legacy character set.
// - Besides "+", "&", the space and the double quote, "%" and "#" are encoded too ("%25",
//   "%23"): a bare "#" would cut the keywords off as a fragment, and a bare "%" would turn what
//   follows into an escape.
// - A page counts as one of the search service when its host contains "google." or is the
//   SearchServer host itself.
// - A local file has no host to search: a "file:" address or one whose host part holds a path
//   separator (a Windows path) gives none.
namespace pelto::core {

// What search addresses are built from: the search host (SearchServer), the language index
// (SearchLang) and the keyword character-set index (SearchEncode).
struct SearchSettings {
    std::string host;
    int language = kDefaultSearchLanguage;
    int charset = kUtf8SearchEncoding;
};

// Converts UTF-8 text into the bytes of the keyword character set; nothing when the set cannot
// represent some character of it. An empty function sends UTF-8.
using CharsetConverter = std::function<std::optional<std::string>(std::string_view utf8)>;

// The fixed addresses of the two categories that do not go to the search host, before the
// encoded keywords.
inline constexpr std::string_view kLyricsSearchAddress = "https://www.lyrics.com/a/search/?q=";
inline constexpr std::string_view kSoftwareSearchAddress = "https://www.download.com/search.asp?qu=";

// "hl=" + language code + "&ie=" + charset + "&oe=" + charset + "&q=".
std::string SearchParameters(const SearchSettings& settings);

// The address of a category before the encoded keywords (the search category table).
std::string SearchUrl(SearchCategory category, const SearchSettings& settings);

// The keywords as they follow "q=": leading and trailing blanks and control characters removed,
// "+" as "%2B", "&" as "%26", the space as "+", the double quote as "%22", "%" as "%25", "#" as
// "%23", other control characters percent-encoded; letters outside ASCII converted to the
// character set and their bytes percent-encoded (see the file comment). Runs in time linear in
// the text's length.
std::string EncodeSearchText(std::string_view text, const CharsetConverter& toCharset);

// SearchUrl of the category followed by the encoded keywords.
std::string SearchAddress(SearchCategory category, std::string_view keywords, const SearchSettings& settings,
                          const CharsetConverter& toCharset);

// The four boxes of the advanced search.
struct AdvancedKeywords {
    std::string all;     // with all of the words
    std::string phrase;  // with the exact phrase
    std::string one;     // with at least one of the words
    std::string none;    // without the words
};

// The advanced search: SearchUrl of the category, then "&as_q=" all, "&btnG=Google+Search&as_epq="
// phrase, "&as_oq=" one and "&as_eq=" none, each encoded.
std::string AdvancedSearchAddress(SearchCategory category, const AdvancedKeywords& keywords,
                                  const SearchSettings& settings, const CharsetConverter& toCharset);

// True when the address is the result of a site search: it begins with SearchUrl(Web) + "site:"
// (compared without regard to case) and its first "+" comes after that beginning.
bool IsSiteSearchAddress(std::string_view address, const SearchSettings& settings);

// Whether "Search Site" may run for the address box's text and the search bar's text: never with
// an empty search bar; on a page of some host other than the search service's, always; on the
// search service's pages and on addresses without a host, only on the result of a site search.
bool SearchSiteEnabled(std::string_view address, std::string_view searchText, const SearchSettings& settings);

// What "Search Site" opens: on the result of a site search, that address up to its first "+"
// followed by the new keywords; otherwise a web search for "site:" + the address's host + "+" +
// the keywords. Nothing with an empty search bar or an address that has no host.
std::optional<std::string> SiteSearchAddress(std::string_view address, std::string_view searchText,
                                             const SearchSettings& settings, const CharsetConverter& toCharset);

// Whether a search of the search panel opens in a new page: when its "Show results in a new
// page" box is checked or there is no page. Shift plays no part.
bool PanelSearchOpensNewPage(bool newPageChecked, bool hasPage);

}  // namespace pelto::core

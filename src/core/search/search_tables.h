#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The tables web search is driven by: its categories, the languages results can be asked in,
// and the character set keywords are sent in by default. The character sets themselves are the
// table of the Encoding Language menu (core/navigation/document_tables.h), by the same index.
namespace pelto::core {

// A category of web search; the number is its id, also the tag of its command and radio button.
enum class SearchCategory {
    Web = 1,
    Images = 2,
    Groups = 3,
    Directories = 4,
    News = 5,
    Lyrics = 6,
    Software = 7,
};

// One category: its id, the search-bar command that searches it, and the caption of its radio
// button on the search panel.
struct SearchCategoryEntry {
    SearchCategory category;
    std::string_view action;
    std::string_view caption;
};

// The seven categories in id order.
std::span<const SearchCategoryEntry> SearchCategories();
// The entry of a category id, or null for a number outside 1 to 7.
const SearchCategoryEntry* SearchCategoryAt(int id);

// One language results can be asked in: the code sent as "hl" and the name the options show.
struct SearchLanguage {
    std::string_view code;
    std::string_view name;
};

// The 81 languages by index, "Afrikaans" to "Welsh".
std::span<const SearchLanguage> SearchLanguages();
// The index SearchLang holds by default: English.
inline constexpr int kDefaultSearchLanguage = 18;
// The language code at an index; an index outside the table gives English's.
std::string_view SearchLanguageCode(int index);

// The character-set index for keywords used when SearchEncode holds nothing valid: UTF-8.
inline constexpr int kUtf8SearchEncoding = 6;
// The character-set name at an index of the encoding table; an index outside it gives "utf-8".
std::string_view SearchCharset(int index);

// The character-set index SearchEncode starts with, from the system's language identifier (a
// Windows LANGID): the legacy character set of that language, the Chinese ones only when their
// code page (936 Simplified, 950 Traditional) is there, and UTF-8 for every other language.
int DefaultSearchEncoding(std::uint16_t langId, bool codePage936Installed, bool codePage950Installed);

}  // namespace pelto::core

/*
 * Holds the fixed tables behind web search and the lookups over them. Categories and languages are
 * constant arrays, handed out whole as spans or picked by number, and an out-of-range number falls
 * back to a fixed default. DefaultSearchEncoding turns a system language identifier into an index
 * of the encoding table behind EncodingAt. It first checks the identifiers that depend on an
 * installed code page, then searches the per-charset identifier lists, and otherwise answers
 * UTF-8. SearchCharset then turns such an index into the character-set name.
 */
#include "core/search/search_tables.h"

#include "core/app/action_ids.h"
#include "core/navigation/document_tables.h"

#include <algorithm>
#include <array>

namespace pelto::core {

namespace {

// Kept in id order, so SearchCategoryAt can find an id at position id - 1; inserting or reordering
// entries here would make ids find the wrong category.
constexpr std::array kCategories = {
    SearchCategoryEntry {SearchCategory::Web, act::actSearchWeb, "Web"},
    SearchCategoryEntry {SearchCategory::Images, act::actSearchImages, "Images"},
    SearchCategoryEntry {SearchCategory::Groups, act::actSearchGroups, "Groups"},
    SearchCategoryEntry {SearchCategory::Directories, act::actSearchDirectories, "Directories"},
    SearchCategoryEntry {SearchCategory::News, act::actSearchNews, "News"},
    SearchCategoryEntry {SearchCategory::Lyrics, act::actSearchLyrics, "Lyrics"},
    SearchCategoryEntry {SearchCategory::Software, act::actSearchSofts, "Software"},
};

// Looked up by position, so the index of each language is what gets stored; English must stay at
// kDefaultSearchLanguage (18), and an insertion above it shifts every stored index after it.
constexpr std::array kLanguages = {
    SearchLanguage {"af", "Afrikaans"},
    SearchLanguage {"sq", "Albanian"},
    SearchLanguage {"am", "Amharic"},
    SearchLanguage {"ar", "Arabic"},
    SearchLanguage {"az", "Azerbaijani"},
    SearchLanguage {"eu", "Basque"},
    SearchLanguage {"be", "Belarusian"},
    SearchLanguage {"bn", "Bengali"},
    SearchLanguage {"bh", "Bihari"},
    SearchLanguage {"bs", "Bosnian"},
    SearchLanguage {"bg", "Bulgarian"},
    SearchLanguage {"ca", "Catalan"},
    SearchLanguage {"zh-CN", "Chinese Simplified"},
    SearchLanguage {"zh-TW", "Chinese Traditional"},
    SearchLanguage {"hr", "Croatian"},
    SearchLanguage {"cs", "Czech"},
    SearchLanguage {"da", "Danish"},
    SearchLanguage {"nl", "Dutch"},
    SearchLanguage {"en", "English"},
    SearchLanguage {"eo", "Esperanto"},
    SearchLanguage {"et", "Estonian"},
    SearchLanguage {"fo", "Faroese"},
    SearchLanguage {"fi", "Finnish"},
    SearchLanguage {"fr", "French"},
    SearchLanguage {"fy", "Frisian"},
    SearchLanguage {"gl", "Galician"},
    SearchLanguage {"ka", "Georgian"},
    SearchLanguage {"de", "German"},
    SearchLanguage {"el", "Greek"},
    SearchLanguage {"gu", "Gujarati"},
    SearchLanguage {"iw", "Hebrew"},
    SearchLanguage {"hi", "Hindi"},
    SearchLanguage {"hu", "Hungarian"},
    SearchLanguage {"is", "Icelandic"},
    SearchLanguage {"id", "Indonesian"},
    SearchLanguage {"ia", "Interlingua"},
    SearchLanguage {"ga", "Irish"},
    SearchLanguage {"it", "Italian"},
    SearchLanguage {"ja", "Japanese"},
    SearchLanguage {"jw", "Javanese"},
    SearchLanguage {"kn", "Kannada"},
    SearchLanguage {"ko", "Korean"},
    SearchLanguage {"la", "Latin"},
    SearchLanguage {"lv", "Latvian"},
    SearchLanguage {"lt", "Lithuanian"},
    SearchLanguage {"mk", "Macedonian"},
    SearchLanguage {"ms", "Malay"},
    SearchLanguage {"ml", "Malayalam"},
    SearchLanguage {"mt", "Maltese"},
    SearchLanguage {"mr", "Marathi"},
    SearchLanguage {"ne", "Nepali"},
    SearchLanguage {"no", "Norwegian"},
    SearchLanguage {"nn", "Norwegian (Nynorsk)"},
    SearchLanguage {"oc", "Occitan"},
    SearchLanguage {"fa", "Persian"},
    SearchLanguage {"pl", "Polish"},
    SearchLanguage {"pt", "Portuguese"},
    SearchLanguage {"pt-PT", "Portuguese (Portugal)"},
    SearchLanguage {"pa", "Punjabi"},
    SearchLanguage {"ro", "Romanian"},
    SearchLanguage {"ru", "Russian"},
    SearchLanguage {"gd", "Scots Gaelic"},
    SearchLanguage {"sr", "Serbian"},
    SearchLanguage {"si", "Sinhalese"},
    SearchLanguage {"sk", "Slovak"},
    SearchLanguage {"sl", "Slovenian"},
    SearchLanguage {"es", "Spanish"},
    SearchLanguage {"su", "Sundanese"},
    SearchLanguage {"sw", "Swahili"},
    SearchLanguage {"sv", "Swedish"},
    SearchLanguage {"tl", "Tagalog"},
    SearchLanguage {"ta", "Tamil"},
    SearchLanguage {"te", "Telugu"},
    SearchLanguage {"th", "Thai"},
    SearchLanguage {"ti", "Tigrinya"},
    SearchLanguage {"tr", "Turkish"},
    SearchLanguage {"uk", "Ukrainian"},
    SearchLanguage {"ur", "Urdu"},
    SearchLanguage {"uz", "Uzbek"},
    SearchLanguage {"vi", "Vietnamese"},
    SearchLanguage {"cy", "Welsh"},
};

// The language identifiers of each legacy character set (by its index in the encoding table).
struct CharsetLanguages {
    // An index into the encoding table that EncodingAt reads, returned as is by
    // DefaultSearchEncoding.
    int charset;
    // The language identifiers that choose this character set, compared exactly against the whole
    // 16-bit value.
    std::span<const std::uint16_t> ids;
};

constexpr std::uint16_t kArabic[] = {0x0401, 0x0801, 0x0C01, 0x1001, 0x1401, 0x1801, 0x1C01, 0x2001,
                                     0x2401, 0x2801, 0x2C01, 0x3001, 0x3401, 0x3801, 0x3C01, 0x4001};
constexpr std::uint16_t kBaltic[] = {0x0425, 0x0426, 0x0427};
constexpr std::uint16_t kCentralEuropean[] = {0x0405, 0x041A, 0x040E, 0x0415, 0x0418, 0x041B, 0x0424};
constexpr std::uint16_t kCyrillic[] = {0x0402, 0x0419, 0x0C1A, 0x0422};
constexpr std::uint16_t kGreek[] = {0x0408};
constexpr std::uint16_t kHebrew[] = {0x040D};
constexpr std::uint16_t kJapanese[] = {0x0411};
constexpr std::uint16_t kKorean[] = {0x0412, 0x0812};
constexpr std::uint16_t kThai[] = {0x041E};
constexpr std::uint16_t kTurkish[] = {0x041F};
constexpr std::uint16_t kVietnamese[] = {0x042A};
constexpr std::uint16_t kWestern[] = {
    0x041C, 0x0436, 0x0406, 0x0413, 0x0813, 0x040B, 0x040C, 0x080C, 0x0C0C, 0x100C, 0x140C, 0x0407,
    0x0807, 0x0C07, 0x1007, 0x1407, 0x040F, 0x0421, 0x0410, 0x0810, 0x081A, 0x0414, 0x0814, 0x0416,
    0x0816, 0x040A, 0x080A, 0x0C0A, 0x100A, 0x140A, 0x180A, 0x1C0A, 0x200A, 0x240A, 0x280A, 0x2C0A,
    0x300A, 0x340A, 0x380A, 0x3C0A, 0x400A, 0x440A, 0x480A, 0x4C0A, 0x500A, 0x041D, 0x081D, 0x0438};

// Searched in this order and the first list holding the identifier wins. Indices 3, 4 and 6 have
// no entry because DefaultSearchEncoding reaches them only through its switch or its final
// fallback.
constexpr std::array kCharsetLanguages = {
    CharsetLanguages {0, kArabic},   CharsetLanguages {1, kBaltic},      CharsetLanguages {2, kCentralEuropean},
    CharsetLanguages {5, kCyrillic}, CharsetLanguages {7, kGreek},       CharsetLanguages {8, kHebrew},
    CharsetLanguages {9, kJapanese}, CharsetLanguages {10, kKorean},     CharsetLanguages {11, kThai},
    CharsetLanguages {12, kTurkish}, CharsetLanguages {13, kVietnamese}, CharsetLanguages {14, kWestern},
};

}  // namespace

std::span<const SearchCategoryEntry> SearchCategories()
{
    return kCategories;
}

const SearchCategoryEntry* SearchCategoryAt(int id)
{
    // Ids are 1-based, so 0, negatives and anything past the table size give null; for example, id
    // 3 reads kCategories[2], "Groups".
    if (id < 1 || id > static_cast<int>(kCategories.size()))
        return nullptr;
    return &kCategories[static_cast<std::size_t>(id - 1)];
}

std::span<const SearchLanguage> SearchLanguages()
{
    return kLanguages;
}

std::string_view SearchLanguageCode(int index)
{
    // Any index outside the table, such as -1 or one past the end, is replaced by
    // kDefaultSearchLanguage, so this never returns an empty view for a bad stored value.
    if (index < 0 || index >= static_cast<int>(kLanguages.size()))
        index = kDefaultSearchLanguage;
    return kLanguages[static_cast<std::size_t>(index)].code;
}

std::string_view SearchCharset(int index)
{
    const EncodingEntry* entry = EncodingAt(index);
    // When EncodingAt has no entry for the index, the name at kUtf8SearchEncoding is used instead,
    // so a stale stored index still yields a character set.
    return entry ? entry->charset : EncodingAt(kUtf8SearchEncoding)->charset;
}

int DefaultSearchEncoding(std::uint16_t langId, bool codePage936Installed, bool codePage950Installed)
{
    // These identifiers are handled before the table search because their answer also depends on
    // whether a code page is installed: with code page 936 the result is index 3, with 950 it is
    // index 4, and without the page it is kUtf8SearchEncoding.
    switch (langId) {
    case 0x0804:
    case 0x1004:
        return codePage936Installed ? 3 : kUtf8SearchEncoding;
    case 0x0404:
    case 0x0C04:
        return codePage950Installed ? 4 : kUtf8SearchEncoding;
    default:
        break;
    }
    // Linear scan over a dozen short lists; an identifier found in no list, including any language
    // with no legacy set here, falls through to kUtf8SearchEncoding.
    for (const CharsetLanguages& entry : kCharsetLanguages) {
        if (std::find(entry.ids.begin(), entry.ids.end(), langId) != entry.ids.end())
            return entry.charset;
    }
    return kUtf8SearchEncoding;
}

}  // namespace pelto::core

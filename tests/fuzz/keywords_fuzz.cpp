// Any bytes as keywords.dat: the lists show only well-formed one-line keywords, never more than
// their bound, and adding a keyword keeps every byte of the file and is then known.
#include "core/search/keyword_history.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelto::core;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> shown = KeywordsToShow(bytes);
    if (shown.size() > kMaxShownKeywords)
        std::abort();
    for (const std::string& keyword : shown) {
        if (keyword.empty() || keyword.size() > kMaxShownKeywordBytes || keyword.find_first_of("\r\n") != std::string::npos)
            std::abort();
    }
    // The last line (up to 40 bytes of it) as a keyword typed again, and a new one.
    const std::string_view typed = bytes.substr(size > 40 ? size - 40 : 0);
    for (const std::string_view text : {typed, std::string_view("fuzz keyword")}) {
        const std::optional<std::string> written = AddKeyword(bytes, text, {});
        if (!written)
            continue;
        if (written->compare(0, size, bytes) != 0 || written->size() <= size)
            std::abort();
        if (AddKeyword(*written, text, {}))
            std::abort();
    }
    return 0;
}

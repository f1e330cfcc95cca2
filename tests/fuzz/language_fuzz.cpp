// Any bytes as a language file: reading every kind of key and the messages never fails, and
// the texts that come out are well-formed UTF-8.
#include "core/language/language_file.h"
#include "core/search/utf8_text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelto::core;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = LanguageFileText(bytes, "ger.lng", {});
    if (!IsWellFormedUtf8(text))
        std::abort();
    const LanguageFile file = LanguageFile::parse(text);
    MessageTable table;
    file.applyMessages(table);
    (void)file.caption("TfrmPeltoBrowser", "actNew");
    (void)file.itemTexts("TfrmOptions", "cbHPMode");
    (void)file.listValues("TfrmTips", "slTips");
    (void)file.memoLines("TfrmTips", "mmTip");
    for (const MessageEntry& entry : MessageEntries()) {
        const std::string shown = FormatMessage(table.text(entry.id), std::vector<std::string>{"a", "b"});
        if (shown.size() > table.text(entry.id).size() + 2 * table.text(entry.id).size() + 2)
            std::abort();
    }
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < bytes.size() && captions.size() < 40; i += 8) captions.emplace_back(bytes.substr(i, 8));
    if (WithAccessKeys(captions).size() != captions.size())
        std::abort();
    return 0;
}

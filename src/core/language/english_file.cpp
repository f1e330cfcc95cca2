#include "core/language/english_file.h"

#include "core/app/action_table.h"
#include "core/language/language_file.h"
#include "core/language/messages.h"

namespace pelto::core {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void addLine(std::string& text, std::string_view key, std::string_view value)
{
    text.append(key).append("=").append(value).append(kLineEnd);
}

}  // namespace

std::string EnglishLanguageFileText()
{
    std::string text;
    text.append("; Pelto Browser interface language file: English.").append(kLineEnd);
    text.append("; Written from the program's own texts; a translation keeps the keys and replaces the texts.")
        .append(kLineEnd);
    text.append(kLineEnd).append("[TfrmPeltoBrowser]").append(kLineEnd);
    for (const ActionSpec& action : MainWindowActions()) {
        if (IsSkippedComponent(action.name))
            continue;
        const std::string name(action.name);
        if (!action.caption.empty())
            addLine(text, name + "_C", action.caption);
        if (!action.hint.empty())
            addLine(text, name + "_H", action.hint);
    }
    text.append(kLineEnd).append("[Messages]").append(kLineEnd);
    for (const MessageEntry& entry : MessageEntries())
        addLine(text, entry.key, entry.english);
    return text;
}

}  // namespace pelto::core

// The language files that ship in Lang/: the English one is what the program's own texts give
// (scripts/make-eng-lng rewrites it), and every file names only real commands and messages and
// gives every message a text with the placeholders the English one has.
#include "core/app/action_table.h"
#include "core/language/english_file.h"
#include "core/language/language_file.h"
#include "core/language/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using namespace pelto::core;
namespace fs = std::filesystem;

namespace {

const fs::path kLangFolder = fs::path(PELTO_PROGRAM_RESOURCES) / "Lang";

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "%s" and "%d" in order, "%%" skipped.
std::string placeholders(std::string_view text)
{
    std::string found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (text[i + 1] == 's' || text[i + 1] == 'd')
            found += text.substr(i, 2);
        ++i;
    }
    return found;
}

TEST(ShippedLanguageFiles, TheEnglishFileIsWhatTheProgramsTextsGive)
{
    const std::string shipped = readAll(kLangFolder / "eng.lng");
    EXPECT_TRUE(shipped == EnglishLanguageFileText()) << "Lang/eng.lng is stale: run scripts/make-eng-lng";
}

TEST(ShippedLanguageFiles, EveryKeyNamesARealCommandOrMessageAndEveryMessageHasItsText)
{
    std::set<std::string> commandKeys;
    for (const ActionSpec& action : MainWindowActions()) {
        commandKeys.insert(std::string(action.name) + "_C");
        commandKeys.insert(std::string(action.name) + "_H");
    }
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kLangFolder)) {
        if (entry.path().extension() != ".lng")
            continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        const LanguageFile file = LanguageFile::parse(readAll(entry.path()));
        const IniDocument& document = file.document();
        for (const std::string& section : document.sectionNames()) {
            EXPECT_TRUE(section == "TfrmPeltoBrowser" || section == "Messages") << "unknown form " << section;
            for (const std::string& key : document.keyNames(section)) {
                if (section == "Messages")
                    EXPECT_NE(FindMessage(key), nullptr) << "no message " << key;
                else
                    EXPECT_TRUE(commandKeys.contains(key)) << "no command " << key;
            }
        }
        for (const MessageEntry& message : MessageEntries()) {
            const std::optional<std::string> text = document.readValue("Messages", message.key);
            ASSERT_TRUE(text && !text->empty()) << "no text for " << message.key;
            EXPECT_EQ(placeholders(*text), placeholders(message.english)) << message.key << ": " << *text;
        }
    }
    EXPECT_GE(files, 1);
}

}  // namespace

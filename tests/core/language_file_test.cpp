#include "core/language/language_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pelto::core;

namespace {

const char* const kFile =
    "[TfrmExit]\n"
    "Caption=Beenden\n"
    "btnYes_C=Ja\n"
    "btnYes_H=\n"
    "[tfrmpeltobrowser]\n"
    "btnYes_C=Anderes Ja\n"
    "cbHPModeItem0=Leer\n"
    "cbHPModeItem1=Startseite\n"
    "cbHPModeItem3=never read, item 2 is missing\n"
    "[TfrmTips]\n"
    "slTips0=Erster\n"
    "slTips1=\n"
    "slTips2=never read\n"
    "mmTipLINE1=eins\n"
    "mmTipLINE2=\n"
    "mmTipLINE3=drei\n"
    "mmTipLINE5=never read\n"
    "[Messages]\n"
    "scfmCloseAll=Alle schliessen?\n"
    "scfmRecover=\n"
    "notAMessage=ignored\n";

}  // namespace

TEST(LanguageFile, ReadsEachKindOfKeyByItsRules)
{
    const LanguageFile file = LanguageFile::parse(kFile);
    // A key belongs to its form's section only; an empty "_C"/"_H" leaves the English text.
    EXPECT_EQ(file.caption("TfrmExit", "btnYes"), "Ja");
    EXPECT_EQ(file.hint("TfrmExit", "btnYes"), std::nullopt);
    EXPECT_EQ(file.caption("TfrmPeltoBrowser", "BTNYES"), "Anderes Ja");
    EXPECT_EQ(file.caption("TfrmOptions", "btnYes"), std::nullopt);
    EXPECT_EQ(file.formCaption("TfrmExit"), "Beenden");
    EXPECT_EQ(file.formCaption("TfrmTips"), std::nullopt);
    // Indexed keys stop at the first missing or empty one.
    EXPECT_EQ(file.itemTexts("TfrmPeltoBrowser", "cbHPMode"), (std::vector<std::string>{"Leer", "Startseite"}));
    EXPECT_EQ(file.listValues("TfrmTips", "slTips"), std::vector<std::string>{"Erster"});
    EXPECT_TRUE(file.listValues("TfrmAbout", "slTips").empty());
    // Memo lines stop only at a missing key, with an empty line between two values.
    EXPECT_EQ(file.memoLines("TfrmTips", "mmTip"),
              (std::vector<std::string>{"eins", "", "", "", "drei"}));
    EXPECT_EQ(file.memoLines("TfrmDonate", "mmDonate"), std::nullopt);
}

TEST(LanguageFile, MessagesReplaceOnlyTheKeysTheFileHolds)
{
    MessageTable table;
    table.setText(Msg::scfmDeleteGroup, "earlier language");
    LanguageFile::parse(kFile).applyMessages(table);
    EXPECT_EQ(table.text(Msg::scfmCloseAll), "Alle schliessen?");
    EXPECT_EQ(table.text(Msg::scfmRecover), "");  // present and empty: the message is empty
    EXPECT_EQ(table.text(Msg::scfmDeleteGroup), "earlier language");
    EXPECT_EQ(table.text(Msg::sNoKeywords), "No keywords were found on the current page.");
}

TEST(LanguageFile, TextIsUtf8OrTheLanguagesCodePage)
{
    std::string askedCharset;
    const TextDecoder decoder = [&](std::string_view bytes, std::string_view charset) -> std::optional<std::string> {
        askedCharset = charset;
        if (charset != "windows-1251") return std::nullopt;
        std::string out;
        for (char c : bytes) out += c == '\xC4' ? std::string("\xD0\x94") : std::string(1, c);
        return out;
    };
    EXPECT_EQ(LanguageFileText("Gr\xC3\xBC\xC3\x9F" "e", "ger.lng", decoder), "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(askedCharset, "");  // well-formed UTF-8 is never converted
    EXPECT_EQ(LanguageFileText("\xC4\x61", "Lang/RUS.lng", decoder), "\xD0\x94\x61");
    EXPECT_EQ(askedCharset, "windows-1251");
    // A code page that cannot be read: the bad bytes become replacement characters.
    EXPECT_EQ(LanguageFileText("a\xFF" "b", "ger.lng", decoder), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(LanguageFileText("a\xFF", "x.lng", {}), "a\xEF\xBF\xBD");
    EXPECT_EQ(LanguageFileCharset("chs.lng"), "GBK");
    EXPECT_EQ(LanguageFileCharset("unknown.lng"), "windows-1252");
}

TEST(LanguageFile, SkipsDefaultNamedItemsAndLanguageCommands)
{
    EXPECT_TRUE(IsSkippedComponent("TBXItem12"));
    EXPECT_TRUE(IsSkippedComponent("TBXSubmenuItem3"));
    EXPECT_TRUE(IsSkippedComponent("actILGerman"));
    EXPECT_FALSE(IsSkippedComponent("actNew"));
    EXPECT_FALSE(IsSkippedComponent("TBX"));
}

TEST(LanguageFile, HugeAndHostileFilesReadWithinBounds)
{
    std::string text = "[TfrmTips]\n";
    for (int i = 0; i < 100000; ++i) text += "slTips" + std::to_string(i) + "=tip " + std::to_string(i) + "\n";
    text += "mmTipLINE1=" + std::string(4 << 20, 'x') + "\n";
    text += std::string("\0\x01\xFF[Messages\n=junk\n", 17);
    const LanguageFile file = LanguageFile::parse(text);
    EXPECT_EQ(file.listValues("TfrmTips", "slTips").size(), 100000u);
    EXPECT_EQ(file.memoLines("TfrmTips", "mmTip")->front().size(), std::size_t{4} << 20);
}

TEST(MessageText, PlaceholdersNeverPrintGarbage)
{
    const std::vector<std::string> values{"a.html", "3"};
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Open %s (%d)?", "Open a.html (3)?"},
        {"%s %s %s", "a.html 3 "},         // a placeholder too many: empty
        {"no placeholder", "no placeholder"},  // the values are left out
        {"100%% sure %x %", "100% sure %x %"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatMessage(c.text, values), c.expected) << c.text;
}

TEST(MessageText, EveryKeyIsFoundWhateverItsCase)
{
    for (const MessageEntry& entry : MessageEntries()) {
        std::string upper(entry.key);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        ASSERT_NE(FindMessage(upper), nullptr) << entry.key;
        EXPECT_EQ(FindMessage(upper)->id, entry.id);
        EXPECT_FALSE(entry.english.empty());
    }
    EXPECT_EQ(FindMessage("sNoSuchMessage"), nullptr);
}

TEST(AccessKeys, EachCaptionGetsAFreeKey)
{
    EXPECT_EQ(WithAccessKeys({"Open", "&Print", "Options", "Page Setup", "P", "&& more", "..."}),
              (std::vector<std::string>{"&Open", "&Print", "Op&tions", "Page &Setup", "P", "&& &more", "..."}));
}

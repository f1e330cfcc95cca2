#include "core/skins/skin_file.h"

#include <gtest/gtest.h>

#include <string>

using namespace pelto::core;

namespace {

std::string Header(std::string_view text, std::string_view progress, std::string_view theme, char top = 1,
                   char bottom = 0)
{
    std::string bytes(kSkinHeaderSize, '\0');
    bytes[0] = top;
    bytes[1] = bottom;
    auto put = [&](std::size_t offset, std::string_view value) {
        bytes[offset] = static_cast<char>(value.size());
        bytes.replace(offset + 1, value.size(), value.substr(0, 64));
    };
    put(8, text);
    put(73, progress);
    put(138, theme);
    return bytes;
}

}  // namespace

TEST(SkinFile, ReadsTheColourNotation)
{
    struct Case {
        const char* text;
        std::optional<SkinColour> expected;
    } cases[] = {
        {"clBlack", SkinColour{0x000000, {}}},
        {"clred", SkinColour{0xFF0000, {}}},
        {"clSkyBlue", SkinColour{0xA6CAF0, {}}},
        {"$0000FF", SkinColour{0xFF0000, {}}},     // blue, green, red
        {"$FF0000", SkinColour{0x0000FF, {}}},
        {"$00ff00", SkinColour{0x00FF00, {}}},
        {"255", SkinColour{0xFF0000, {}}},
        {"16711680", SkinColour{0x0000FF, {}}},
        {"clBtnFace", SkinColour{0, "clBtnFace"}},
        {"CLWINDOWTEXT", SkinColour{0, "clWindowText"}},
        {"clNone", std::nullopt},
        {"clPink", std::nullopt},
        {"$1000000", std::nullopt},
        {"-1", std::nullopt},
        {"$", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseSkinColour(c.text), c.expected) << c.text;
        if (c.expected) {
            EXPECT_EQ(ParseSkinColour(SkinColourText(*c.expected)), c.expected) << c.text;
        }
    }
}

TEST(SkinFile, ReadsGoodHeadersAndRefusesBadOnes)
{
    const std::optional<SkinHeader> header = ReadSkinHeader(Header("clWhite", "$00FF00", "Tristan2", 1, 0));
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->stretchTop);
    EXPECT_FALSE(header->stretchBottom);
    EXPECT_EQ(header->textColour.rgb, 0xFFFFFFu);
    EXPECT_EQ(header->progressColour.rgb, 0x00FF00u);
    EXPECT_EQ(header->theme, "Tristan2");

    std::string longLength = Header("clWhite", "clBlack", "Nexos");
    longLength[138] = 65;  // runs past its field
    std::string badColourLength = Header("clWhite", "clBlack", "Nexos");
    badColourLength[8] = static_cast<char>(200);
    for (const std::string& bad : {std::string(), Header("clWhite", "clBlack", "Nexos").substr(0, 203), longLength,
                                   badColourLength, Header("clPink", "clBlack", "Nexos"),
                                   Header("clWhite", "", "Nexos")}) {
        EXPECT_FALSE(ReadSkinHeader(bad));
    }
    // The six bytes after the flags and the padding byte are never read.
    std::string noisy = Header("clWhite", "clBlack", "Nexos");
    noisy.replace(2, 6, "\xFF\xFF\xFF\xFF\xFF\xFF");
    noisy[203] = '\x7F';
    EXPECT_TRUE(ReadSkinHeader(noisy));
}

TEST(SkinFile, BodyReadsWholeOrNotAtAll)
{
    SkinFile skin;
    skin.header = *ReadSkinHeader(Header("clMaroon", "clNavy", "OfficeXP"));
    skin.pictures = {{"bgTop", 0, 0, "top picture"}, {"ilLButtons", 24, 24, std::string(300, '\x89')}};
    const std::optional<std::string> bytes = WriteSkinFile(skin);
    ASSERT_TRUE(bytes);
    const std::optional<SkinFile> read = ReadSkinFile(*bytes);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->pictures.size(), 2u);
    EXPECT_EQ(read->pictures[1].name, "ilLButtons");
    EXPECT_EQ(read->pictures[1].imageWidth, 24);
    EXPECT_EQ(read->pictures[1].data, std::string(300, '\x89'));
    EXPECT_EQ(read->header.theme, "OfficeXP");

    // Cut anywhere in the body, or with bytes after it: nothing reads.
    for (std::size_t cut = kSkinHeaderSize + 1; cut < bytes->size(); cut += 7) {
        EXPECT_FALSE(ReadSkinFile(bytes->substr(0, cut))) << cut;
    }
    EXPECT_FALSE(ReadSkinFile(*bytes + "x"));
    // A header alone reads, without pictures.
    EXPECT_TRUE(ReadSkinFile(bytes->substr(0, kSkinHeaderSize)));

    std::string unknown = *bytes;
    unknown.replace(unknown.find("bgTop"), 5, "bgXyz");
    EXPECT_FALSE(ReadSkinFile(unknown));

    SkinFile huge = skin;
    huge.pictures = {{"bgBottom", 0, 0, std::string(kMaxSkinPictureBytes + 1, 'x')}};
    EXPECT_FALSE(WriteSkinFile(huge));
    std::string hugeBytes = *WriteSkinFile(SkinFile{skin.header, {{"bgBottom", 0, 0, "x"}}});
    hugeBytes.replace(hugeBytes.size() - 5, 4, std::string("\x01\x00\x80\x00", 4));  // claims 8 MB + 1
    EXPECT_FALSE(ReadSkinFile(hugeBytes));
}

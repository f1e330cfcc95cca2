#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelto::core {

// A colour as a skin file writes it: a plain colour (red, green, blue), or one of the desktop's
// own colours by its name ("clBtnFace"), which the front end maps to its palette.
struct SkinColour {
    std::uint32_t rgb = 0;          // 0xRRGGBB for a plain colour
    std::string systemName;         // set for a desktop colour, in its canonical spelling
    bool operator==(const SkinColour&) const = default;
};

// Reads the colour notation of skin files: a colour name ("clBlack", "clSkyBlue",
// "clBtnFace", case ignored), "$BBGGRR" in hexadecimal (blue first), or a decimal number
// holding 0x00BBGGRR. Nothing for any other text, a value past 24 bits, or "clNone"/"clDefault".
std::optional<SkinColour> ParseSkinColour(std::string_view text);

// The 204-byte header at the start of a skin file.
inline constexpr std::size_t kSkinHeaderSize = 204;
struct SkinHeader {
    bool stretchTop = false;     // the top dock's picture is stretched, not tiled
    bool stretchBottom = false;
    SkinColour textColour;
    SkinColour progressColour;
    std::string theme;
};

// Reads the header: nothing when the bytes are shorter than a header, a length byte runs past
// its field (more than 64 characters), or a colour does not read.
std::optional<SkinHeader> ReadSkinHeader(std::string_view bytes);

// The pictures after the header. The body is:
//   "PSKB", one version byte (1), one count byte, then for each picture:
//   one name length byte and the name (one of kSkinPictureNames), the width and the height of one
//   image of a list as two 16-bit little-endian numbers (0 and 0 for a dock background), the
//   length of the picture's data as a 32-bit little-endian number, then the data: a PNG (or any
//   picture format the front end reads). An image list's picture holds its images side by side.
// A picture named twice keeps the last. Every name and length is checked before anything is used.
struct SkinPicture {
    std::string name;
    std::uint16_t imageWidth = 0;
    std::uint16_t imageHeight = 0;
    std::string data;
};
struct SkinFile {
    SkinHeader header;
    std::vector<SkinPicture> pictures;
};

// The names of the pictures a skin may hold: the two dock backgrounds and the image lists.
std::span<const std::string_view> SkinPictureNames();

// The most bytes one picture may have; a skin with a bigger one does not read.
inline constexpr std::size_t kMaxSkinPictureBytes = 8u << 20;

// Reads a whole skin file: nothing when any part of it does not read (too short, a bad header, a
// body that is cut short, an unknown picture name, a picture too big, bytes after the last
// picture). A file of a header alone reads, with no pictures.
std::optional<SkinFile> ReadSkinFile(std::string_view bytes);

// Writes a skin file that ReadSkinFile reads back: the header, then the body for the pictures.
// Nothing when a text is longer than its field or a picture breaks the rules above.
std::optional<std::string> WriteSkinFile(const SkinFile& skin);

// The notation ParseSkinColour reads for a colour ("clBtnFace" or "$BBGGRR").
std::string SkinColourText(const SkinColour& colour);

}  // namespace pelto::core

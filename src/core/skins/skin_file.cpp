#include "core/skins/skin_file.h"

#include "core/app/ini_document.h"

#include <array>
#include <charconv>

namespace pelto::core {
namespace {

struct NamedColour {
    std::string_view name;
    std::uint32_t bgr;  // 0x00BBGGRR as the notation stores it
};

constexpr std::array<NamedColour, 20> kPlainColours{{
    {"clBlack", 0x000000},    {"clMaroon", 0x000080},    {"clGreen", 0x008000},  {"clOlive", 0x008080},
    {"clNavy", 0x800000},     {"clPurple", 0x800080},    {"clTeal", 0x808000},   {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},   {"clRed", 0x0000FF},       {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},     {"clFuchsia", 0xFF00FF},   {"clAqua", 0xFFFF00},   {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

constexpr std::array<std::string_view, 30> kSystemColours{{
    "clScrollBar", "clBackground", "clActiveCaption", "clInactiveCaption", "clMenu", "clWindow",
    "clWindowFrame", "clMenuText", "clWindowText", "clCaptionText", "clActiveBorder", "clInactiveBorder",
    "clAppWorkSpace", "clHighlight", "clHighlightText", "clBtnFace", "clBtnShadow", "clGrayText",
    "clBtnText", "clInactiveCaptionText", "clBtnHighlight", "cl3DDkShadow", "cl3DLight", "clInfoText",
    "clInfoBk", "clHotLight", "clGradientActiveCaption", "clGradientInactiveCaption", "clMenuHighlight",
    "clMenuBar",
}};

constexpr std::array<std::string_view, 10> kPictureNames{{
    "bgTop", "bgBottom", "ilLButtons", "ilSButtons", "ilImages", "ilHot", "ilDisable", "ilDown", "ilMain", "ilPage",
}};

std::uint32_t RgbOfBgr(std::uint32_t bgr)
{
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// A length-prefixed text of a field of `size` bytes at `offset`.
std::optional<std::string> ShortText(std::string_view bytes, std::size_t offset, std::size_t capacity)
{
    const auto length = static_cast<unsigned char>(bytes[offset]);
    if (length > capacity) return std::nullopt;
    return std::string(bytes.substr(offset + 1, length));
}

bool PutShortText(std::string& out, std::size_t offset, std::string_view text, std::size_t capacity)
{
    if (text.size() > capacity) return false;
    out[offset] = static_cast<char>(text.size());
    out.replace(offset + 1, text.size(), text);
    return true;
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool done() const { return m_bytes.empty(); }
    std::optional<std::string_view> take(std::size_t count)
    {
        if (count > m_bytes.size()) return std::nullopt;
        std::string_view part = m_bytes.substr(0, count);
        m_bytes.remove_prefix(count);
        return part;
    }
    std::optional<std::uint32_t> number(std::size_t width)
    {
        std::optional<std::string_view> part = take(width);
        if (!part) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) value |= std::uint32_t(static_cast<unsigned char>((*part)[i])) << (8 * i);
        return value;
    }

private:
    std::string_view m_bytes;
};

void PutNumber(std::string& out, std::uint32_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool KnownPicture(std::string_view name)
{
    for (std::string_view known : kPictureNames) {
        if (known == name) return true;
    }
    return false;
}

}  // namespace

std::optional<SkinColour> ParseSkinColour(std::string_view text)
{
    for (const NamedColour& colour : kPlainColours) {
        if (CaseInsensitiveEqual{}(colour.name, text)) return SkinColour{RgbOfBgr(colour.bgr), {}};
    }
    for (std::string_view name : kSystemColours) {
        if (CaseInsensitiveEqual{}(name, text)) return SkinColour{0, std::string(name)};
    }
    std::uint32_t value = 0;
    std::from_chars_result result{};
    if (!text.empty() && text.front() == '$') {
        text.remove_prefix(1);
        if (text.empty() || text.size() > 8) return std::nullopt;
        result = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    } else {
        if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
        result = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    }
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value > 0xFFFFFF) return std::nullopt;
    return SkinColour{RgbOfBgr(value), {}};
}

std::string SkinColourText(const SkinColour& colour)
{
    if (!colour.systemName.empty()) return colour.systemName;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::uint32_t bgr = RgbOfBgr(colour.rgb);  // the swap is its own inverse
    std::string text = "$";
    for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[(bgr >> shift) & 0xF];
    return text;
}

std::optional<SkinHeader> ReadSkinHeader(std::string_view bytes)
{
    if (bytes.size() < kSkinHeaderSize) return std::nullopt;
    SkinHeader header;
    header.stretchTop = bytes[0] != 0;
    header.stretchBottom = bytes[1] != 0;
    const std::optional<std::string> text = ShortText(bytes, 8, 64);
    const std::optional<std::string> progress = ShortText(bytes, 73, 64);
    const std::optional<std::string> theme = ShortText(bytes, 138, 64);
    if (!text || !progress || !theme) return std::nullopt;
    const std::optional<SkinColour> textColour = ParseSkinColour(*text);
    const std::optional<SkinColour> progressColour = ParseSkinColour(*progress);
    if (!textColour || !progressColour) return std::nullopt;
    header.textColour = *textColour;
    header.progressColour = *progressColour;
    header.theme = *theme;
    return header;
}

std::span<const std::string_view> SkinPictureNames()
{
    return kPictureNames;
}

std::optional<SkinFile> ReadSkinFile(std::string_view bytes)
{
    std::optional<SkinHeader> header = ReadSkinHeader(bytes);
    if (!header) return std::nullopt;
    SkinFile skin;
    skin.header = *std::move(header);
    Reader body(bytes.substr(kSkinHeaderSize));
    if (body.done()) return skin;
    const std::optional<std::string_view> magic = body.take(4);
    const std::optional<std::uint32_t> version = body.number(1);
    const std::optional<std::uint32_t> count = body.number(1);
    if (!magic || *magic != "PSKB" || version != 1u || !count) return std::nullopt;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::optional<std::uint32_t> nameLength = body.number(1);
        if (!nameLength) return std::nullopt;
        const std::optional<std::string_view> name = body.take(*nameLength);
        const std::optional<std::uint32_t> width = body.number(2);
        const std::optional<std::uint32_t> height = body.number(2);
        const std::optional<std::uint32_t> length = body.number(4);
        if (!name || !width || !height || !length || !KnownPicture(*name) || *length > kMaxSkinPictureBytes) {
            return std::nullopt;
        }
        const std::optional<std::string_view> data = body.take(*length);
        if (!data) return std::nullopt;
        std::erase_if(skin.pictures, [&](const SkinPicture& picture) { return picture.name == *name; });
        skin.pictures.push_back(SkinPicture{std::string(*name), static_cast<std::uint16_t>(*width),
                                            static_cast<std::uint16_t>(*height), std::string(*data)});
    }
    if (!body.done()) return std::nullopt;
    return skin;
}

std::optional<std::string> WriteSkinFile(const SkinFile& skin)
{
    std::string out(kSkinHeaderSize, '\0');
    out[0] = skin.header.stretchTop ? 1 : 0;
    out[1] = skin.header.stretchBottom ? 1 : 0;
    if (!PutShortText(out, 8, SkinColourText(skin.header.textColour), 64) ||
        !PutShortText(out, 73, SkinColourText(skin.header.progressColour), 64) ||
        !PutShortText(out, 138, skin.header.theme, 64)) {
        return std::nullopt;
    }
    if (skin.pictures.empty()) return out;
    if (skin.pictures.size() > 255) return std::nullopt;
    out += "PSKB";
    out += static_cast<char>(1);
    out += static_cast<char>(skin.pictures.size());
    for (const SkinPicture& picture : skin.pictures) {
        if (!KnownPicture(picture.name) || picture.data.size() > kMaxSkinPictureBytes) return std::nullopt;
        out += static_cast<char>(picture.name.size());
        out += picture.name;
        PutNumber(out, picture.imageWidth, 2);
        PutNumber(out, picture.imageHeight, 2);
        PutNumber(out, static_cast<std::uint32_t>(picture.data.size()), 4);
        out += picture.data;
    }
    return out;
}

}  // namespace pelto::core

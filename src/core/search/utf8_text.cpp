/*
 * Decodes and encodes single UTF-8 characters and checks whole texts. FirstUtf8Character is the
 * one decoder, and IsWellFormedUtf8 walks a text with it one character at a time.
 */
#include "core/search/utf8_text.h"

namespace pelto::core {

Utf8Character FirstUtf8Character(std::string_view text)
{
    // A rejected sequence always counts as one byte, so a caller that steps by length moves past a
    // bad byte and tries again at the next one.
    constexpr Utf8Character kBroken {1, 0xFFFD, false};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {1, lead, true};
    std::size_t length = 0;
    std::uint32_t point = 0;
    std::uint32_t lowest = 0;
    // C0 and C1 are not accepted as lead bytes because any two-byte sequence they start is
    // overlong; F5 to FF would start points above 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
        lowest = 0x10000;
    } else {
        return kBroken;
    }
    // A sequence cut off by the end of the text is broken, not read past the end.
    if (text.size() < length)
        return kBroken;
    // For example, E2 82 AC starts with point 2, becomes 0x82, then 0x20AC, which is at least
    // 0x800 and so gives {3, 0x20AC, true}.
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return kBroken;
        point = (point << 6) | (byte(i) & 0x3Fu);
    }
    // Overlong forms, surrogates and points beyond Unicode are not characters.
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return kBroken;
    return {length, point, true};
}

// The sequence length is chosen by range; for example, 0xE9 gives C3 A9. The point is not checked
// against the surrogate range or 0x10FFFF.
std::string Utf8Of(std::uint32_t point)
{
    std::string out;
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
    return out;
}

bool IsWellFormedUtf8(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        // ASCII bytes are skipped without a call; an empty text is well-formed.
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const Utf8Character character = FirstUtf8Character(text.substr(at));
        if (!character.wellFormed)
            return false;
        at += character.length;
    }
    return true;
}

}  // namespace pelto::core

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The few UTF-8 steps the search texts need: reading one character, writing one, and telling
// well-formed text from other bytes.
namespace pelto::core {

// One character read from the start of a text: its length in bytes and its code point. A byte
// that starts no well-formed sequence counts as one byte standing for U+FFFD.
struct Utf8Character {
    std::size_t length = 0;
    std::uint32_t point = 0;
    bool wellFormed = false;
};

// The character at the start of text, which must not be empty.
Utf8Character FirstUtf8Character(std::string_view text);

// The UTF-8 bytes of a code point.
std::string Utf8Of(std::uint32_t point);

// True when the bytes are well-formed UTF-8 throughout.
bool IsWellFormedUtf8(std::string_view text);

}  // namespace pelto::core

#pragma once

#include "core/language/language_file.h"
#include "core/search/search_address.h"

#include <string_view>

namespace pelto::platform {

// The converter to a character set that search keywords are sent in, from the toolkit's
// converters (which know the sets through ICU), or from the C library's iconv for a name the
// toolkit does not know. A set neither knows gives an empty converter: the keywords go as UTF-8.
core::CharsetConverter CharsetConverterFor(std::string_view charset);

// Whether text can be converted to the named character set on this system (the code pages a
// default depends on).
bool CharsetAvailable(std::string_view charset);

// Reads bytes in a named character set as UTF-8, through the toolkit's converters (ICU) or
// iconv for a name the toolkit does not know; nothing when the set is unknown or the bytes do
// not read in it.
core::TextDecoder TextDecoderFor();

}  // namespace pelto::platform

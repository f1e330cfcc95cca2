#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelto::core {

// The section of a mimeapps.list that names each type's default application.
inline constexpr std::string_view kDefaultApplicationsSection = "Default Applications";

// The desktop entries a mimeapps.list line lists for a type, in order, empty names dropped:
// "a.desktop;b.desktop;" gives {"a.desktop", "b.desktop"}.
std::vector<std::string> MimeAppsEntries(std::string_view value);

// The raw value of a key in a section of a mimeapps.list text, or nothing when the section or
// the key is missing. Blanks around the key and the value are ignored; the first of repeated
// sections or keys counts. Comments, junk lines and other sections are skipped.
std::optional<std::string> MimeAppsValue(std::string_view text, std::string_view section, std::string_view key);

// The desktop entry a mimeapps.list names first as the default application of a type, or
// nothing when it names none.
std::optional<std::string> MimeAppsDefault(std::string_view text, std::string_view mimeType);

// One change to a section: the key's new value, or nothing to remove the key.
using MimeAppsChange = std::pair<std::string, std::optional<std::string>>;

// The text with the keys of the section set or removed, every other line kept byte for byte
// (comments, other sections, junk, line ends). A key is set on its first line in the section,
// later repeats of it there are dropped; a key that is missing is added at the end of the
// section, and a missing section is added at the end of the text.
std::string SetMimeAppsValues(std::string_view text, std::string_view section,
                              const std::vector<MimeAppsChange>& changes);

}  // namespace pelto::core

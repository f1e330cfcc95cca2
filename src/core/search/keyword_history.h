#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The keyword history, keywords.dat: one keyword per line (CR LF; CR or LF alone read too), in
// the order the keywords were first used, in UTF-8. Its lines fill the drop-down lists of every
// keyword box.
//
// Any bytes read as a history. What the lists show is bounded, so that a file grown huge or
// overwritten with junk still leaves the boxes quick: lines that are blank, hold control
// characters, are not UTF-8 or are longer than a keyword box takes are not shown, and of the
// rest only the kMaxShownKeywords most recently added are. The file itself keeps every line.
namespace pelto::core {

// Most keywords the drop-down lists show: the last lines of the file.
inline constexpr std::size_t kMaxShownKeywords = 1000;
// Longest keyword the lists show, in bytes; a keyword box holds no more characters than this.
inline constexpr std::size_t kMaxShownKeywordBytes = 32767;

// Tells whether two keywords are the same without regard to case. The text is UTF-8; the core
// folds ASCII letters itself and asks this only when either text holds other letters.
using SameKeywordIgnoringCase = std::function<bool(std::string_view a, std::string_view b)>;

// The keywords the drop-down lists show (see the file comment), in file order.
std::vector<std::string> KeywordsToShow(std::string_view bytes);

// A typed text as the history keeps it: each control character (a line break among them, which
// would split the line) becomes a space.
std::string KeywordToStore(std::string_view text);

// Whether two keywords are the same without regard to case: ASCII letters are folded here,
// anything else is left to unicodeSame (none: compared exactly).
bool SameKeyword(std::string_view a, std::string_view b, const SameKeywordIgnoringCase& unicodeSame);

// AddKeyword: the file's new bytes with the keyword (KeywordToStore) appended as its last line,
// or nothing when there is nothing to write: a blank keyword, or one some line already holds
// without regard to case. The lines already there are kept byte for byte.
std::optional<std::string> AddKeyword(std::string_view bytes, std::string_view text,
                                      const SameKeywordIgnoringCase& unicodeSame);

}  // namespace pelto::core

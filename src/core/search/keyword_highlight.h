#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The keyword highlight: how the search bar's text splits into the words to mark, the colours
// they get, and what a use of Highlight does with the words a page has marked already.
namespace pelto::core {

// The words of the search bar's text, trimmed of blanks and control characters at both ends: the
// text is cut at each space that has something before it; what is left after the last such cut
// is the last word, kept as it is (two spaces in a row leave a word that begins with a space). A
// word in double quotes loses them; a word that is empty then is left out.
std::vector<std::string> SplitHighlightWords(std::string_view text);

// The background colour of the word at an index (counted from 0): "yellow", "Red", "Aqua",
// "Fuchsia", "Blue", "Lime", then again from the first.
std::string_view HighlightColour(std::size_t index);

// What one use of Highlight does on a page that has `marked` highlighted, for the words `typed`.
struct HighlightPlan {
    bool removeMarks = false;  // take the page's marks away first
    bool markTyped = false;    // then mark the typed words; otherwise the page ends with none
};

// Old marks go when there are any; the typed words are marked unless they are the ones marked
// already (compared as their texts, one word per line), so that a second use takes them away.
HighlightPlan PlanHighlight(const std::vector<std::string>& marked, const std::vector<std::string>& typed);

}  // namespace pelto::core

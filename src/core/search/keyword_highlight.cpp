#include "core/search/keyword_highlight.h"

#include <array>

namespace pelto::core {

namespace {

constexpr std::array<std::string_view, 6> kColours = {"yellow", "Red", "Aqua", "Fuchsia", "Blue", "Lime"};

bool isBlankOrControl(unsigned char c)
{
    return c <= 0x20 || c == 0x7F;
}

void addWord(std::vector<std::string>& words, std::string_view word)
{
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"')
        word = word.substr(1, word.size() - 2);
    if (!word.empty())
        words.emplace_back(word);
}

std::string joinedLines(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) {
        text += word;
        text += '\n';
    }
    return text;
}

}  // namespace

std::vector<std::string> SplitHighlightWords(std::string_view text)
{
    while (!text.empty() && isBlankOrControl(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::vector<std::string> words;
    for (std::size_t space = text.find(' '); space != std::string_view::npos && space >= 1; space = text.find(' ')) {
        addWord(words, text.substr(0, space));
        text.remove_prefix(space + 1);
    }
    addWord(words, text);
    return words;
}

std::string_view HighlightColour(std::size_t index)
{
    return kColours[index % kColours.size()];
}

HighlightPlan PlanHighlight(const std::vector<std::string>& marked, const std::vector<std::string>& typed)
{
    return {!marked.empty(), joinedLines(marked) != joinedLines(typed)};
}

}  // namespace pelto::core

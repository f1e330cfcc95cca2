#include "core/custom/numbered_keys.h"

#include <algorithm>
#include <cctype>

namespace pelto::core {

namespace {

bool sameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string NumberedKey(std::string_view prefix, int number)
{
    return std::string(prefix) + std::to_string(number);
}

void DeleteNumberedKeys(SettingsStore& store, std::string_view prefix, int from)
{
    IniDocument* document = store.document();
    if (!document)
        return;
    document->deleteKeysIf(kSettingsSection, [&](std::string_view key) {
        if (key.size() <= prefix.size() || !sameLetters(key.substr(0, prefix.size()), prefix))
            return false;
        const std::string_view digits = key.substr(prefix.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        // Numbers too long for an int are far beyond any list.
        if (digits.size() > 9)
            return true;
        return std::stoi(std::string(digits)) >= from;
    });
}

}  // namespace pelto::core

#pragma once

#include "core/app/settings_store.h"

#include <string>
#include <string_view>

namespace pelto::core {

// The key of a numbered family: the prefix followed by the decimal number ("TTBTAG3").
std::string NumberedKey(std::string_view prefix, int number);

// Removes every key of the family whose number is at least from, in one pass over the settings.
void DeleteNumberedKeys(SettingsStore& store, std::string_view prefix, int from = 0);

}  // namespace pelto::core

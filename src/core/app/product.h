#pragma once

#include <string_view>

namespace pelto::core {

// The program's title, as windows and messages show it.
inline constexpr std::string_view kApplicationTitle = "Pelto Browser";

// The program's web address, named in the requests the program makes on its own (site icons,
// the update check).
inline constexpr std::string_view kProductWebAddress = "https://peltobrowser.org/";

// The program's version text, recorded in the settings at every start.
inline constexpr std::string_view kVersionText = "8.02 build 101";

// The file in the program folder played when a popup is blocked.
inline constexpr std::string_view kBlockedPopupSoundFile = "kpp.wav";

}  // namespace pelto::core

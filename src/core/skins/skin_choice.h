#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace pelto::core {

// One of the six skins that come with the program: its command, caption (also the name stored
// under `Skin`), the theme it selects and whether the dock pictures show through the toolbars.
struct BuiltInSkin {
    std::string_view action;
    std::string_view caption;
    std::string_view theme;
    bool backgroundsOnBars = false;
};

// The built-in skins in the order of the Skins submenu: Monai XP, Nexos, Office Adaptive,
// Office XP, Stripes, Tristan.
std::span<const BuiltInSkin> BuiltInSkins();

// The file every built-in skin takes its pictures and colours from, in the program folder.
inline constexpr std::string_view kDefaultSkinFile = "default.skn";
// The folder of the program folder that holds the further skins, and their ending.
inline constexpr std::string_view kSkinsFolder = "Skins/";
inline constexpr std::string_view kSkinFileEnding = ".skn";

// What applying a skin by name comes to.
struct SkinChoice {
    std::string name;            // the name the skin goes by from now on (stored under `Skin`)
    std::string theme;           // the theme to select
    std::string file;            // the skin file, relative to the program folder
    bool backgroundsOnBars = false;
    bool themeFromFile = false;  // the file's header names the theme (any file but default.skn)
};

// Decides a skin by its name: "Nexos", "Default" and "Disable" give Nexos; the caption of
// another built-in skin gives that skin; any other name is the file Skins/<name>.skn, with the
// dock pictures through the toolbars and the theme the file names. When that file does not
// exist (fileExists is asked with the path relative to the program folder), or the name cannot be
// a file name (empty, or holding a folder separator), the result is Monai XP with default.skn,
// still with the pictures through the toolbars. Names are compared case-sensitively.
SkinChoice ChooseSkin(std::string_view name, const std::function<bool(const std::string&)>& fileExists);

// The caption of the file command for a file name of the Skins folder: the name without its
// last four characters (".skn").
std::string SkinFileCaption(std::string_view fileName);

}  // namespace pelto::core

#include "core/skins/skin_choice.h"

#include "core/app/action_ids.h"

#include <algorithm>
#include <array>

namespace pelto::core {
namespace {

constexpr std::array<BuiltInSkin, 6> kBuiltIn{{
    {act::actSkinMonaiXP, "Monai XP", "MonaiXP", false},
    {act::actSkinNexos, "Nexos", "Nexos", false},
    {act::actSkinOfficeAdaptive, "Office Adaptive", "Office11Adaptive", false},
    {act::actSkinOfficeXP, "Office XP", "OfficeXP", false},
    {act::actSkinStripes, "Stripes", "OfficeXP", true},
    {act::actSkinTristan, "Tristan", "Tristan2", false},
}};

const BuiltInSkin& builtIn(std::string_view action)
{
    return *std::find_if(kBuiltIn.begin(), kBuiltIn.end(), [&](const BuiltInSkin& s) { return s.action == action; });
}

SkinChoice fromBuiltIn(const BuiltInSkin& skin)
{
    return {std::string(skin.caption), std::string(skin.theme), std::string(kDefaultSkinFile), skin.backgroundsOnBars,
            false};
}

}  // namespace

std::span<const BuiltInSkin> BuiltInSkins()
{
    return kBuiltIn;
}

SkinChoice ChooseSkin(std::string_view name, const std::function<bool(const std::string&)>& fileExists)
{
    if (name == "Default" || name == "Disable")
        return fromBuiltIn(builtIn(act::actSkinNexos));
    for (const BuiltInSkin& skin : kBuiltIn) {
        if (skin.caption == name)
            return fromBuiltIn(skin);
    }
    const bool fileName = !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." &&
                          name != "..";
    std::string file = std::string(kSkinsFolder) + std::string(name) + std::string(kSkinFileEnding);
    if (fileName && fileExists(file))
        return {std::string(name), {}, std::move(file), true, true};
    SkinChoice fallback = fromBuiltIn(builtIn(act::actSkinMonaiXP));
    fallback.backgroundsOnBars = true;
    return fallback;
}

std::string SkinFileCaption(std::string_view fileName)
{
    return std::string(fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0));
}

}  // namespace pelto::core

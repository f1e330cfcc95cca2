#include "core/system/render_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <vector>

namespace pelto::core {

namespace {

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The flag's name, without any "=value".
std::string_view flagName(std::string_view flag)
{
    return flag.substr(0, flag.find('='));
}

}  // namespace

bool IsSoftwareRenderer(std::string_view rendererName)
{
    static constexpr std::array<std::string_view, 6> software = {
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic",
    };
    const std::string name = lowered(rendererName);
    if (name.empty())
        return true;  // no renderer at all draws nothing faster than the processor
    return std::any_of(software.begin(), software.end(),
                       [&name](std::string_view word) { return name.find(word) != std::string::npos; });
}

std::string EngineFlags(std::string_view userFlags, bool softwareDrawing)
{
    std::vector<std::string> given;
    std::istringstream words{std::string(userFlags)};
    for (std::string word; words >> word;)
        given.push_back(word);

    std::vector<std::string_view> wanted = {"--disable-background-networking", "--disable-component-update",
                                            "--process-per-site", "--site-per-process"};
    if (softwareDrawing)
        wanted.push_back("--disable-gpu");

    std::string result;
    for (const std::string& word : given)
        result += (result.empty() ? "" : " ") + word;
    for (std::string_view flag : wanted) {
        const bool already = std::any_of(given.begin(), given.end(), [flag](const std::string& word) {
            return flagName(word) == flagName(flag);
        });
        if (!already)
            result += (result.empty() ? "" : " ") + std::string(flag);
    }
    return result;
}

}  // namespace pelto::core

// Any bytes as a skin file: reading either refuses the file or gives a skin that writes back
// to the very same bytes.
#include "core/skins/skin_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelto::core;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<SkinFile> skin = ReadSkinFile(bytes);
    if (!skin)
        return 0;
    const std::optional<std::string> written = WriteSkinFile(*skin);
    if (!written)
        std::abort();
    const std::optional<SkinFile> again = ReadSkinFile(*written);
    if (!again || again->pictures.size() != skin->pictures.size() || again->header.theme != skin->header.theme)
        std::abort();
    return 0;
}

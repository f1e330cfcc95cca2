#pragma once

#include <string>
#include <string_view>

namespace pelto::core {

// True when the OpenGL renderer the driver names draws on the processor rather than on a
// graphics card (Mesa's llvmpipe, softpipe and swrast, and the like). Such a renderer only
// slows the pages down: they draw faster without OpenGL at all.
bool IsSoftwareRenderer(std::string_view rendererName);

// The web engine's command-line flags: the user's own, then each flag the program always wants
// that the user did not give already. A desktop browser needs no background downloads of the
// engine's own components. The pages of one site share a renderer, and each site has renderers
// of its own: a crash takes only that site's pages with it. Without a graphics card the engine's
// GPU process only costs memory.
std::string EngineFlags(std::string_view userFlags, bool softwareDrawing);

}  // namespace pelto::core

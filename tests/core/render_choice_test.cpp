#include "core/system/render_choice.h"

#include <gtest/gtest.h>

namespace pelto::core {
namespace {

TEST(RenderChoice, TellsProcessorRenderersFromGraphicsCards)
{
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"SwiftShader Device (Subzero)", true},
        {"GDI Generic", true},
        {"", true},  // no OpenGL at all
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl", false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(IsSoftwareRenderer(each.renderer), each.software) << each.renderer;
}

TEST(RenderChoice, EngineFlagsKeepTheUsersAndAddEachMissingFlagOnce)
{
    const struct {
        const char* user;
        bool software;
        const char* expected;
    } cases[] = {
        {"", false, "--disable-background-networking --disable-component-update --process-per-site --site-per-process"},
        {"", true,
         "--disable-background-networking --disable-component-update --process-per-site --site-per-process "
         "--disable-gpu"},
        {"  --no-sandbox   --disable-gpu --site-per-process ", true,
         "--no-sandbox --disable-gpu --site-per-process --disable-background-networking --disable-component-update "
         "--process-per-site"},
        {"--disable-component-update=0 --disable-background-networking --process-per-site --site-per-process", false,
         "--disable-component-update=0 --disable-background-networking --process-per-site --site-per-process"},
        {"--enable-logging --v=1", false,
         "--enable-logging --v=1 --disable-background-networking --disable-component-update --process-per-site "
         "--site-per-process"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(EngineFlags(each.user, each.software), each.expected) << each.user;
}

}  // namespace
}  // namespace pelto::core

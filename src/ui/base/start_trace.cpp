#include "ui/base/start_trace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace pelto::ui {

void MarkStartStep(const char* step)
{
    static const bool on = std::getenv("PELTO_TRACE") != nullptr;
    if (!on)
        return;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "PELTO_TRACE %ld.%09ld %s\n", static_cast<long>(now.tv_sec), now.tv_nsec, step);
}

}  // namespace pelto::ui

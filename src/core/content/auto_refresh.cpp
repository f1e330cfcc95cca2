#include "core/content/auto_refresh.h"

#include "core/app/action_ids.h"

#include <array>

namespace pelto::core {

std::span<const RefreshInterval> RefreshIntervals()
{
    static constexpr std::array kIntervals = {
        RefreshInterval {0, act::actARDisable, act::actARADisabled, act::actCARDisable},
        RefreshInterval {10000, act::actAR10S, act::actARA10S, act::actCAR10S},
        RefreshInterval {30000, act::actAR30S, act::actARA30S, act::actCAR30S},
        RefreshInterval {60000, act::actAR1M, act::actARA1M, act::actCAR1M},
        RefreshInterval {120000, act::actAR2M, act::actARA2M, act::actCAR2M},
        RefreshInterval {300000, act::actAR5M, act::actARA5M, act::actCAR5M},
        RefreshInterval {600000, act::actAR10M, act::actARA10M, act::actCAR10M},
        RefreshInterval {900000, act::actAR15M, act::actARA15M, act::actCAR15M},
    };
    return kIntervals;
}

}  // namespace pelto::core

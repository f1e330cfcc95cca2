#pragma once

#include <span>
#include <string_view>

namespace pelto::core {

// One interval a page can reload itself at, with the commands that choose it for the current
// page, for all pages and for the page whose tab was right-clicked.
struct RefreshInterval {
    int milliseconds;  // 0: no auto refresh
    std::string_view current;
    std::string_view all;
    std::string_view tabPage;
};

// The intervals in menu order: disabled, 10 and 30 seconds, 1, 2, 5, 10 and 15 minutes.
std::span<const RefreshInterval> RefreshIntervals();

}  // namespace pelto::core

#pragma once

#include <cstdint>

namespace pelto::core {
struct GeneralSettings;
}

namespace pelto::ui {

class PageList;

// The content switches every page's control follows: the download options (pictures, videos,
// sounds, scripts, ...) and the forms auto-complete. Applying the settings pushes them to every
// open page, and a page showing an address reloads when a switch changed; a new page asks for
// the download options as it is made.
class ContentSwitches {
public:
    explicit ContentSwitches(PageList& pages) : m_pages(pages) {}

    // Takes the switches of the settings just applied and pushes them to the open pages.
    void apply(const core::GeneralSettings& settings);
    // The download options of every page.
    std::uint32_t downloadFlags() const { return m_downloadFlags; }

private:
    PageList& m_pages;
    std::uint32_t m_downloadFlags = 0;
};

}  // namespace pelto::ui

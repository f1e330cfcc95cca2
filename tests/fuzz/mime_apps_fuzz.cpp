// Any bytes as a mimeapps.list: setting and removing the program's lines never fails, reads
// back as set, is stable, and keeps every line that is not one of them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/system/browser_associations.h"
#include "core/system/mime_apps.h"

using namespace pelto::core;

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "mime apps fuzz: %s\n", what);
        std::abort();
    }
}

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> all;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        all.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return all;
}

bool mentionsOurs(std::string_view line)
{
    for (const std::string_view type : AllAssociationMimeTypes()) {
        if (line.find(type) != std::string_view::npos)
            return true;
    }
    return false;
}

// Every line of before that names none of our types is in after, in the same order.
bool keepsOthers(std::string_view before, std::string_view after)
{
    const std::vector<std::string_view> out = lines(after);
    std::size_t at = 0;
    for (const std::string_view line : lines(before)) {
        if (mentionsOurs(line))
            continue;
        while (at < out.size() && out[at] != line)
            ++at;
        if (at == out.size())
            return false;
        ++at;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<MimeAppsChange> set;
    std::vector<MimeAppsChange> removed;
    for (const std::string_view type : AllAssociationMimeTypes()) {
        set.emplace_back(std::string(type), "pelto-browser.desktop;other.desktop;");
        removed.emplace_back(std::string(type), std::nullopt);
    }
    const std::string registered = SetMimeAppsValues(text, kDefaultApplicationsSection, set);
    for (const std::string_view type : AllAssociationMimeTypes())
        check(MimeAppsDefault(registered, type) == "pelto-browser.desktop", "a type does not read back as set");
    check(SetMimeAppsValues(registered, kDefaultApplicationsSection, set) == registered, "setting again changed the text");
    check(keepsOthers(text, registered), "a line of another program was lost");

    const std::string restored = SetMimeAppsValues(registered, kDefaultApplicationsSection, removed);
    for (const std::string_view type : AllAssociationMimeTypes())
        check(!MimeAppsValue(restored, kDefaultApplicationsSection, type), "a removed type is still there");
    check(keepsOthers(text, restored), "a line of another program was lost by the removal");
    return 0;
}

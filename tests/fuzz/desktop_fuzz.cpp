// Any bytes as a desktop entry, a mimeapps.list, an Exec line, a stored check date or an update
// answer: nothing crashes, a date that reads back formats to a date that reads back the same,
// and a valid answer is made of digits only.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/system/desktop_entries.h"
#include "core/system/mime_apps.h"
#include "core/system/update_check.h"

using namespace pelto::core;

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "desktop fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::optional<DesktopEntry> entry = ParseDesktopEntry(text, "fuzz.desktop")) {
        check(!entry->exec.empty(), "an entry without Exec");
        ExecCommand(entry->exec, {"a b", "%u"});
        HtmlEditors({*entry}, "own.desktop");
    }
    MimeAppsEntries(MimeAppsValue(text, kDefaultApplicationsSection, "x-scheme-handler/mailto").value_or(""));
    DefaultHandlerId({std::string(text)}, "text/html", [](const std::string& id) { return id.size() % 2 == 0; });
    ExecCommand(text, {"file"});
    EditFileName(text, [](const std::string& name) { return name.size() < 12; });

    if (const std::optional<CivilDate> date = ParseCheckDate(text))
        check(ParseCheckDate(FormatCheckDate(*date)) == date, "a date does not read back");
    UpdateCheckDue(text, CivilDate {2026, 12, 3});
    if (EvaluateUpdateAnswer(text) != UpdateAnswer::Invalid) {
        for (const char c : text)
            check((c >= '0' && c <= '9') || c == ' ' || c == '\r' || c == '\n' || c == '\t', "a valid answer with other characters");
    }
    return 0;
}

#include "core/system/browser_associations.h"
#include "core/system/mime_apps.h"

#include <gtest/gtest.h>

#include <string>

using namespace pelto::core;

namespace {

constexpr std::string_view kSection = kDefaultApplicationsSection;

}  // namespace

TEST(MimeApps, ReadsTheFirstHandlerOfTheFirstSectionAndSkipsWhatIsNotAKey)
{
    const std::string text =
        "# the user's own notes\n"
        "[Added Associations]\n"
        "text/html=added.desktop;\n"
        "[Default Applications]\r\n"
        "  text/html = first.desktop ; second.desktop;\r\n"
        "junk without an equals sign\n"
        "=no key\n"
        "x-scheme-handler/http=;;\n"
        "text/html=later.desktop;\n"
        "[Default Applications]\n"
        "x-scheme-handler/ftp=repeated-section.desktop;\n";
    EXPECT_EQ(MimeAppsDefault(text, "text/html"), "first.desktop");
    EXPECT_EQ(MimeAppsEntries(*MimeAppsValue(text, kSection, "text/html")),
              (std::vector<std::string> {"first.desktop", "second.desktop"}));
    EXPECT_EQ(MimeAppsDefault(text, "x-scheme-handler/http"), std::nullopt);  // an empty list names none
    EXPECT_EQ(MimeAppsDefault(text, "x-scheme-handler/ftp"), std::nullopt);
    EXPECT_EQ(MimeAppsDefault(text, "application/xhtml+xml"), std::nullopt);
    EXPECT_EQ(MimeAppsValue(text, "Added Associations", "text/html"), "added.desktop;");
    EXPECT_EQ(MimeAppsDefault("", "text/html"), std::nullopt);
}

TEST(MimeApps, ChangesOnlyItsOwnLinesAndKeepsEveryOtherByteAsItWas)
{
    struct Case {
        const char* name;
        std::string before;
        std::vector<MimeAppsChange> changes;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"a missing list gets the section", "", {{"text/html", "p.desktop;"}},
         "[Default Applications]\ntext/html=p.desktop;\n"},
        {"a list without the section keeps its lines and gets the section at its end",
         "# comment\n[Added Associations]\ntext/html=o.desktop;",
         {{"text/html", "p.desktop;"}},
         "# comment\n[Added Associations]\ntext/html=o.desktop;\n\n[Default Applications]\ntext/html=p.desktop;\n"},
        {"a key is set where it stands, repeats go, new keys follow the section's last key",
         "[Default Applications]\r\nimage/png=viewer.desktop;\r\ntext/html=o.desktop;\r\n# note\r\n"
         "text/html=again.desktop;\r\n\r\n[Other]\r\ntext/html=other.desktop;\r\n",
         {{"text/html", "p.desktop;o.desktop;"}, {"x-scheme-handler/http", "p.desktop;"}},
         "[Default Applications]\r\nimage/png=viewer.desktop;\r\ntext/html=p.desktop;o.desktop;\r\n# note\r\n"
         "x-scheme-handler/http=p.desktop;\r\n\r\n[Other]\r\ntext/html=other.desktop;\r\n"},
        {"removing a key takes its line and nothing else",
         "[Default Applications]\ntext/html=p.desktop;\nimage/png=viewer.desktop;\n",
         {{"text/html", std::nullopt}, {"x-scheme-handler/ftp", std::nullopt}},
         "[Default Applications]\nimage/png=viewer.desktop;\n"},
        {"junk and a last line without its end are kept",
         "\x01\xff junk\n[Default Applications]\nbroken line",
         {{"message/rfc822", "p.desktop;"}},
         "\x01\xff junk\n[Default Applications]\nmessage/rfc822=p.desktop;\nbroken line"},
    };
    for (const Case& c : cases) {
        const std::string after = SetMimeAppsValues(c.before, kSection, c.changes);
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_EQ(SetMimeAppsValues(after, kSection, c.changes), after) << c.name << ": not stable";
    }
}

TEST(DesktopEntry, StartsTheProgramWithEachAddressAsItsOwnArgument)
{
    const std::string entry = ProgramDesktopEntry("/opt/pelto/pelto-browser", "pelto-browser");
    EXPECT_NE(entry.find("\nExec=/opt/pelto/pelto-browser %U\n"), std::string::npos);
    for (const std::string_view type : AllAssociationMimeTypes())
        EXPECT_NE(entry.find(std::string(type) + ";"), std::string::npos) << type;

    // Quoted as the format asks, then with the value's own escapes.
    EXPECT_EQ(DesktopExecArgument("/home/a b/100%/x\"$`\\y"), "\"/home/a b/100%%/x\\\\\"\\\\$\\\\`\\\\\\\\y\"");
}

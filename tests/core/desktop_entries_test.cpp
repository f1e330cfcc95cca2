#include "core/system/desktop_entries.h"

#include <gtest/gtest.h>

#include <set>

using namespace pelto::core;

namespace {

DesktopEntry entry(const std::string& id, const std::string& text)
{
    std::optional<DesktopEntry> parsed = ParseDesktopEntry(text, id);
    EXPECT_TRUE(parsed) << id;
    return parsed.value_or(DesktopEntry {});
}

}  // namespace

TEST(DesktopEntries, EntriesReadOnlyTheirOwnGroup)
{
    const DesktopEntry e = entry("ed.desktop",
                                 "# comment\n[Desktop Entry]\nType=Application\nName=Ed\nName[fi]=Muokkain\n"
                                 "Exec=ed %F\nIcon=ed\nMimeType=text/html;text/plain;\n"
                                 "[Desktop Action new]\nName=New window\nExec=ed --new\n");
    EXPECT_EQ(e.name, "Ed");
    EXPECT_EQ(e.exec, "ed %F");
    EXPECT_EQ(e.mimeTypes, (std::vector<std::string> {"text/html", "text/plain"}));
    EXPECT_FALSE(ParseDesktopEntry("[Desktop Entry]\nType=Link\nURL=http://h/\n", "l.desktop"));
    EXPECT_FALSE(ParseDesktopEntry("[Desktop Entry]\nType=Application\nName=No exec\n", "n.desktop"));
}

TEST(DesktopEntries, DefaultHandlerIsTheFirstInstalledInTheFirstList)
{
    const std::vector<std::string> lists = {
        "[Added Associations]\nx-scheme-handler/mailto=added.desktop;\n"
        "[Default Applications]\nx-scheme-handler/mailto=gone.desktop;user.desktop;\n",
        "[Default Applications]\nx-scheme-handler/mailto=system.desktop\n",
    };
    const std::set<std::string> installed = {"user.desktop", "system.desktop", "added.desktop"};
    const auto isInstalled = [&](const std::string& id) { return installed.count(id) > 0; };
    EXPECT_EQ(DefaultHandlerId(lists, "x-scheme-handler/mailto", isInstalled), "user.desktop");
    EXPECT_EQ(DefaultHandlerId({lists[1]}, "x-scheme-handler/mailto", isInstalled), "system.desktop");
    EXPECT_FALSE(DefaultHandlerId(lists, "text/html", isInstalled));
}

TEST(DesktopEntries, ExecFieldCodesTakeTheArguments)
{
    const std::vector<std::string> mail = {"mailto:?BODY=a%26b"};
    const struct {
        const char* exec;
        std::vector<std::string> expected;
    } cases[] = {
        {"mailer %u", {"mailer", "mailto:?BODY=a%26b"}},
        {"mailer --compose %U", {"mailer", "--compose", "mailto:?BODY=a%26b"}},
        {"\"/opt/My Mail/mailer\" -x %i %c %k %u", {"/opt/My Mail/mailer", "-x", "mailto:?BODY=a%26b"}},
        {"mailer", {"mailer", "mailto:?BODY=a%26b"}},  // no file code: appended
        {"sh -c \"echo 100%% \\\"done\\\"\" %u", {"sh", "-c", "echo 100% \"done\"", "mailto:?BODY=a%26b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec);
        EXPECT_EQ(ExecCommand(c.exec, mail), c.expected);
    }
    EXPECT_EQ(ExecCommand("mailer %u", {}), (std::vector<std::string> {"mailer"}));
}

TEST(DesktopEntries, HtmlEditorsLeaveOutBrowsersAndRepeats)
{
    const std::vector<DesktopEntry> entries = {
        entry("web.desktop", "[Desktop Entry]\nType=Application\nName=Web\nExec=web %u\n"
                             "MimeType=text/html;x-scheme-handler/http;\n"),
        entry("other.desktop", "[Desktop Entry]\nType=Application\nName=Other\nExec=other %u\n"
                               "Categories=Network;WebBrowser;\nMimeType=text/html;\n"),
        entry("pelto.desktop", "[Desktop Entry]\nType=Application\nName=Pelto\nExec=pelto %u\nMimeType=text/html;\n"),
        entry("ed.desktop", "[Desktop Entry]\nType=Application\nName=Ed\nExec=/usr/bin/ed %F\nIcon=ed\n"
                            "MimeType=text/html;\n"),
        entry("ed-new.desktop", "[Desktop Entry]\nType=Application\nName=Ed (new)\nExec=ed --new %F\n"
                                "MimeType=text/html;\n"),
        entry("hidden.desktop", "[Desktop Entry]\nType=Application\nName=H\nExec=h %f\nMimeType=text/html;\n"
                                "NoDisplay=true\n"),
        entry("plain.desktop", "[Desktop Entry]\nType=Application\nName=Plain\nExec=plain %f\nMimeType=text/plain;\n"),
        entry("write.desktop", "[Desktop Entry]\nType=Application\nName=Write\nExec=env LANG=C write %f\n"
                               "MimeType=text/plain;text/html;\n"),
    };
    const std::vector<HtmlEditor> editors = HtmlEditors(entries, "pelto.desktop");
    ASSERT_EQ(editors.size(), 2u);
    EXPECT_EQ(editors[0].id, "ed.desktop");
    EXPECT_EQ(editors[0].name, "Ed");
    EXPECT_EQ(editors[0].icon, "ed");
    EXPECT_EQ(editors[1].id, "write.desktop");
}

TEST(DesktopEntries, EditFileNamesFromTheTitle)
{
    std::set<std::string> taken;
    const auto isTaken = [&](const std::string& name) { return taken.count(name) > 0; };
    EXPECT_EQ(EditFileName("My/Page:Home", isTaken), "My-Page-.htm");
    taken = {"My-Page-.htm", "My-Page-[1].htm"};
    EXPECT_EQ(EditFileName("My/Page:Home", isTaken), "My-Page-[2].htm");
    EXPECT_EQ(EditFileName("a*b?c\"d<e>f|g\\", isTaken), "a-b-c-d-.htm");
    EXPECT_EQ(EditFileName("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", isTaken),
              "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4.htm");  // characters, not bytes
    EXPECT_EQ(EditFileName("", isTaken), ".htm");
}

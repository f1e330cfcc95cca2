#include "core/system/mail_links.h"

#include <gtest/gtest.h>

using namespace pelto::core;

TEST(MailLinks, SendLinkEncodesAddressAndTitle)
{
    // "&" and "#" in the address used to end the body early; "%" must not be read as an escape.
    EXPECT_EQ(SendLinkAddress("http://h/a?x=1&y=2#top", "R&D: 100% #1"),
              "mailto:?BODY=http%3A%2F%2Fh%2Fa%3Fx%3D1%26y%3D2%23top&SUBJECT=R%26D%3A%20100%25%20%231");
    EXPECT_EQ(SendLinkAddress("http://h/", "P\xC3\xA4iv\xC3\xA4"),
              "mailto:?BODY=http%3A%2F%2Fh%2F&SUBJECT=P%C3%A4iv%C3%A4");
}

TEST(MailLinks, CommandsGoWhereTheMailSettingsSay)
{
    using C = MailCommand;
    using K = MailTargetKind;
    struct Case {
        C command;
        const char* client;
        bool program;
        MailTarget expected;
    };
    const Case cases[] = {
        // The stored default keeps meaning the desktop's own mail program.
        {C::ReadMail, "msimn.exe", true, {K::DesktopHandler, ""}},
        {C::Mail, "msimn.exe", true, {K::DesktopHandler, ""}},
        {C::ReadMail, "", true, {K::DesktopHandler, ""}},
        {C::ReadMail, "/usr/bin/mutt", true, {K::Program, "/usr/bin/mutt"}},
        {C::Mail, "/usr/bin/mutt", true, {K::Program, "/usr/bin/mutt"}},
        // Web mail: Mail opens a page, Read Mail hands the address to the desktop.
        {C::Mail, "https://mail.example/", false, {K::WebPage, "https://mail.example/"}},
        {C::ReadMail, "https://mail.example/", false, {K::Shell, "https://mail.example/"}},
        {C::NewMessage, "https://mail.example/", false, {K::DesktopHandler, "mailto:"}},
        {C::SendLink, "/usr/bin/mutt", true, {K::DesktopHandler, "mailto:?BODY=a&SUBJECT=b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.command) << " " << c.client << " " << c.program);
        EXPECT_EQ(MailTargetFor(c.command, c.client, c.program, "a", "b"), c.expected);
    }
}

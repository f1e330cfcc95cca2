#pragma once

#include <string>
#include <string_view>

namespace pelto::core {

// The EMailClient value that stands for the desktop's own mail program: whatever handles
// "mailto:" addresses. An empty value means the same.
inline constexpr std::string_view kDesktopMailClient = "msimn.exe";

// Where a mail command goes.
enum class MailTargetKind {
    DesktopHandler,  // the desktop's "mailto:" handler, with text as its address
    Program,         // the program named by text, started with no arguments
    WebPage,         // text opens in a new page
    Shell,           // text is handed to the desktop to open
};

struct MailTarget {
    MailTargetKind kind = MailTargetKind::DesktopHandler;
    std::string text;
    bool operator==(const MailTarget&) const = default;
};

// The mail commands.
enum class MailCommand { ReadMail, Mail, NewMessage, SendLink };

// Where a command goes for the EMailClient and ProgramEMailClient settings. Read Mail starts the
// mail program (or hands a web mail address to the desktop); Mail does the same for a program
// but opens a web mail address in a new page; New Message and Send a Link always go to the
// "mailto:" handler, Send a Link with the page's address and title.
MailTarget MailTargetFor(MailCommand command, std::string_view emailClient, bool programEMailClient,
                         std::string_view pageAddress = {}, std::string_view pageTitle = {});

// The "mailto:" address that sends a link: the page's address as the body and its title as the
// subject, each percent-encoded so that "&", "#", "?" or "%" in them reach the mail program.
std::string SendLinkAddress(std::string_view pageAddress, std::string_view pageTitle);

// The text percent-encoded for a "mailto:" header value: every byte but letters, digits and
// "-._~" becomes "%XX".
std::string EncodeMailtoValue(std::string_view text);

}  // namespace pelto::core

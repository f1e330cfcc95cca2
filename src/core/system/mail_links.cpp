#include "core/system/mail_links.h"

namespace pelto::core {

namespace {

bool unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

bool meansDesktopMailer(std::string_view client)
{
    return client.empty() || client == kDesktopMailClient;
}

}  // namespace

std::string EncodeMailtoValue(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

std::string SendLinkAddress(std::string_view pageAddress, std::string_view pageTitle)
{
    return "mailto:?BODY=" + EncodeMailtoValue(pageAddress) + "&SUBJECT=" + EncodeMailtoValue(pageTitle);
}

MailTarget MailTargetFor(MailCommand command, std::string_view emailClient, bool programEMailClient,
                         std::string_view pageAddress, std::string_view pageTitle)
{
    switch (command) {
    case MailCommand::NewMessage:
        return {MailTargetKind::DesktopHandler, "mailto:"};
    case MailCommand::SendLink:
        return {MailTargetKind::DesktopHandler, SendLinkAddress(pageAddress, pageTitle)};
    case MailCommand::Mail:
        if (!programEMailClient)
            return {MailTargetKind::WebPage, std::string(emailClient)};
        [[fallthrough]];
    case MailCommand::ReadMail:
        if (meansDesktopMailer(emailClient))
            return {MailTargetKind::DesktopHandler, std::string()};
        return {programEMailClient ? MailTargetKind::Program : MailTargetKind::Shell, std::string(emailClient)};
    }
    return {};
}

}  // namespace pelto::core

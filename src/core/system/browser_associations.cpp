#include "core/system/browser_associations.h"

#include <algorithm>

namespace pelto::core {

const std::vector<std::string_view>& AssociationMimeTypes(AssociationGroup group)
{
    static const std::vector<std::string_view> mht {"message/rfc822"};
    static const std::vector<std::string_view> htm {"text/html", "application/xhtml+xml"};
    static const std::vector<std::string_view> url {"application/x-mswinurl"};
    static const std::vector<std::string_view> http {"x-scheme-handler/http"};
    static const std::vector<std::string_view> https {"x-scheme-handler/https"};
    static const std::vector<std::string_view> ftp {"x-scheme-handler/ftp"};
    switch (group) {
    case AssociationGroup::MHT: return mht;
    case AssociationGroup::HTM: return htm;
    case AssociationGroup::URL: return url;
    case AssociationGroup::HTTP: return http;
    case AssociationGroup::HTTPS: return https;
    case AssociationGroup::FTP: return ftp;
    }
    return mht;
}

std::vector<std::string_view> AllAssociationMimeTypes()
{
    std::vector<std::string_view> all;
    for (const AssociationGroup group : kAssociationGroups) {
        const auto& types = AssociationMimeTypes(group);
        all.insert(all.end(), types.begin(), types.end());
    }
    return all;
}

std::string DesktopExecArgument(std::string_view argument)
{
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
               || std::string_view("/._-+,:@").find(c) != std::string_view::npos;
    };
    std::string exec;
    if (!argument.empty() && std::all_of(argument.begin(), argument.end(), plain)) {
        exec = argument;
    } else {
        exec = "\"";
        for (const char c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                exec += '\\';
            exec += c;
        }
        exec += '"';
    }
    // The Exec key's own escapes: "%" is a field code, and the value is a string whose "\" is
    // itself escaped.
    std::string value;
    for (const char c : exec) {
        if (c == '%')
            value += "%%";
        else if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else
            value += c;
    }
    return value;
}

std::string ProgramDesktopEntry(std::string_view programPath, std::string_view iconName)
{
    std::string mimeTypes;
    for (const std::string_view type : AllAssociationMimeTypes())
        mimeTypes.append(type).append(";");
    std::string entry;
    entry += "[Desktop Entry]\n";
    entry += "Type=Application\n";
    entry += "Name=Pelto Browser\n";
    entry += "GenericName=Web Browser\n";
    entry += "Comment=Browse the web with many pages in one window\n";
    entry += "Exec=" + DesktopExecArgument(programPath) + " %U\n";
    entry += "Icon=" + std::string(iconName) + "\n";
    entry += "Terminal=false\n";
    entry += "Categories=Network;WebBrowser;\n";
    entry += "MimeType=" + mimeTypes + "\n";
    entry += "StartupNotify=true\n";
    return entry;
}

}  // namespace pelto::core

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pelto::core {

// The kinds of files and addresses the program can take over as the default browser; each is
// registered, given back or tested as a whole.
enum class AssociationGroup { MHT, HTM, URL, HTTP, HTTPS, FTP };

// Every group, in the order registration goes through them.
inline constexpr std::array kAssociationGroups = {AssociationGroup::MHT,  AssociationGroup::HTM,
                                                  AssociationGroup::URL,  AssociationGroup::HTTP,
                                                  AssociationGroup::HTTPS, AssociationGroup::FTP};

// The desktop entry the program is known by, in the applications folders.
inline constexpr std::string_view kDesktopEntryName = "pelto-browser.desktop";

// The types of the desktop's mimeapps.list that stand for a group: saved web archives
// ("message/rfc822"), web pages ("text/html", "application/xhtml+xml"), Internet shortcuts
// ("application/x-mswinurl"), and the "x-scheme-handler/..." of each protocol.
const std::vector<std::string_view>& AssociationMimeTypes(AssociationGroup group);

// Every type of every group, in group order.
std::vector<std::string_view> AllAssociationMimeTypes();

// One argument of a desktop entry's Exec line: quoted when it holds anything but plain
// characters, with the quoting and the "%" escape the desktop entry format asks for, and the
// string escape of its values ("\" doubled).
std::string DesktopExecArgument(std::string_view argument);

// The program's desktop entry: its name, icon, the program's path with "%U" (each address one
// argument) and the types it opens.
std::string ProgramDesktopEntry(std::string_view programPath, std::string_view iconName);

}  // namespace pelto::core

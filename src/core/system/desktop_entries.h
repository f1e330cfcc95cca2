#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelto::core {

// What the program needs of a desktop entry (a ".desktop" file of an installed application).
struct DesktopEntry {
    std::string id;  // the file name, "org.example.Editor.desktop"
    std::string name;
    std::string icon;
    std::string exec;
    std::vector<std::string> mimeTypes;
    std::vector<std::string> categories;
    bool hidden = false;     // Hidden=true: the entry counts as deleted
    bool noDisplay = false;  // NoDisplay=true: not for menus
};

// The "[Desktop Entry]" group of an entry's text; nothing when it is no application entry.
std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text, std::string_view id);

// The default handler of a type: the first entry named under "Default Applications" by the
// lists, most important first, that exists (installed says so).
std::optional<std::string> DefaultHandlerId(const std::vector<std::string>& mimeAppsTexts, std::string_view mimeType,
                                            const std::function<bool(const std::string&)>& installed);

// The command line of an entry's Exec value with its arguments: the program and its words, each
// %f, %u, %F or %U replaced by the arguments (a single-file code takes the first), %i, %c and %k
// and the other codes dropped, "%%" a percent sign. When the line holds no file code the
// arguments are appended.
std::vector<std::string> ExecCommand(std::string_view exec, const std::vector<std::string>& arguments);

// One HTML editor: the entry that opens it and what its menu item shows.
struct HtmlEditor {
    std::string id;
    std::string name;
    std::string icon;
    std::string exec;
};

// The HTML editors among the entries, in their order: those that open text/html, leaving out web
// browsers (the WebBrowser category or an http handler), the program's own entry, hidden
// entries and those not meant for menus, and every later entry of a program already listed.
std::vector<HtmlEditor> HtmlEditors(const std::vector<DesktopEntry>& entries, std::string_view ownId);

// The name a page is saved under for editing: the first eight characters of its title, with
// space, "\", "/", ":", "*", "?", '"', "<", ">" and "|" replaced by "-", then ".htm"; while that
// name is taken, the base followed by "[1]", "[2]", ... .
std::string EditFileName(std::string_view title, const std::function<bool(const std::string&)>& taken);

}  // namespace pelto::core

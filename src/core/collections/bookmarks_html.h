#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The bookmark file every browser exchanges: the Netscape bookmark HTML, a "<DL><p>" list per
// folder holding "<DT><H3>name</H3>" folders (each followed by its own list) and
// "<DT><A HREF="address">title</A>" links.
namespace pelto::core {

// A folder or a link of a bookmark file.
struct BookmarkNode {
    bool folder = false;
    std::string title;    // UTF-8, entities decoded, white space runs made one blank
    std::string address;  // links only
    // A folder that its browser shows as its bookmarks toolbar (PERSONAL_TOOLBAR_FOLDER="true");
    // the Links folder is written so.
    bool toolbar = false;
    std::vector<BookmarkNode> children;
    bool operator==(const BookmarkNode&) const = default;
};

// Folders deeper than this are read into the folder at this depth.
inline constexpr std::size_t kMaxBookmarkDepth = 32;
// Titles are cut to this many bytes (without splitting a character).
inline constexpr std::size_t kMaxBookmarkTitleBytes = 1024;

// Reads a bookmark file (UTF-8 text) into its root folder. Never fails: any text gives a tree
// of every usable entry in it, in file order. Tags and attribute names are matched without regard
// to case and may be spread over lines; a link or folder whose closing tag is missing ends where
// the next entry or list begins; a list without a folder name continues the folder it is in; a
// quoted attribute value left open ends with its line. Left out: links without an address, links
// whose address does not open as a favorite (script addresses) and Firefox's own query addresses
// ("place:"), separators and descriptions.
BookmarkNode ReadBookmarksHtml(std::string_view html);

// Writes a tree as a bookmark file that Firefox, Chromium and Falkon import: one entry per line,
// titles with "<", ">" and """ written as entities, addresses with blanks, control characters
// and the characters that would end the attribute (""", "<", ">") percent-encoded, and in both
// "&" written as "&amp;" where it would start an entity. So a tree that was read reads back the
// same, but for those characters of its addresses.
std::string WriteBookmarksHtml(const BookmarkNode& root);

// The number of links in a tree.
std::size_t CountBookmarkLinks(const BookmarkNode& root);

}  // namespace pelto::core

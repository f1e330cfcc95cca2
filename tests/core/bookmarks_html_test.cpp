#include "core/collections/bookmarks_html.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace pelto::core;

namespace pelto::core {

// A tree as indented lines, for readable failures.
void PrintTo(const BookmarkNode& node, std::ostream* out)
{
    struct Printer {
        static void print(const BookmarkNode& node, int level, std::ostream& out)
        {
            out << '\n' << std::string(std::size_t(level) * 2, ' ') << (node.folder ? "[" : "") << node.title
                << (node.folder ? "]" : "") << (node.toolbar ? " (toolbar)" : "") << (node.folder ? "" : " -> " + node.address);
            for (const BookmarkNode& child : node.children)
                print(child, level + 1, out);
        }
    };
    Printer::print(node, 0, *out);
}

}  // namespace pelto::core

namespace {

BookmarkNode entry(std::string title, std::string address)
{
    BookmarkNode node;
    node.title = std::move(title);
    node.address = std::move(address);
    return node;
}

BookmarkNode folder(std::string title, std::vector<BookmarkNode> children, bool toolbar = false)
{
    BookmarkNode node;
    node.folder = true;
    node.title = std::move(title);
    node.toolbar = toolbar;
    node.children = std::move(children);
    return node;
}

BookmarkNode root(std::vector<BookmarkNode> children)
{
    return folder("", std::move(children));
}

std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(PELTO_TEST_DATA_DIR) + "/bookmarks/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(BookmarksHtml, TheThreeBrowsersExportsAreReadWithTheirFolders)
{
    // Firefox: the menu's own entries, nested folders in the toolbar folder, descriptions,
    // separators, its query addresses and a bookmarklet left out.
    EXPECT_EQ(ReadBookmarksHtml(fixture("firefox.html")),
              root({entry("Get Help", "https://support.example.org/products/firefox"),
                    folder("Mozilla Firefox", {entry("Customize Firefox", "https://www.example.org/firefox/customize/"),
                                               entry("Get Involved", "https://www.example.org/contribute/")}),
                    entry("News & Weather", "https://news.example.com/?a=1&b=2"),
                    folder("Bookmarks Toolbar",
                           {entry("Getting Started", "https://www.example.org/firefox/central/"),
                            folder("Work", {entry("Mail <inbox>", "https://mail.example.com/"),
                                            folder("Projects", {entry("Caf\xC3\xA9 \xE2\x98\xBA", "https://code.example.com/p/1")})})},
                           true),
                    folder("Other Bookmarks", {entry("Notes", "file:///home/user/notes.html")})}));

    // Chromium: the bookmarks bar as the toolbar folder, other bookmarks at the top, an empty folder.
    EXPECT_EQ(ReadBookmarksHtml(fixture("chromium.html")),
              root({folder("Bookmarks bar",
                           {entry("Search", "https://search.example.com/"),
                            folder("Reading", {entry("Tom & Jerry's \"Blog\"", "https://blog.example.net/post?id=7&ref=bar"),
                                               folder("Empty", {})})},
                           true),
                    entry("Other bookmark", "https://other.example.com/"),
                    folder("Mobile bookmarks", {entry("Phone", "https://m.example.com/")})}));

    // Falkon: no toolbar mark, titles written without entities.
    EXPECT_EQ(ReadBookmarksHtml(fixture("falkon.html")),
              root({folder("Bookmarks Toolbar", {entry("Falkon", "https://www.example.org/falkon/")}),
                    folder("Bookmarks Menu", {entry("Tools & Tips", "https://tools.example.org/"),
                                              folder("Qt", {entry("Qt Documentation", "https://doc.example.io/qt-6/")})}),
                    folder("Unsorted Bookmarks", {})}));
}

TEST(BookmarksHtml, AnExportReadsBackAsTheSameTreeOneEntryPerLine)
{
    const BookmarkNode tree =
        root({folder("Links", {entry("Tom & Jerry <\"quoted\">", "http://a.example/?x=1&y=\"2\"")}, true),
              entry("&amp; stays &amp;", "https://b.example/path with space"),
              folder("Deep", {folder("Deeper", {folder("Deepest", {entry("Caf\xC3\xA9", "http://c.example/")})}),
                              folder("Empty", {})}),
              entry("", "http://untitled.example/")});
    const std::string html = WriteBookmarksHtml(tree);
    BookmarkNode expected = tree;
    // Blanks and quotes in an address are written percent-encoded, as browsers write them.
    expected.children[0].children[0].address = "http://a.example/?x=1&y=%222%22";
    expected.children[1].address = "https://b.example/path%20with%20space";
    EXPECT_EQ(ReadBookmarksHtml(html), expected) << html;

    // The shape line-by-line readers expect: the charset line, each entry alone on its line
    // with its closing tag, no ">" or quote inside a title or an address.
    EXPECT_NE(html.find("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"), std::string::npos);
    std::istringstream lines(html);
    int links = 0;
    int opened = 0;
    int closed = 0;
    for (std::string line; std::getline(lines, line);) {
        line.erase(0, line.find_first_not_of(' '));
        if (line.starts_with("<DT><A HREF=\"")) {
            ++links;
            EXPECT_TRUE(line.ends_with("</A>")) << line;
            const std::size_t tagEnd = line.find('>', 13);
            EXPECT_EQ(line.find('"', 13), tagEnd - 1) << line;
            EXPECT_EQ(line.find('>', tagEnd + 1), line.size() - 1) << line;
        } else if (line.starts_with("<DT><H3")) {
            EXPECT_TRUE(line.ends_with("</H3>")) << line;
        } else if (line == "<DL><p>") {
            ++opened;
        } else if (line == "</DL><p>") {
            ++closed;
        }
    }
    EXPECT_EQ(links, 4);
    EXPECT_EQ(opened, 6);
    EXPECT_EQ(closed, 6);
}

TEST(BookmarksHtml, MalformedFilesGiveEverySaneEntry)
{
    struct Case {
        const char* what;
        std::string html;
        BookmarkNode expected;
    };
    const Case cases[] = {
        {"a link without its closing tag ends at the next entry",
         "<DL><p><DT><A HREF=\"http://a/\">A<DT><A HREF=\"http://b/\">B</A></DL>",
         root({entry("A", "http://a/"), entry("B", "http://b/")})},
        {"a folder name without its closing tag ends at its list",
         "<DL><DT><H3>F<DL><DT><A HREF=\"http://a/\">A</A></DL></DL>", root({folder("F", {entry("A", "http://a/")})})},
        {"a folder name without a list is an empty folder",
         "<DL><DT><H3>F</H3><DT><A HREF=\"http://a/\">A</A></DL>", root({folder("F", {}), entry("A", "http://a/")})},
        {"more closing lists than opened, and none closed at the end",
         "</DL></DL><DL><DT><H3>F</H3><DL><DT><A HREF=\"http://a/\">A</A>", root({folder("F", {entry("A", "http://a/")})})},
        {"a list without a folder name continues its folder",
         "<DL><DT><H3>F</H3><DL><DL><DT><A HREF=\"http://a/\">A</A></DL><DT><A HREF=\"http://b/\">B</A></DL>"
         "<DT><A HREF=\"http://c/\">C</A>",
         root({folder("F", {entry("A", "http://a/"), entry("B", "http://b/")}), entry("C", "http://c/")})},
        {"a quoted value left open ends with its line",
         "<DL><DT><A HREF=\"http://a/ ICON=x>A</A>\n<DT><A HREF=\"http://b/\">B</A>",
         root({entry("A", "http://a/ ICON=x"), entry("B", "http://b/")})},
        {"tags in any case, attributes unquoted or single-quoted, spread over lines",
         "<dl><dt><a\n  href=http://a/ add_date=1>A</a><DT><A HREF='http://b/'\n>B</a></dl>",
         root({entry("A", "http://a/"), entry("B", "http://b/")})},
        {"comments and other markup inside titles",
         "<DL><!-- <DT><A HREF=\"http://hidden/\">H</A> --><DT><A HREF=\"http://a/\"><b>Bold</b> <i>and</i>\n  more</A>",
         root({entry("Bold and more", "http://a/")})},
        {"a bare \"<\" is text", "<DT><A HREF=\"http://a/\">a < b</A>", root({entry("a < b", "http://a/")})},
        {"links without an address, or with a script or query address, are left out",
         "<DT><A>None</A><DT><A HREF=\"\">Empty</A><DT><A HREF=\"  javascript:x()\">Js</A>"
         "<DT><A HREF=\"place:sort=1\">Query</A><DT><A HREF=\" http://ok/ \">Ok</A>",
         root({entry("Ok", "http://ok/")})},
        {"bad entities stay as written, good ones are decoded",
         "<DT><A HREF=\"http://a/?q=&#0;&#xD800;\">&#99999999; &bogus; &#x41;&lt;</A>",
         root({entry("\xEF\xBF\xBD &bogus; A<", "http://a/?q=\xEF\xBF\xBD\xEF\xBF\xBD")})},
        {"nothing usable", std::string("\x00\xFF<<<>>>\x01", 9), root({})},
        {"an unterminated comment hides the rest", "<DT><A HREF=\"http://a/\">A</A><!-- <DT><A HREF=\"http://b/\">B</A>",
         root({entry("A", "http://a/")})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadBookmarksHtml(c.html), c.expected) << c.what;
}

TEST(BookmarksHtml, DeepNestingIsCutAndEveryLinkKept)
{
    std::string html;
    for (int i = 0; i < 200; ++i)
        html += "<DT><H3>F" + std::to_string(i) + "</H3><DL><p>";
    html += "<DT><A HREF=\"http://deep/\">Deep</A>";
    for (int i = 0; i < 200; ++i)
        html += "</DL><p><DT><A HREF=\"http://up/" + std::to_string(i) + "\">Up</A>";
    const BookmarkNode tree = ReadBookmarksHtml(html);
    EXPECT_EQ(CountBookmarkLinks(tree), 201u);
    std::size_t depth = 0;
    for (const BookmarkNode* node = &tree; !node->children.empty() && node->children.front().folder;
         node = &node->children.front())
        ++depth;
    EXPECT_EQ(depth, kMaxBookmarkDepth);
    // The links written after the deepest lists closed land at the top level.
    EXPECT_EQ(tree.children.back(), entry("Up", "http://up/199"));
}

TEST(BookmarksHtml, AFiftyMegabyteFileIsReadWhole)
{
    // Entries with the large picture attributes a real export carries, in nested folders.
    const std::string icon = "data:image/png;base64," + std::string(3000, 'A');
    std::string html = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n";
    std::size_t links = 0;
    int folders = 0;
    while (html.size() < 50u * 1024 * 1024) {
        html += "<DT><H3>Folder " + std::to_string(folders++) + "</H3>\n<DL><p>\n";
        for (int i = 0; i < 100; ++i, ++links) {
            html += "<DT><A HREF=\"http://127.0.0.1/" + std::to_string(links) + "\" ADD_DATE=\"1\" ICON=\"" + icon + "\">Link "
                + std::to_string(links) + "</A>\n";
        }
        html += "</DL><p>\n";
    }
    const BookmarkNode tree = ReadBookmarksHtml(html);
    EXPECT_EQ(CountBookmarkLinks(tree), links);
    ASSERT_EQ(tree.children.size(), std::size_t(folders));
    EXPECT_EQ(tree.children.back().children.back().address, "http://127.0.0.1/" + std::to_string(links - 1));
}

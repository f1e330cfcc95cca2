#include "core/collections/bookmarks_html.h"

#include "core/collections/favorites_items.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace pelto::core {

namespace {

// Text inside one link or heading beyond this is dropped: a missing closing tag must not make
// the rest of the file one title. It holds any title of kMaxBookmarkTitleBytes written with
// entities.
constexpr std::size_t kMaxCapturedText = 16 * 1024;

char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

bool equalsUpper(std::string_view text, std::string_view upper)
{
    if (text.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (upperAscii(text[i]) != upper[i])
            return false;
    }
    return true;
}

void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes the entity at text[0] ('&'); how many bytes it took, 0 when it is none.
std::size_t decodeEntity(std::string_view text, std::string& out)
{
    const std::size_t semicolon = text.substr(0, 12).find(';');
    if (semicolon == std::string_view::npos || semicolon < 2)
        return 0;
    const std::string_view body = text.substr(1, semicolon - 1);
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty())
            return 0;
        std::uint32_t code = 0;
        for (const char c : digits) {
            std::uint32_t digit = 0;
            if (isDigit(c))
                digit = static_cast<std::uint32_t>(c - '0');
            else if (hex && upperAscii(c) >= 'A' && upperAscii(c) <= 'F')
                digit = static_cast<std::uint32_t>(upperAscii(c) - 'A' + 10);
            else
                return 0;
            code = code * (hex ? 16 : 10) + digit;
            if (code > 0x10FFFF)
                code = 0x110000;  // stays out of range, and cannot overflow
        }
        appendUtf8(out, code);
        return semicolon + 1;
    }
    struct Named {
        std::string_view name;
        std::uint32_t code;
    };
    static constexpr Named kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'},
                                       {"apos", '\''}, {"nbsp", 0xA0}};
    for (const Named& named : kNamed) {
        if (body == named.name) {
            appendUtf8(out, named.code);
            return semicolon + 1;
        }
    }
    return 0;
}

std::string decodeEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            if (const std::size_t used = decodeEntity(text.substr(i), out)) {
                i += used;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Cut to at most maxBytes without splitting a character.
void cutUtf8(std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return;
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
}

// White space and control characters made single blanks, trimmed at both ends.
std::string collapseBlanks(std::string_view text)
{
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (isSpace(c) || isControl(c)) {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// An address as a link holds it: entities decoded, control characters (line breaks among them)
// dropped as address parsers drop them, blanks trimmed.
std::string cleanAddress(std::string_view raw)
{
    std::string address;
    for (const char c : decodeEntities(raw)) {
        if (!isControl(c))
            address += c;
    }
    const std::size_t first = address.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    address.erase(0, first);
    address.erase(address.find_last_not_of(' ') + 1);
    return address;
}

bool isQueryAddress(std::string_view address)
{
    return address.size() >= 6 && equalsUpper(address.substr(0, 6), "PLACE:");
}

// The reader: one pass over the text, tags read as they come, entries kept flat with their
// folder and made a tree at the end.
class Reader {
public:
    explicit Reader(std::string_view text)
        : m_text(text)
    {
        m_nodes.push_back({});
        m_nodes[0].node.folder = true;
        m_open.push_back(0);
    }

    BookmarkNode read()
    {
        while (m_pos < m_text.size()) {
            const std::size_t tag = m_text.find('<', m_pos);
            const std::size_t textEnd = tag == std::string_view::npos ? m_text.size() : tag;
            capture(m_text.substr(m_pos, textEnd - m_pos));
            m_pos = textEnd;
            if (tag != std::string_view::npos)
                readMarkup();
        }
        finishCapture();
        flushPendingFolder();
        return build(0);
    }

private:
    enum class Capture { None, Link, Folder, Heading };

    struct Flat {
        BookmarkNode node;
        std::size_t parent = 0;
        std::size_t depth = 0;
        std::vector<std::size_t> children;
    };

    void capture(std::string_view text)
    {
        if (m_capture == Capture::None || m_captured.size() >= kMaxCapturedText)
            return;
        m_captured.append(text.substr(0, kMaxCapturedText - m_captured.size()));
    }

    void readMarkup()
    {
        const std::string_view rest = m_text.substr(m_pos);
        if (rest.starts_with("<!--")) {
            const std::size_t end = m_text.find("-->", m_pos + 4);
            m_pos = end == std::string_view::npos ? m_text.size() : end + 3;
            return;
        }
        if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
            skipPastTagEnd(m_pos + 2);
            return;
        }
        const bool closing = rest.size() > 1 && rest[1] == '/';
        const std::size_t nameStart = m_pos + (closing ? 2 : 1);
        if (nameStart >= m_text.size() || !isLetter(m_text[nameStart])) {
            // A "<" that starts no tag is text.
            capture("<");
            ++m_pos;
            return;
        }
        std::size_t nameEnd = nameStart;
        while (nameEnd < m_text.size() && (isLetter(m_text[nameEnd]) || isDigit(m_text[nameEnd])))
            ++nameEnd;
        const std::string_view name = m_text.substr(nameStart, nameEnd - nameStart);
        if (closing) {
            skipPastTagEnd(nameEnd);
            endTag(name);
        } else {
            m_href.clear();
            m_toolbar = false;
            readAttributes(nameEnd, equalsUpper(name, "A") || equalsUpper(name, "H3"));
            startTag(name);
        }
    }

    void skipPastTagEnd(std::size_t from)
    {
        const std::size_t end = m_text.find('>', from);
        m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
    }

    // Reads the attributes up to the tag's end, keeping HREF and PERSONAL_TOOLBAR_FOLDER.
    void readAttributes(std::size_t at, bool keep)
    {
        const std::size_t size = m_text.size();
        while (at < size) {
            while (at < size && (isSpace(m_text[at]) || m_text[at] == '/'))
                ++at;
            if (at >= size || m_text[at] == '>') {
                m_pos = at < size ? at + 1 : size;
                return;
            }
            const std::size_t nameStart = at;
            while (at < size && !isSpace(m_text[at]) && m_text[at] != '=' && m_text[at] != '>')
                ++at;
            const std::string_view name = m_text.substr(nameStart, at - nameStart);
            while (at < size && isSpace(m_text[at]))
                ++at;
            std::string_view value;
            if (at < size && m_text[at] == '=') {
                ++at;
                while (at < size && isSpace(m_text[at]))
                    ++at;
                if (at < size && (m_text[at] == '"' || m_text[at] == '\'')) {
                    const char quote = m_text[at++];
                    const std::size_t close = m_text.find(quote, at);
                    const std::size_t lineEnd = m_text.find('\n', at);
                    if (close != std::string_view::npos && (lineEnd == std::string_view::npos || close < lineEnd)) {
                        value = m_text.substr(at, close - at);
                        at = close + 1;
                    } else {
                        // Left open: the value ends with its line or at the tag's end.
                        std::size_t stop = std::min(lineEnd, m_text.find('>', at));
                        if (stop == std::string_view::npos)
                            stop = size;
                        value = m_text.substr(at, stop - at);
                        at = stop;
                    }
                } else {
                    const std::size_t valueStart = at;
                    while (at < size && !isSpace(m_text[at]) && m_text[at] != '>')
                        ++at;
                    value = m_text.substr(valueStart, at - valueStart);
                }
            }
            if (!keep)
                continue;
            if (equalsUpper(name, "HREF") && m_href.empty())
                m_href = std::string(value);
            else if (equalsUpper(name, "PERSONAL_TOOLBAR_FOLDER"))
                m_toolbar = equalsUpper(value, "TRUE");
        }
        m_pos = size;
    }

    void startTag(std::string_view name)
    {
        if (equalsUpper(name, "A")) {
            finishCapture();
            flushPendingFolder();
            m_capture = Capture::Link;
            m_linkAddress = m_href;
        } else if (equalsUpper(name, "H3")) {
            finishCapture();
            flushPendingFolder();
            m_capture = Capture::Folder;
            m_folderToolbar = m_toolbar;
        } else if (equalsUpper(name, "H1")) {
            finishCapture();
            m_capture = Capture::Heading;
        } else if (equalsUpper(name, "DL")) {
            finishCapture();
            openList();
        } else if (equalsUpper(name, "DT") || equalsUpper(name, "DD") || equalsUpper(name, "HR")) {
            finishCapture();
            flushPendingFolder();
        }
        // Other tags (inside a title, or the page's own) change nothing.
    }

    void endTag(std::string_view name)
    {
        if ((equalsUpper(name, "A") && m_capture == Capture::Link)
            || (equalsUpper(name, "H3") && m_capture == Capture::Folder)
            || (equalsUpper(name, "H1") && m_capture == Capture::Heading)) {
            finishCapture();
        } else if (equalsUpper(name, "DL")) {
            finishCapture();
            flushPendingFolder();
            if (m_open.size() > 1)
                m_open.pop_back();
        }
    }

    void finishCapture()
    {
        const Capture done = m_capture;
        m_capture = Capture::None;
        std::string title = collapseBlanks(decodeEntities(m_captured));
        cutUtf8(title, kMaxBookmarkTitleBytes);
        m_captured.clear();
        if (done == Capture::Link) {
            std::string address = cleanAddress(m_linkAddress);
            if (address.empty() || !FavoriteAddressOpens(address) || isQueryAddress(address))
                return;
            BookmarkNode link;
            link.title = std::move(title);
            link.address = std::move(address);
            add(std::move(link));
        } else if (done == Capture::Folder) {
            m_pending = BookmarkNode {};
            m_pending->folder = true;
            m_pending->title = std::move(title);
            m_pending->toolbar = m_folderToolbar;
        }
    }

    // A folder name with no list after it is an empty folder.
    void flushPendingFolder()
    {
        if (m_pending) {
            add(std::move(*m_pending));
            m_pending.reset();
        }
    }

    // A list opens the folder named just before it, or continues the folder it is in. Below
    // the deepest folder kept, folder names are dropped and their entries stay in it.
    void openList()
    {
        const std::size_t current = m_open.back();
        if (m_pending && m_nodes[current].depth < kMaxBookmarkDepth) {
            const std::size_t folder = add(std::move(*m_pending));
            m_pending.reset();
            m_open.push_back(folder);
            return;
        }
        m_pending.reset();
        m_open.push_back(current);
    }

    std::size_t add(BookmarkNode node)
    {
        const std::size_t parent = m_open.back();
        const std::size_t index = m_nodes.size();
        m_nodes.push_back({std::move(node), parent, m_nodes[parent].depth + 1, {}});
        m_nodes[parent].children.push_back(index);
        return index;
    }

    BookmarkNode build(std::size_t index)
    {
        BookmarkNode node = std::move(m_nodes[index].node);
        node.children.reserve(m_nodes[index].children.size());
        for (const std::size_t child : m_nodes[index].children)
            node.children.push_back(build(child));
        return node;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::vector<Flat> m_nodes;
    std::vector<std::size_t> m_open;  // the folder each open list adds to
    Capture m_capture = Capture::None;
    std::string m_captured;
    std::string m_linkAddress;
    bool m_folderToolbar = false;
    std::optional<BookmarkNode> m_pending;
    // The attributes of the tag just read.
    std::string m_href;
    bool m_toolbar = false;
};

bool startsEntity(std::string_view text)
{
    // text[0] is '&': an entity would follow as letters, digits or '#' up to a ';'.
    for (std::size_t i = 1; i < text.size() && i < 33; ++i) {
        const char c = text[i];
        if (c == ';')
            return i > 1;
        if (!isLetter(c) && !isDigit(c) && c != '#')
            return false;
    }
    return false;
}

std::string escapeTitle(std::string_view title)
{
    std::string out;
    for (std::size_t i = 0; i < title.size(); ++i) {
        const char c = title[i];
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '&' && startsEntity(title.substr(i)))
            out += "&amp;";
        else if (isControl(c))
            out += ' ';
        else
            out += c;
    }
    return out;
}

std::string escapeAddress(std::string_view address)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&' && startsEntity(address.substr(i))) {
            out += "&amp;";
        } else if (c == '"' || c == '<' || c == '>' || c == ' ' || isControl(c)) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

void writeChildren(const BookmarkNode& folder, std::size_t level, std::string& out)
{
    const std::string indent(level * 4, ' ');
    for (const BookmarkNode& child : folder.children) {
        if (child.folder) {
            out += indent + "<DT><H3" + (child.toolbar ? " PERSONAL_TOOLBAR_FOLDER=\"true\"" : "") + ">"
                + escapeTitle(child.title) + "</H3>\n";
            out += indent + "<DL><p>\n";
            writeChildren(child, level + 1, out);
            out += indent + "</DL><p>\n";
        } else {
            out += indent + "<DT><A HREF=\"" + escapeAddress(child.address) + "\">" + escapeTitle(child.title)
                + "</A>\n";
        }
    }
}

}  // namespace

BookmarkNode ReadBookmarksHtml(std::string_view html)
{
    return Reader(html).read();
}

std::string WriteBookmarksHtml(const BookmarkNode& root)
{
    std::string out =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
        "<!-- This is an automatically generated file.\n"
        "     It will be read and overwritten.\n"
        "     DO NOT EDIT! -->\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
        "<TITLE>Bookmarks</TITLE>\n"
        "<H1>Bookmarks</H1>\n"
        "<DL><p>\n";
    writeChildren(root, 1, out);
    out += "</DL><p>\n";
    return out;
}

std::size_t CountBookmarkLinks(const BookmarkNode& root)
{
    std::size_t count = 0;
    for (const BookmarkNode& child : root.children)
        count += child.folder ? CountBookmarkLinks(child) : 1;
    return count;
}

}  // namespace pelto::core

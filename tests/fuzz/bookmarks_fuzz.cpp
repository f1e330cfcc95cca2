// Any bytes as a bookmark file: reading never fails, every link it gives has an address that
// opens, folders stay within the depth kept, and the tree written out reads back the same (the
// addresses with the characters the writer percent-encodes).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/collections/bookmarks_html.h"
#include "core/collections/favorites_items.h"

using namespace pelto::core;

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "bookmarks fuzz: %s\n", what);
    std::abort();
  }
}

void checkTree(const BookmarkNode& folder, std::size_t depth) {
  check(depth <= kMaxBookmarkDepth, "folder deeper than kept");
  for (const BookmarkNode& child : folder.children) {
    check(child.title.size() <= kMaxBookmarkTitleBytes, "title too long");
    check(child.title.empty() || (child.title.front() != ' ' && child.title.back() != ' '), "title not trimmed");
    if (child.folder) {
      check(child.address.empty(), "folder with an address");
      checkTree(child, depth + 1);
    } else {
      check(FavoriteAddressOpens(child.address), "link whose address does not open");
      check(!child.toolbar && child.children.empty(), "link with folder parts");
    }
  }
}

// What the writer does to an address.
void encodeAddresses(BookmarkNode& folder) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (BookmarkNode& child : folder.children) {
    if (child.folder) {
      encodeAddresses(child);
      continue;
    }
    std::string encoded;
    for (const char c : child.address) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"' || c == '<' || c == '>' || c == ' ' || byte < 0x20 || byte == 0x7F) {
        encoded += '%';
        encoded += kHex[byte >> 4];
        encoded += kHex[byte & 0x0F];
      } else {
        encoded += c;
      }
    }
    child.address = encoded;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const BookmarkNode tree = ReadBookmarksHtml(html);
  checkTree(tree, 0);
  BookmarkNode expected = tree;
  encodeAddresses(expected);
  check(ReadBookmarksHtml(WriteBookmarksHtml(tree)) == expected, "written tree not read back");
  return 0;
}

/*
 * These tests exercise IniDocument, which parses INI text into the lines it keeps, looks up
 * sections and keys without regard to ASCII letter case, edits values in place and serializes back
 * with "\n" line ends. They cover the reading rules, where writes add or change lines, what
 * deletes remove, case folding, line breaks inside written text, and very large or random input.
 * The helpers check that parse(serialize(doc)) finds the same content and that serializing again
 * gives the same bytes.
 */
#include "core/app/ini_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using pelto::core::IniDocument;

namespace {

using Content = std::vector<std::tuple<std::string, std::string, std::string>>;

// Everything a reader can find in a document: section, key and value, in order.
Content contentOf(const IniDocument& doc) {
  // Only the public listing and read calls are used, so each listed key carries the value a reader
  // would get. "<missing>" marks a listed key that cannot be read back, which then shows up as a
  // mismatch.
  Content content;
  for (const std::string& section : doc.sectionNames()) {
    for (const std::string& key : doc.keyNames(section)) {
      content.emplace_back(section, key, doc.readValue(section, key).value_or("<missing>"));
    }
  }
  return content;
}

// parse(serialize(doc)) finds the same content and writes the same bytes.
void expectStableRoundTrip(const IniDocument& doc, const std::string& label) {
  // The first serialize may normalise the text; serializing the reparsed document must then
  // reproduce it byte for byte.
  const std::string first = doc.serialize();
  const IniDocument again = IniDocument::parse(first);
  EXPECT_EQ(contentOf(again), contentOf(doc)) << label;
  EXPECT_EQ(again.serialize(), first) << label;
}

using namespace std::string_literals;

struct ReadCase {
  const char* name;
  std::string text;
  std::string section;
  std::string key;
  // An empty expected value means the key must not be found, and valueExists must agree.
  std::optional<std::string> expected;
};

// One static list serves both the reading test and the round-trip test.
const std::vector<ReadCase>& readCases() {
  // The text before a value decides its trimming: "k = v " gives "v", while "k= v " and "k=v \t"
  // keep their blanks. Keys and section names match in any ASCII case. The first repeated key or
  // section wins, and keys in a later copy of a section are unreachable. A header name runs to the
  // last ']' on its line, and a line that starts with '[' but lacks ']' is an ordinary key line.
  // Lines starting with ';' or '#', lines without '=', empty keys and keys before any header are
  // not found.
  static const std::vector<ReadCase> cases = {
      {"plain", "[S]\nk=v\n", "S", "k", "v"},
      {"utf8 bom skipped", "\xEF\xBB\xBF[S]\nk=v", "S", "k", "v"},
      {"bom later is a character", "[S]\n\xEF\xBB\xBFk=v", "S", "k", std::nullopt},
      {"cr only", "[S]\rk=v\rj=w", "S", "j", "w"},
      {"crlf", "[S]\r\nk=v\r\n", "S", "k", "v"},
      {"mixed line ends", "[S]\r\na=1\rb=2\nc=3\r\n\rd=4", "S", "d", "4"},
      {"no line end at all", "[S]", "S", "k", std::nullopt},
      {"hand-edited spaces", "[S]\nk = v \n", "S", "k", "v"},
      {"hand-edited tabs", "[S]\nk\t=\t v\t\n", "S", "k", "v"},
      {"blank after = only is kept", "[S]\nk= v \n", "S", "k", " v "},
      {"trailing blank kept", "[S]\nk=v \t\n", "S", "k", "v \t"},
      {"indented key", "[S]\n\t  k=v\n", "S", "k", "v"},
      {"value holds =", "[S]\nk=a=b\n", "S", "k", "a=b"},
      {"empty value", "[S]\nLangFile=\n", "S", "LangFile", ""},
      {"absent key", "[S]\nk=v\n", "S", "j", std::nullopt},
      {"absent section", "[S]\nk=v\n", "T", "k", std::nullopt},
      {"key case", "[pelto browser settings]\nshowsplash=no\n", "Pelto Browser Settings",
       "ShowSplash", "no"},
      {"repeated key first wins", "[S]\nk=1\nK=2\n", "S", "k", "1"},
      {"repeated section first wins", "[S]\nk=1\n[s]\nk=2\nj=3\n", "S", "k", "1"},
      {"repeated section is not merged", "[S]\nk=1\n[s]\nk=2\nj=3\n", "S", "j", std::nullopt},
      {"comment ;", "[S]\n;k=v\n", "S", ";k", std::nullopt},
      {"comment #", "[S]\n  #k=v\n", "S", "#k", std::nullopt},
      {"line without =", "[S]\nk\n", "S", "k", std::nullopt},
      {"empty key is not a key", "[S]\n = v\n", "S", "", std::nullopt},
      {"key before any section", "k=v\n[S]\n", "S", "k", std::nullopt},
      {"name up to the last ]", "[a]b] ; x\nk=v\n", "a]b", "k", "v"},
      {"indented header", "  [S]  \nk=v\n", "S", "k", "v"},
      {"bracket without ] is no header", "[S]\n[x\nk=v\n", "S", "k", "v"},
      {"bracket key", "[S]\n[x=1\n", "S", "[x", "1"},
      {"empty section name", "[]\nk=v\n", "", "k", "v"},
      {"nul is a character", "[S]\nk=a\0b\n"s, "S", "k", "a\0b"s},
      {"nul in key", "[S]\nk\0=1\n"s, "S", "k\0"s, "1"},
      {"high bytes", "[S\xFF]\nk\xFE=\xFF\xFF\n", "s\xFF", "K\xFE", "\xFF\xFF"},
  };
  return cases;
}

TEST(IniDocumentTest, ReadingRules) {
  for (const ReadCase& c : readCases()) {
    const IniDocument doc = IniDocument::parse(c.text);
    EXPECT_EQ(doc.readValue(c.section, c.key), c.expected) << c.name;
    EXPECT_EQ(doc.valueExists(c.section, c.key), c.expected.has_value()) << c.name;
  }
}

TEST(IniDocumentTest, EveryReadCaseRoundTrips) {
  for (const ReadCase& c : readCases()) {
    expectStableRoundTrip(IniDocument::parse(c.text), c.name);
  }
  // These degenerate texts add further edge cases: a lone byte-order mark, a second mark right
  // after the first, bare brackets and lines holding only '='.
  for (const std::string& text :
       {""s, "\xEF\xBB\xBF"s, "\xEF\xBB\xBF\xEF\xBB\xBFx=1\n[S]\n"s, "\r\r\n\n"s, "["s, "]"s, "="s,
        "[S]\n=\n==\n[=]\n"s}) {
    expectStableRoundTrip(IniDocument::parse(text), text);
  }
}

TEST(IniDocumentTest, KeptLinesSurviveAndKeyLinesAreNormalised) {
  // Lines that are not key lines are written back as they are. These include comments, blank
  // lines, stray lines before any header, lines without '=' and the unreachable repeat "a=again".
  // Key lines lose the blanks around '=', so "a = 1" becomes "a=1", and every line end becomes
  // "\n".
  const std::string text =
      "; written by hand\r\n"
      "stray=line\r\n"
      "[S]\r\n"
      "a = 1\r\n"
      "\r\n"
      "# note\r\n"
      "b=2\r\n"
      "junk without equals\r\n"
      "a=again\r\n";
  EXPECT_EQ(IniDocument::parse(text).serialize(),
            "; written by hand\n"
            "stray=line\n"
            "[S]\n"
            "a=1\n"
            "\n"
            "# note\n"
            "b=2\n"
            "junk without equals\n"
            "a=again\n");
}

// Only A to Z fold to a to z. '@' and '`', and '[' and '{', differ by the same bit as letter pairs
// do, yet they must not match; bytes above 0x7F never fold.
TEST(IniDocumentTest, CaseFoldingIsAsciiLettersOnly) {
  struct Case {
    std::string stored;
    std::string asked;
    bool found;
  };
  // Long names are compared eight bytes at a time, so differences sit on both
  // sides of the eighth byte.
  const std::vector<Case> cases = {
      {"EnableJavaApplets", "enablejavaapplets", true},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", true},
      {"abcdefgh@", "ABCDEFGH`", false},
      {"[abcdefgh", "{ABCDEFGH", false},
      {"abcdefghZ", "abcdefgh\x7A", true},
      {"\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9", "\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9", false},
      {"\xC1", "\xE1", false},
      {"Order", "Orders", false},
      {"abcdefgh", "abcdefgi", false},
  };
  for (const Case& c : cases) {
    // Each name is used as both the section and the key, so one case tests both lookups.
    const IniDocument doc = IniDocument::parse("[" + c.stored + "]\n" + c.stored + "=1\n");
    EXPECT_EQ(doc.sectionExists(c.asked), c.found) << c.asked;
    EXPECT_EQ(doc.valueExists(c.stored, c.asked), c.found) << c.asked;
  }
}

// Each name is listed once, spelled as it first appears. keyNames("b") gives z from the first [B]
// only, and w from the later [b] copy is not listed. Backslashes are ordinary characters, and a
// name must match as a whole.
TEST(IniDocumentTest, NamesListedOnceInDocumentOrder) {
  const IniDocument doc =
      IniDocument::parse("[B]\nz=1\n[a]\ny=1\nY=2\nx=3\n[b]\nw=1\n[Favorites\\x\\]\nOrder=1\n");
  EXPECT_EQ(doc.sectionNames(), (std::vector<std::string>{"B", "a", "Favorites\\x\\"}));
  EXPECT_EQ(doc.keyNames("A"), (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(doc.keyNames("b"), (std::vector<std::string>{"z"}));
  EXPECT_TRUE(doc.keyNames("missing").empty());
  EXPECT_TRUE(doc.sectionExists("favorites\\X\\"));
  EXPECT_FALSE(doc.sectionExists("Favorites"));
}

// Only the first matching line changes, and it keeps its stored spelling "k" and its header "[S]".
TEST(IniDocumentTest, WriteReplacesFirstOccurrenceOnly) {
  IniDocument doc = IniDocument::parse("[S]\nk=1\nk=2\n");
  doc.writeValue("s", "K", "9");
  EXPECT_EQ(doc.serialize(), "[S]\nk=9\nk=2\n");
  EXPECT_EQ(doc.readValue("S", "k"), "9");
}

// A new key goes right after the section's last key line, ahead of any following comments and
// blanks. In [T], which has no keys, it lands right after the header. A missing section is
// appended at the end with its header.
TEST(IniDocumentTest, WriteAddsAfterLastKeyAndCreatesMissingSection) {
  IniDocument doc = IniDocument::parse("top\n[S]\na=1\n; about a\n\n; about T\n[T]\n\n");
  doc.writeValue("S", "b", "2");
  doc.writeValue("T", "c", "3");
  doc.writeValue("U", "d", "4");
  EXPECT_EQ(doc.serialize(),
            "top\n[S]\na=1\nb=2\n; about a\n\n; about T\n[T]\nc=3\n\n[U]\nd=4\n");
  expectStableRoundTrip(doc, "after writes");

  // An empty document gains only the header and the key.
  IniDocument empty;
  empty.writeValue("S", "k", "v");
  EXPECT_EQ(empty.serialize(), "[S]\nk=v\n");
}

// Values with edge blanks, '=', brackets, comment marks, a NUL, a long run of blanks or high bytes
// all read back exactly, since a written "k=" line keeps its value's blanks.
TEST(IniDocumentTest, WrittenValuesReadBackExactly) {
  const std::vector<std::string> values = {
      "", " ", "\t", " v", "v ", "\tv\t", " = ", "=", "a=b", "[x]", "[S]", ";c", "#c", "\xEF\xBB\xBF",
      "a\0b"s, std::string(1000, ' '), "\xFF\xFE"};
  IniDocument doc;
  for (std::size_t i = 0; i < values.size(); ++i) {
    doc.writeValue("S", "k" + std::to_string(i), values[i]);
  }
  const IniDocument again = IniDocument::parse(doc.serialize());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(again.readValue("S", "k" + std::to_string(i)), values[i]) << i;
  }
  expectStableRoundTrip(doc, "written values");
}

// In memory the text stays as given. Serialize turns each CR and each LF into a space, so "a\r\nb"
// becomes "a  b", and "[X]" stays inside the value instead of becoming a header.
TEST(IniDocumentTest, LineBreaksInWrittenTextBecomeSpaces) {
  IniDocument doc;
  doc.writeValue("Sec\ntion", "k", "a\r\nb\rc\n[X]\nd=1");
  doc.writeValue("S", "two\nwords", "v");
  EXPECT_EQ(doc.readValue("Sec\ntion", "k"), "a\r\nb\rc\n[X]\nd=1");  // in memory as given

  const std::string text = doc.serialize();
  EXPECT_EQ(text, "[Sec tion]\nk=a  b c [X] d=1\n[S]\ntwo words=v\n");
  const IniDocument again = IniDocument::parse(text);
  EXPECT_EQ(again.sectionNames(), (std::vector<std::string>{"Sec tion", "S"}));
  EXPECT_EQ(again.keyNames("Sec tion"), (std::vector<std::string>{"k"}));
  EXPECT_EQ(again.readValue("S", "two words"), "v");
}

// Keys that are empty or blank, that hold '=' or a line break, or that start with '[', ';' or '#'
// are refused. The write then changes nothing: no line is added to S and no new section is
// created.
TEST(IniDocumentTest, KeysNoLineCouldCarryAreIgnored) {
  const std::string text = "[S]\n[x=1\n";
  for (const std::string& key : {""s, "  "s, "a=b"s, "[x"s, ";c"s, "#c"s, "\nk"s, "k\r"s}) {
    IniDocument doc = IniDocument::parse(text);
    doc.writeValue("S", key, "v");
    doc.writeValue("New", key, "v");
    EXPECT_EQ(doc.serialize(), text) << key;
  }
}

// Keys are trimmed before matching and before writing, so " \tk " updates k and " j\t" adds j.
TEST(IniDocumentTest, KeysMatchTrimmed) {
  IniDocument doc = IniDocument::parse("[S]\nk=1\n");
  doc.writeValue("S", " \tk ", "2");
  doc.writeValue("S", " j\t", "3");
  EXPECT_EQ(doc.serialize(), "[S]\nk=2\nj=3\n");
  EXPECT_EQ(doc.readValue("S", " j "), "3");
}

// Every copy of the section, in any letter case, goes along with its lines. Erasing a missing
// section changes nothing, and a later write appends a fresh section at the end.
TEST(IniDocumentTest, EraseSectionRemovesEveryCopy) {
  IniDocument doc =
      IniDocument::parse("[Favorites\\a\\]\nOrder=1\n[Keep]\nk=v\n[favorites\\A\\]\nOrder=2\n");
  doc.eraseSection("FAVORITES\\a\\");
  EXPECT_EQ(doc.serialize(), "[Keep]\nk=v\n");
  EXPECT_FALSE(doc.sectionExists("Favorites\\a\\"));
  EXPECT_EQ(doc.readValue("Keep", "k"), "v");

  doc.eraseSection("missing");
  doc.writeValue("Favorites\\a\\", "Order", "3");
  EXPECT_EQ(doc.serialize(), "[Keep]\nk=v\n[Favorites\\a\\]\nOrder=3\n");
}

TEST(IniDocumentTest, DeleteKeyRemovesEveryRepetition) {
  IniDocument doc = IniDocument::parse("[S]\nk=1\nj=2\n; note\nK=3\n[T]\nk=4\n");
  // All lines of the key in that section go, while the comment and the other section's k stay.
  doc.deleteKey("s", "K");
  // A later "k" would otherwise come to light in its place.
  EXPECT_FALSE(doc.valueExists("S", "k"));
  EXPECT_EQ(doc.serialize(), "[S]\nj=2\n; note\n[T]\nk=4\n");
  // The index is rebuilt: writes and reads after the removal find the right lines.
  doc.writeValue("S", "n", "5");
  doc.writeValue("S", "j", "6");
  EXPECT_EQ(doc.serialize(), "[S]\nj=6\nn=5\n; note\n[T]\nk=4\n");

  doc.deleteKey("S", "j");
  doc.deleteKey("S", "n");
  doc.deleteKey("missing", "k");
  doc.deleteKey("T", "missing");
  // With j and n gone, the section holds only the comment, and the new key lands after it.
  doc.writeValue("S", "m", "7");
  EXPECT_EQ(doc.serialize(), "[S]\n; note\nm=7\n[T]\nk=4\n");
  expectStableRoundTrip(doc, "after deletes");
}

// keyLines returns every key line of the first copy of the section in order, including repeats and
// empty values, and skips junk and comments. ensureSection leaves an existing section alone and
// appends a missing one as a bare header.
TEST(IniDocumentTest, KeyLinesListRepeatsAndEnsureSectionAddsAnEmptyOne) {
  IniDocument doc = IniDocument::parse("[S]\na=1\njunk\nA=2\n; c\nb=\n[s]\nc=3\n");
  using Lines = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(doc.keyLines("s"), (Lines{{"a", "1"}, {"A", "2"}, {"b", ""}}));
  EXPECT_TRUE(doc.keyLines("missing").empty());

  doc.ensureSection("S");
  doc.ensureSection("New");
  EXPECT_EQ(doc.sectionNames(), (std::vector<std::string>{"S", "New"}));
  EXPECT_TRUE(doc.serialize().ends_with("[New]\n"));
  doc.writeValue("new", "k", "v");
  EXPECT_TRUE(doc.serialize().ends_with("[New]\nk=v\n"));
}

TEST(IniDocumentTest, HugeLines) {
  // This builds a 4 MiB value with a NUL and a high byte inside. The same text appears again later
  // as a bare line with no '=', so the section still lists only two keys.
  std::string big(4 * 1024 * 1024, 'x');
  big[17] = '\0';
  big[1000] = '\xFF';
  const IniDocument doc = IniDocument::parse("[S]\nbig=" + big + "\nafter=1\n" + big + "\n");
  EXPECT_EQ(doc.readValue("S", "big"), big);
  EXPECT_EQ(doc.readValue("S", "after"), "1");
  EXPECT_EQ(doc.keyNames("S").size(), 2u);
  expectStableRoundTrip(doc, "4 MB lines");
}

// Random bytes drawn mostly from the characters that steer the reader.
TEST(IniDocumentTest, RandomBytesParseAndRoundTrip) {
  // The s literal keeps the NUL in the alphabet.
  const std::string alphabet = "[]=;# \t\r\n\0\xFF\xEF\xBB\xBF" "abAB"s;
  // The fixed seed makes every run draw the same texts.
  std::mt19937 random(20240601);
  for (int round = 0; round < 500; ++round) {
    const std::size_t length = random() % 400;
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      // One byte in four may take any value.
      text.push_back(random() % 4 == 0 ? static_cast<char>(random() % 256)
                                       : alphabet[random() % alphabet.size()]);
    }
    IniDocument doc = IniDocument::parse(text);
    expectStableRoundTrip(doc, "round " + std::to_string(round));
    // Line breaks become spaces so that the whole text can be written as one value, after which
    // the document must still round-trip.
    std::string oneLine = text;
    std::replace(oneLine.begin(), oneLine.end(), '\r', ' ');
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    doc.writeValue("S", "k", oneLine);
    expectStableRoundTrip(doc, "written, round " + std::to_string(round));
  }
}

}  // namespace

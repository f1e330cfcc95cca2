#include "core/language/language_file.h"

#include "core/search/utf8_text.h"

#include <array>
#include <cctype>
#include <set>
#include <utility>

namespace pelto::core {
namespace {

struct CodePageOf {
    std::string_view file;
    std::string_view charset;
};

constexpr std::array<CodePageOf, 39> kCodePages{{
    {"afr.lng", "windows-1252"}, {"ara.lng", "windows-1256"}, {"cro.lng", "windows-1250"},
    {"bul.lng", "windows-1251"}, {"cat.lng", "windows-1252"}, {"chs.lng", "GBK"},
    {"cht.lng", "Big5"}, {"cze.lng", "windows-1250"}, {"dan.lng", "windows-1252"},
    {"dut.lng", "windows-1252"}, {"euk.lng", "windows-1252"}, {"eng.lng", "windows-1252"},
    {"est.lng", "windows-1257"}, {"fin.lng", "windows-1252"}, {"fre.lng", "windows-1252"},
    {"ger.lng", "windows-1252"}, {"gre.lng", "windows-1253"}, {"heb.lng", "windows-1255"},
    {"hun.lng", "windows-1250"}, {"ita.lng", "windows-1252"}, {"jpn.lng", "Shift_JIS"},
    {"kor.lng", "windows-949"}, {"mkd.lng", "windows-1251"}, {"nor.lng", "windows-1252"},
    {"nyn.lng", "windows-1252"}, {"pol.lng", "windows-1250"}, {"por.lng", "windows-1252"},
    {"peu.lng", "windows-1252"}, {"rom.lng", "windows-1250"}, {"rus.lng", "windows-1251"},
    {"ser.lng", "windows-1251"}, {"slk.lng", "windows-1250"}, {"slo.lng", "windows-1250"},
    {"spa.lng", "windows-1252"}, {"swe.lng", "windows-1252"}, {"tha.lng", "windows-874"},
    {"tur.lng", "windows-1254"}, {"ukr.lng", "windows-1251"}, {"vna.lng", "windows-1258"},
}};

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && CaseInsensitiveEqual{}(text.substr(0, prefix.size()), prefix);
}

std::string ReplacingMalformed(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const Utf8Character character = FirstUtf8Character(bytes);
        if (character.wellFormed) {
            out.append(bytes.substr(0, character.length));
        } else {
            out += "\xEF\xBF\xBD";
        }
        bytes.remove_prefix(character.length);
    }
    return out;
}

// The lower-case key character of a caption that has one: the character after a single '&'.
std::optional<char> AccessKeyOf(std::string_view caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
    }
    return std::nullopt;
}

bool IsKeyCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string_view LanguageFileCharset(std::string_view fileName)
{
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    for (const CodePageOf& entry : kCodePages) {
        if (CaseInsensitiveEqual{}(entry.file, name)) return entry.charset;
    }
    return "windows-1252";
}

std::string LanguageFileText(std::string_view bytes, std::string_view fileName, const TextDecoder& decode)
{
    if (IsWellFormedUtf8(bytes)) return std::string(bytes);
    if (decode) {
        if (std::optional<std::string> text = decode(bytes, LanguageFileCharset(fileName))) return *std::move(text);
    }
    return ReplacingMalformed(bytes);
}

bool IsSkippedComponent(std::string_view name)
{
    return StartsWithNoCase(name, "TBXItem") || StartsWithNoCase(name, "TBXSubmenuItem") ||
           StartsWithNoCase(name, "actIL");
}

LanguageFile LanguageFile::parse(std::string_view text)
{
    LanguageFile file;
    file.m_document = IniDocument::parse(text);
    return file;
}

std::optional<std::string> LanguageFile::nonEmpty(std::string_view form, std::string key) const
{
    std::optional<std::string> value = m_document.readValue(form, key);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

std::optional<std::string> LanguageFile::caption(std::string_view form, std::string_view component) const
{
    return nonEmpty(form, std::string(component) + "_C");
}

std::optional<std::string> LanguageFile::hint(std::string_view form, std::string_view component) const
{
    return nonEmpty(form, std::string(component) + "_H");
}

std::optional<std::string> LanguageFile::formCaption(std::string_view form) const
{
    return m_document.readValue(form, "Caption");
}

std::vector<std::string> LanguageFile::itemTexts(std::string_view form, std::string_view component) const
{
    std::vector<std::string> texts;
    while (std::optional<std::string> value =
               nonEmpty(form, std::string(component) + "Item" + std::to_string(texts.size()))) {
        texts.push_back(*std::move(value));
    }
    return texts;
}

std::vector<std::string> LanguageFile::listValues(std::string_view form, std::string_view component) const
{
    std::vector<std::string> values;
    while (std::optional<std::string> value = nonEmpty(form, std::string(component) + std::to_string(values.size()))) {
        values.push_back(*std::move(value));
    }
    return values;
}

std::optional<std::vector<std::string>> LanguageFile::memoLines(std::string_view form,
                                                               std::string_view component) const
{
    std::optional<std::vector<std::string>> lines;
    for (std::size_t index = 1;; ++index) {
        std::optional<std::string> value = m_document.readValue(form, std::string(component) + "LINE" + std::to_string(index));
        if (!value) break;
        if (!lines) {
            lines.emplace();
        } else {
            lines->emplace_back();
        }
        lines->push_back(*std::move(value));
    }
    return lines;
}

void LanguageFile::applyMessages(MessageTable& table) const
{
    for (const MessageEntry& entry : MessageEntries()) {
        if (std::optional<std::string> value = m_document.readValue("Messages", entry.key)) {
            table.setText(entry.id, *std::move(value));
        }
    }
}

std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions)
{
    std::set<char> used;
    for (const std::string& caption : captions) {
        if (std::optional<char> key = AccessKeyOf(caption)) used.insert(*key);
    }
    std::vector<std::string> result = captions;
    for (std::string& caption : result) {
        if (AccessKeyOf(caption)) continue;
        std::optional<std::size_t> chosen;
        for (int pass = 0; pass < 2 && !chosen; ++pass) {
            for (std::size_t i = 0; i < caption.size(); ++i) {
                const bool wordStart = i == 0 || caption[i - 1] == ' ';
                if (!IsKeyCharacter(caption[i]) || (pass == 0 && !wordStart)) continue;
                const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i])));
                if (used.count(key)) continue;
                chosen = i;
                used.insert(key);
                break;
            }
        }
        if (chosen) caption.insert(*chosen, 1, '&');
    }
    return result;
}

}  // namespace pelto::core

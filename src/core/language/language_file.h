#pragma once

#include "core/app/ini_document.h"
#include "core/language/messages.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelto::core {

// Turns bytes in a named character set into UTF-8; nothing when the set is unknown.
using TextDecoder = std::function<std::optional<std::string>(std::string_view bytes, std::string_view charset)>;

// The character set a language file was written in when it is not UTF-8: the Windows code page
// of its language, from the file name ("rus.lng" gives "windows-1251"); "windows-1252" for a
// name the table does not know.
std::string_view LanguageFileCharset(std::string_view fileName);

// The text of a language file: the bytes as they are when they are well-formed UTF-8 (a file
// saved by a current editor); otherwise decoded from the code page of the file's language; and
// when that fails too, with every byte that forms no UTF-8 replaced by U+FFFD.
std::string LanguageFileText(std::string_view bytes, std::string_view fileName, const TextDecoder& decode);

// True for the names of components a language file never changes: menu items that keep a
// default name ("TBXItem...", "TBXSubmenuItem...") and the language commands ("actIL...").
bool IsSkippedComponent(std::string_view name);

// A language file read into memory. Section and key names match without regard to case; the
// section of a form is its class name ("TfrmPeltoBrowser"), [Messages] holds message texts.
class LanguageFile {
public:
    static LanguageFile parse(std::string_view text);

    // A "Caption" key, or a component's name + "_C" / "_H": the text, or nothing when the key
    // is missing or empty (the English text stays).
    std::optional<std::string> caption(std::string_view form, std::string_view component) const;
    std::optional<std::string> hint(std::string_view form, std::string_view component) const;
    // The form's own caption: its "Caption" key when present, even empty.
    std::optional<std::string> formCaption(std::string_view form) const;

    // The texts of a list's items: name + "Item" + 0, 1, 2, ... up to the first key that is
    // missing or empty.
    std::vector<std::string> itemTexts(std::string_view form, std::string_view component) const;
    // A string list's values: name + 0, 1, 2, ... up to the first missing or empty key.
    std::vector<std::string> listValues(std::string_view form, std::string_view component) const;
    // A multi-line box's lines: name + "LINE" + 1, 2, 3, ... up to the first missing key, with an
    // empty line between two values. Nothing when the first key is missing.
    std::optional<std::vector<std::string>> memoLines(std::string_view form, std::string_view component) const;

    // Writes every message of [Messages] that the file holds into the table: a key with an
    // empty value makes the message empty; a missing key keeps the message as it was; keys the
    // table does not know are ignored.
    void applyMessages(MessageTable& table) const;

    // The raw value of a key, for the checks of the shipped files.
    const IniDocument& document() const { return m_document; }

private:
    std::optional<std::string> nonEmpty(std::string_view form, std::string key) const;
    IniDocument m_document;
};

// Gives the captions of one menu access keys: each caption without an '&' gets one before the
// first letter or digit that no other caption of the menu already uses as its key (word starts
// first, then any position); captions that have one keep it; a caption with no free character
// stays as it is. Captions with "&&" only count as having none.
std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions);

}  // namespace pelto::core

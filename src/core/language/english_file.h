#pragma once

#include <string>

namespace pelto::core {

// The program's English language file ("eng.lng") as the program's own tables give it: the
// main window's commands with the caption and hint of each (the language commands, which keep
// their names in every language, left out) and every message of the message table. The file
// shipped in Lang/ is written from this, and translators start from it.
std::string EnglishLanguageFileText();

}  // namespace pelto::core

// Writes the English language file from the program's own texts: make_eng_lng OUT_FILE.
#include "core/language/english_file.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_eng_lng OUT_FILE\n";
        return 2;
    }
    const std::string target = argv[1];
    const std::string temporary = target + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << pelto::core::EnglishLanguageFileText();
        if (!out.flush()) {
            std::cerr << "cannot write " << temporary << "\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::cerr << "cannot replace " << target << "\n";
        return 1;
    }
    return 0;
}

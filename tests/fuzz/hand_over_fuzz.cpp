// Feeds arbitrary bytes, in arbitrary pieces, to the hand-over reader: never a crash, never a
// text above the limit or an empty one, and a message written from the texts read reads back the
// same.
#include "core/app/command_line.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pelto::core;
    if (size == 0)
        return 0;
    // The first byte chooses the piece size, as a socket delivers a message in pieces.
    const std::size_t piece = data[0] % 16 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    HandOverReader reader;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        reader.feed(bytes.substr(at, piece));
    std::size_t total = 0;
    for (const std::string& text : reader.texts()) {
        if (text.empty() || text.find('\0') != std::string::npos)
            std::abort();
        total += text.size();
    }
    if (total > kMaxHandOverText)
        std::abort();
    if (reader.state() == HandOverReader::State::Complete) {
        HandOverReader again;
        if (again.feed(EncodeHandOver(reader.texts())) != HandOverReader::State::Complete
            || again.texts() != reader.texts())
            std::abort();
    }
    return 0;
}

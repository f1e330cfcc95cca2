#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelto::core {

// The command-line text: the arguments after the program's own name as one text, joined by
// single spaces, an argument holding a space put back in double quotes.
std::string CommandLineText(const std::vector<std::string>& arguments);

// True when a command-line argument is an address of its own: a scheme of two or more letters
// followed by ":" ("http://...", "file:///...", "about:blank"), or a "www." host; no spaces.
bool IsCommandLineAddress(std::string_view argument);

// Tells whether an absolute path names an existing file or folder.
using FileExists = std::function<bool(const std::string& path)>;

// The absolute name of the existing file an argument names: an absolute name as it is, a relative
// one joined to currentFolder (with "." and ".." steps taken away). Nothing when the argument
// names no existing file, or is relative and there is no current folder.
std::optional<std::string> ExistingFileName(std::string_view argument, std::string_view currentFolder,
                                            const FileExists& fileExists);

// The texts a start opens, one page each, in order. Each argument that is an address or names an
// existing file opens on its own; a file named relative to currentFolder is made absolute, so
// that a running copy, whose own folder differs, opens the same file. The other arguments keep
// the old rule: each run of them is joined into one text (CommandLineText), so that an
// argument with spaces, or a few words, still open as one page. Empty texts are left out. With
// no current folder, relative names are not looked for.
std::vector<std::string> CommandLineTexts(const std::vector<std::string>& arguments, std::string_view currentFolder,
                                          const FileExists& fileExists);

// The one-shot home-page mode: exactly "-homepage" (case-sensitive) followed by one address.
// Returns the address, or nothing when the arguments are anything else.
std::optional<std::string> HomePageModeAddress(const std::vector<std::string>& arguments);

// True when an argument is the registration switch "REGSERVER" or "UNREGSERVER" after "/" or "-",
// compared without regard to case.
bool HasRegistrationSwitch(const std::vector<std::string>& arguments);

// Largest hand-over message the running copy accepts (all its texts together); anything longer
// is refused whole.
inline constexpr std::size_t kMaxHandOverText = 64 * 1024;

// First byte of a hand-over message that carries a list of texts. A message without it is a
// single text up to its terminating zero, as earlier versions send it.
inline constexpr char kHandOverListMark = '\x1e';

// The bytes of a hand-over message carrying several texts: the list mark, then each text with a
// terminating zero, then one more zero. Empty texts are left out (an empty one ends the list).
std::string EncodeHandOver(const std::vector<std::string>& texts);

// Collects the bytes of one hand-over message as they arrive; reads both the list form and the
// single-text form.
class HandOverReader {
public:
    enum class State { Incomplete, Complete, TooLong };

    // Adds received bytes. Bytes after the end of the message are ignored.
    State feed(std::string_view bytes);

    State state() const { return m_state; }

    // The texts of the message, once Complete; empty texts are left out.
    const std::vector<std::string>& texts() const { return m_texts; }

private:
    enum class Form { Unknown, Single, List };

    State m_state = State::Incomplete;
    Form m_form = Form::Unknown;
    std::size_t m_size = 0;
    std::string m_current;
    std::vector<std::string> m_texts;
};

}  // namespace pelto::core

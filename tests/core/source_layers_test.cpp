// The source tree's layers: includes point down. Core is standard C++ only, the platform layer
// does not reach into the front end, and inside the front end each folder sits on a rank: what
// every feature uses, the web-control implementation, the pages, the subsystems side by side,
// and the composition on top. A file may include its own folder and any lower rank; an include
// that runs up, or sideways between two subsystems, is reported. A front-end folder missing from
// the ranks is reported too, so that a new folder is placed on purpose.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int>& uiRanks()
{
    static const std::map<std::string, int> ranks = {
        {"base", 0},        {"engine", 1},  {"language", 1},  {"pages", 2},   {"tabs", 3},    {"navigation", 3},
        {"collections", 3}, {"content", 3}, {"input", 3},   {"system", 3},  {"sidebar", 3},
        {"privacy", 3},     {"custom", 3},  {"dialogs", 3}, {"search", 3},  {"favorites", 3}, {"skins", 3},
        {"options", 3},
        {"app", 4},
    };
    return ranks;
}

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "ui/<folder>/..." gives the folder; a file directly under ui/ has none.
std::string uiFolderOf(const std::string& includePath)
{
    const auto first = includePath.find('/');
    const auto second = includePath.find('/', first + 1);
    if (includePath.compare(0, 3, "ui/") != 0 || second == std::string::npos)
        return {};
    return includePath.substr(first + 1, second - first - 1);
}

// Every include that breaks the layering under sourceDir (the folder holding core/, platform/, ui/).
std::vector<std::string> layerProblems(const fs::path& sourceDir)
{
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<std::string> found;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(sourceDir)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string relative = fs::relative(file, sourceDir).generic_string();
        const std::string layer = relative.substr(0, relative.find('/'));
        const std::string folder = layer == "ui" ? uiFolderOf(relative) : std::string();
        if (!folder.empty() && !uiRanks().count(folder)) {
            found.push_back(relative + ": folder ui/" + folder + " has no rank");
            continue;
        }
        std::istringstream lines(readAll(file));
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include))
                continue;
            const bool quoted = match[1] == "\"";
            const std::string target = match[2];
            const std::string where = relative + ":" + std::to_string(number) + ": " + target + ": ";
            if (layer == "core") {
                if (quoted && (target.rfind("ui/", 0) == 0 || target.rfind("platform/", 0) == 0))
                    found.push_back(where + "the core includes a layer above it");
                else if (!quoted && target.rfind("Q", 0) == 0)
                    found.push_back(where + "the core includes the toolkit");
            } else if (layer == "platform") {
                if (quoted && target.rfind("ui/", 0) == 0)
                    found.push_back(where + "the platform layer includes the front end");
            } else if (!folder.empty() && quoted && target.rfind("ui/", 0) == 0) {
                const std::string other = uiFolderOf(target);
                if (other == folder)
                    continue;
                if (!uiRanks().count(other))
                    found.push_back(where + "ui/" + other + " has no rank");
                else if (uiRanks().at(other) > uiRanks().at(folder))
                    found.push_back(where + "ui/" + folder + " includes ui/" + other + ", which sits above it");
                else if (uiRanks().at(other) == uiRanks().at(folder))
                    found.push_back(where + "ui/" + folder + " includes its sibling ui/" + other);
            }
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(SourceLayers, IncludesPointDownTheLayers)
{
    const std::vector<std::string> found = layerProblems(PELTO_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << joined(found);
}

// The check itself: each case is one file in a small tree, and what the check must say of it.
TEST(SourceLayers, ReportsEachWayOfBreakingTheLayers)
{
    struct Case {
        const char* file;
        const char* text;
        const char* expected;  // empty: nothing to report
    };
    const Case cases[] = {
        {"ui/tabs/a.cpp", "#include \"ui/navigation/b.h\"\n", "ui/tabs includes its sibling ui/navigation"},
        {"ui/pages/a.cpp", "  # include \"ui/tabs/b.h\"\n", "ui/pages includes ui/tabs, which sits above it"},
        {"ui/base/a.h", "#include \"ui/app/main_window.h\"\n", "ui/base includes ui/app, which sits above it"},
        {"ui/tabs/a.h", "#include \"ui/toys/b.h\"\n", "ui/toys has no rank"},
        {"ui/toys/a.h", "#include <QWidget>\n", "folder ui/toys has no rank"},
        {"core/a.h", "#include \"platform/b.h\"\n", "the core includes a layer above it"},
        {"core/a.h", "#include <QString>\n", "the core includes the toolkit"},
        {"platform/a.cpp", "#include \"ui/base/b.h\"\n", "the platform layer includes the front end"},
        {"ui/app/a.cpp", "#include \"ui/tabs/b.h\"\n#include \"ui/base/c.h\"\n", ""},
        {"ui/tabs/a.cpp", "#include \"ui/tabs/b.h\"\n#include \"ui/pages/c.h\"\n#include <QMenu>\n", ""},
        {"core/a.cpp", "#include \"core/b.h\"\n#include <string>\n", ""},
    };
    for (const Case& each : cases) {
        const fs::path root = fs::temp_directory_path() / ("pelto-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(root);
        fs::create_directories((root / each.file).parent_path());
        fs::create_directories(root / "ui");
        std::ofstream(root / each.file) << each.text;
        const std::vector<std::string> found = layerProblems(root);
        fs::remove_all(root);
        if (std::string(each.expected).empty()) {
            EXPECT_TRUE(found.empty()) << each.file << ":\n" << joined(found);
        } else {
            ASSERT_EQ(found.size(), 1u) << each.file << ":\n" << joined(found);
            EXPECT_NE(found[0].find(each.expected), std::string::npos) << found[0];
            EXPECT_EQ(found[0].rfind(each.file, 0), 0u) << found[0];
        }
    }
}

}  // namespace

// Every question, notice and status text of the program comes from the message table, so a
// language file can give it in its own words: message boxes are made only by the question
// functions (and by the prompts that show a page's own words), and no status text is a literal.
// (The hints of named parts, such as the status bar's pictures, come with the form's texts.)
std::vector<std::string> literalMessages(const fs::path& sourceDir)
{
    static const std::regex literalStatus(
        R"((showMessage|setStatusText|StatusTextChange|showStatus)\(\s*(QStringLiteral\(|tr\(|QObject::tr\(|QString::fromLatin1\(|")[^)]*[a-z] [a-z])");
    static const std::set<std::string> messageBoxHomes = {"ui/base/questions.cpp", "ui/engine/user_prompts.cpp"};
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(sourceDir / "ui")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp")
            continue;
        const std::string name = fs::relative(entry.path(), sourceDir).generic_string();
        const std::string text = readAll(entry.path());
        if (!messageBoxHomes.contains(name) && text.find("QMessageBox") != std::string::npos)
            found.push_back(name + " makes a message box of its own");
        for (auto match = std::sregex_iterator(text.begin(), text.end(), literalStatus); match != std::sregex_iterator();
             ++match)
            found.push_back(name + " shows a text without a key: " + match->str());
    }
    return found;
}

TEST(SourceLayers, ShownMessagesComeFromTheMessageTable)
{
    const std::vector<std::string> found = literalMessages(PELTO_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << joined(found);
}

#include "core/app/command_line.h"
#include "core/app/pending_opens.h"

#include <gtest/gtest.h>

#include <set>

using namespace pelto::core;

TEST(CommandLineText, JoinsArgumentsAndQuotesThoseWithSpaces)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string text;
    };
    const Case cases[] = {
        {{}, ""},
        {{"http://a.example/"}, "http://a.example/"},
        {{"one", "two"}, "one two"},
        {{"/home/u/My Page.html"}, "\"/home/u/My Page.html\""},
        {{"a b", "c"}, "\"a b\" c"},
        {{"-Homepage", "x"}, "-Homepage x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineText(c.arguments), c.text);
}

TEST(CommandLineModes, HomePageModeNeedsExactlyTheSwitchAndOneAddress)
{
    EXPECT_EQ(HomePageModeAddress({"-homepage", "http://h/"}), "http://h/");
    EXPECT_EQ(HomePageModeAddress({"-homepage", ""}), "");
    EXPECT_FALSE(HomePageModeAddress({"-homepage"}));
    EXPECT_FALSE(HomePageModeAddress({"-homepage", "a", "b"}));
    EXPECT_FALSE(HomePageModeAddress({"-Homepage", "http://h/"}));
    EXPECT_FALSE(HomePageModeAddress({"x", "-homepage"}));
}

TEST(CommandLineModes, RegistrationSwitchAfterSlashOrDashInAnyCase)
{
    EXPECT_TRUE(HasRegistrationSwitch({"/REGSERVER"}));
    EXPECT_TRUE(HasRegistrationSwitch({"x", "-unregserver"}));
    EXPECT_TRUE(HasRegistrationSwitch({"/RegServer"}));
    EXPECT_FALSE(HasRegistrationSwitch({"REGSERVER"}));
    EXPECT_FALSE(HasRegistrationSwitch({"/REGSERVERS"}));
    EXPECT_FALSE(HasRegistrationSwitch({"http://x/REGSERVER"}));
    EXPECT_FALSE(HasRegistrationSwitch({"/"}));
}

TEST(CommandLineTexts, AddressesAndFilesOpenOnTheirOwnTheRestJoined)
{
    const std::set<std::string> files {"/home/u/a.html", "/home/u/My Page.html", "/srv/b.url", "/home/u/sub/"};
    const FileExists exists = [&](const std::string& path) { return files.count(path) > 0; };
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {{}, {}},
        {{""}, {}},
        {{"http://a.example/", "https://b.example/x?y=1"}, {"http://a.example/", "https://b.example/x?y=1"}},
        {{"file:///tmp/x.html", "about:blank", "www.c.example"}, {"file:///tmp/x.html", "about:blank", "www.c.example"}},
        // Files, relative ones made absolute against the current folder.
        {{"a.html", "./a.html", "../u/a.html", "/srv/b.url"},
         {"/home/u/a.html", "/home/u/a.html", "/home/u/a.html", "/srv/b.url"}},
        {{"My Page.html", "sub/"}, {"/home/u/My Page.html", "/home/u/sub/"}},
        // The rest keeps the joined text, each run of it one page, in order.
        {{"two", "words"}, {"two words"}},
        {{"search words", "http://a.example/", "-Homepage", "x"}, {"\"search words\"", "http://a.example/", "-Homepage x"}},
        {{"/REGSERVER"}, {"/REGSERVER"}},
        {{"missing.html", "http://a.example/"}, {"missing.html", "http://a.example/"}},
        // Neither an address nor a file: a drive-letter path, a lone word with a colon at its end.
        {{"C:\\x.html"}, {"C:\\x.html"}},
        {{"word:"}, {"word:"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineTexts(c.arguments, "/home/u", exists), c.texts) << ::testing::PrintToString(c.arguments);

    // Without a current folder relative names are not looked for.
    EXPECT_EQ(CommandLineTexts({"a.html"}, "", exists), std::vector<std::string> {"a.html"});
}

TEST(HandOverMessage, CarriesSeveralTextsAndReadsTheSingleTextForm)
{
    using State = HandOverReader::State;
    auto read = [](const std::vector<std::string>& pieces, State expected) {
        HandOverReader reader;
        State state = State::Incomplete;
        for (const std::string& piece : pieces)
            state = reader.feed(piece);
        EXPECT_EQ(state, expected);
        return reader.texts();
    };
    using Texts = std::vector<std::string>;
    const Texts two {"http://a.example/", "/home/u/My Page.html"};
    const std::string message = EncodeHandOver(two);
    EXPECT_EQ(message, "\x1ehttp://a.example/" + std::string(1, '\0') + "/home/u/My Page.html" + std::string(2, '\0'));
    EXPECT_EQ(read({message}, State::Complete), two);
    // Byte by byte, as a slow socket may deliver it.
    std::vector<std::string> bytes;
    for (char c : message)
        bytes.emplace_back(1, c);
    EXPECT_EQ(read(bytes, State::Complete), two);
    EXPECT_EQ(read({message.substr(0, message.size() - 1)}, State::Incomplete), two);
    EXPECT_EQ(read({EncodeHandOver({})}, State::Complete), Texts {});
    EXPECT_EQ(EncodeHandOver({"", "x"}), EncodeHandOver({"x"}));

    // The single-text form: the text up to its zero; what follows is ignored.
    EXPECT_EQ(read({"http://ex", std::string("ample/ b\0junk", 13)}, State::Complete), Texts {"http://example/ b"});
    EXPECT_EQ(read({std::string(1, '\0')}, State::Complete), Texts {});
    // Bytes that are not UTF-8 pass through untouched, in both forms.
    EXPECT_EQ(read({std::string("\xff\xfe\x80\0", 4)}, State::Complete), Texts {"\xff\xfe\x80"});
    EXPECT_EQ(read({EncodeHandOver({"\xe9t\xe9"})}, State::Complete), Texts {"\xe9t\xe9"});
}

TEST(HandOverMessage, RefusesMessagesAboveTheLimit)
{
    HandOverReader exact;
    EXPECT_EQ(exact.feed(std::string(kMaxHandOverText, 'a') + '\0'), HandOverReader::State::Complete);

    // The limit holds for all texts together.
    HandOverReader tooLong;
    const std::string half(kMaxHandOverText / 2 + 1, 'a');
    EXPECT_EQ(tooLong.feed(EncodeHandOver({half, half})), HandOverReader::State::TooLong);
    EXPECT_TRUE(tooLong.texts().empty());
    EXPECT_EQ(tooLong.feed(std::string(1, '\0')), HandOverReader::State::TooLong);
}

TEST(PendingOpens, QueuesWhileStartingThenOpensDirectly)
{
    using Texts = std::vector<std::string>;
    PendingOpens pending;
    EXPECT_TRUE(pending.starting());
    EXPECT_EQ(pending.receive({"first", "second"}), Texts {});
    EXPECT_EQ(pending.receive({""}), Texts {});
    EXPECT_EQ(pending.receive({"third"}), Texts {});
    EXPECT_EQ(pending.finishStartup(), (Texts {"first", "second", "third"}));
    EXPECT_FALSE(pending.starting());
    EXPECT_EQ(pending.receive({"fourth", "", "fifth"}), (Texts {"fourth", "fifth"}));
    EXPECT_TRUE(pending.finishStartup().empty());
}

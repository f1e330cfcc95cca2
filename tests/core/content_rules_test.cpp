// The rules the request filter holds pages' requests against, proxies.dat and the stored
// connection choice.
#include "core/content/proxy_list.h"
#include "core/content/request_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pelto::core;

namespace {

TEST(FlashRule, FirstSwfFollowedByALetterIsNoFlashFile)
{
    const struct {
        const char* address;
        bool flash;
    } cases[] = {
        {"http://h/movie.swf", true},
        {"http://h/movie.SWF?x=1", true},
        {"http://h/movie.swf/", true},
        {"http://h/a.swf2", true},
        {"http://h/a.swf#top", true},
        {"http://h/a.swf.", true},
        {"http://h/swfobject.js", false},      // no point before "swf"
        {"http://h/x.swfobject.js", false},    // a letter follows
        {"http://h/x.SwFObject.js", false},
        {"http://h/x.swfa/movie.swf", false},  // only the first occurrence decides
        {"http://h/page.html", false},
        {".swf", true},
        {".sw", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsFlashAddress(c.address), c.flash) << c.address;
}

TEST(RequestRulesTest, EachRuleRefusesOnlyWhatItHolds)
{
    RequestRules none;
    RequestRules flash;
    flash.flashFilter = true;
    RequestRules pictures;
    pictures.blockImages = true;
    RequestRules videos;
    videos.blockMedia = true;
    RequestRules offline;
    offline.offline = true;
    RequestRules badProxy;
    badProxy.proxyUnusable = true;

    const struct {
        const char* name;
        RequestRules rules;
        const char* scheme;
        const char* address;
        RequestKind kind;
        bool refused;
    } cases[] = {
        {"nothing held", none, "http", "http://h/movie.swf", RequestKind::Object, false},
        {"flash over http", flash, "http", "http://h/movie.swf", RequestKind::Object, true},
        {"flash as a frame", flash, "HTTP", "HTTP://h/movie.swf?a", RequestKind::SubFrame, true},
        {"flash over https", flash, "https", "https://h/movie.swf", RequestKind::Object, false},
        {"script beside flash", flash, "http", "http://h/swfobject.js", RequestKind::Script, false},
        {"picture off", pictures, "http", "http://h/a.png", RequestKind::Image, true},
        {"picture off, page", pictures, "http", "http://h/", RequestKind::MainFrame, false},
        {"video off", videos, "https", "https://h/v.webm", RequestKind::Media, true},
        {"video off, picture", videos, "https", "https://h/a.png", RequestKind::Image, false},
        {"offline, page", offline, "https", "https://h/", RequestKind::MainFrame, true},
        {"offline, socket", offline, "wss", "wss://h/", RequestKind::Other, true},
        {"offline, local file", offline, "file", "file:///tmp/a.html", RequestKind::MainFrame, false},
        {"offline, data", offline, "data", "data:text/html,x", RequestKind::MainFrame, false},
        {"unusable proxy", badProxy, "http", "http://h/", RequestKind::MainFrame, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefuseRequest(c.rules, c.scheme, c.address, c.kind), c.refused) << c.name;
}

TEST(RequestRulesTest, PackedRulesComeBackWhole)
{
    for (std::uint32_t bits = 0; bits < 32; ++bits) {
        const RequestRules rules = UnpackRequestRules(bits);
        EXPECT_EQ(PackRequestRules(rules), bits);
    }
}

TEST(ProxyListFile, ReadsEveryLineEndAndKeepsJunkLines)
{
    EXPECT_EQ(ReadProxyList("b:2\r\na:1\r\n"), (std::vector<std::string> {"b:2", "a:1"}));
    EXPECT_EQ(ReadProxyList("b:2\ra:1\nc:3"), (std::vector<std::string> {"b:2", "a:1", "c:3"}));
    EXPECT_EQ(ReadProxyList("\r\n\r\nno colon\r\n\n:\r\n"), (std::vector<std::string> {"no colon", ":"}));
    EXPECT_TRUE(ReadProxyList("").empty());
    EXPECT_EQ(WriteProxyList({"c:3", "b:2"}), "c:3\r\nb:2\r\n");
    const std::vector<std::string> entries {"[::1]:8080", "host:99999", "x"};
    EXPECT_EQ(ReadProxyList(WriteProxyList(entries)), entries);
}

TEST(ProxyListFile, EditingShowsTheLastLineFirstAndAnAddedEntryBecomesTheFirstLine)
{
    const std::vector<std::string> file {"b:2", "junk", "a:1"};
    std::vector<std::string> shown = ProxyListForEditing(file);
    EXPECT_EQ(shown, (std::vector<std::string> {"a:1", "b:2"}));
    shown.push_back("c:3");  // added entries go to the end of the shown list
    EXPECT_EQ(ProxyListFromEditing(shown), (std::vector<std::string> {"c:3", "b:2", "a:1"}));
}

TEST(ProxyChoiceTest, TakesTheStoredChoiceApart)
{
    const struct {
        const char* value;
        ConnectionMode mode;
        const char* host;
        int port;
        bool usable;
    } cases[] = {
        {"", ConnectionMode::SystemSetting, "", 3128, true},
        {"CNTDIRECT", ConnectionMode::Direct, "", 3128, true},
        {"cntdirect", ConnectionMode::Proxy, "cntdirect", 3128, true},  // exact and case-sensitive
        {"server:8080", ConnectionMode::Proxy, "server", 8080, true},
        {"server:80:90", ConnectionMode::Proxy, "server", 3128, true},  // the port part is "80:90"
        {"server:abc", ConnectionMode::Proxy, "server", 3128, true},    // the earlier port stays
        {"server:65536", ConnectionMode::Proxy, "server", 3128, true},
        {"server:0", ConnectionMode::Proxy, "server", 3128, true},
        {"server:00000000000080", ConnectionMode::Proxy, "server", 3128, true},
        {"server:65535", ConnectionMode::Proxy, "server", 65535, true},
        {"server", ConnectionMode::Proxy, "server", 3128, true},
        {":8080", ConnectionMode::Proxy, "", 8080, false},
        {"[::1]:8080", ConnectionMode::Proxy, "::1", 8080, true},
        {"[::1]", ConnectionMode::Proxy, "::1", 3128, true},
        {"::1:8080", ConnectionMode::Proxy, "", 3128, false},  // unbracketed: no server before ":"
        {"[::1", ConnectionMode::Proxy, "", 3128, false},
    };
    for (const auto& c : cases) {
        const ProxyChoice choice = ParseProxyChoice(c.value, 3128);
        EXPECT_EQ(choice.mode, c.mode) << c.value;
        EXPECT_EQ(choice.host, c.host) << c.value;
        EXPECT_EQ(choice.port, c.port) << c.value;
        EXPECT_EQ(choice.usable, c.usable) << c.value;
    }
    EXPECT_FALSE(ParseProxyChoice("server:abc", 0).usable);  // no port ever given
}

TEST(ProxyChoiceTest, AllDigits)
{
    EXPECT_TRUE(IsAllDigits("0123456789"));
    EXPECT_FALSE(IsAllDigits(""));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_FALSE(IsAllDigits("-1"));
    EXPECT_FALSE(IsAllDigits(" 1"));
}

}  // namespace

#include "core/search/search_address.h"

#include "core/navigation/address_rules.h"
#include "core/search/utf8_text.h"

#include <algorithm>

namespace pelto::core {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isBlankOrControl(unsigned char c)
{
    return c <= 0x20 || c == 0x7F;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), asciiLower);
    return result;
}

void appendEscaped(std::string& out, unsigned char byte)
{
    out += '%';
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

void appendAscii(std::string& out, unsigned char c)
{
    switch (c) {
    case '+': out += "%2B"; return;
    case '&': out += "%26"; return;
    case ' ': out += '+'; return;
    case '"': out += "%22"; return;
    case '%': out += "%25"; return;
    case '#': out += "%23"; return;
    default: break;
    }
    if (c < 0x20 || c == 0x7F)
        appendEscaped(out, c);
    else
        out += static_cast<char>(c);
}

void appendBytes(std::string& out, std::string_view bytes)
{
    for (const char byte : bytes)
        appendEscaped(out, static_cast<unsigned char>(byte));
}

// A run of characters outside ASCII: converted whole when the set holds all of them, otherwise
// character by character with numeric references for those it lacks.
void appendRun(std::string& out, std::string_view run, const CharsetConverter& toCharset)
{
    if (!toCharset) {
        std::size_t at = 0;
        while (at < run.size()) {
            const Utf8Character character = FirstUtf8Character(run.substr(at));
            appendBytes(out, character.wellFormed ? std::string(run.substr(at, character.length)) : Utf8Of(character.point));
            at += character.length;
        }
        return;
    }
    if (const std::optional<std::string> bytes = toCharset(run)) {
        appendBytes(out, *bytes);
        return;
    }
    std::size_t at = 0;
    while (at < run.size()) {
        const Utf8Character character = FirstUtf8Character(run.substr(at));
        if (const std::optional<std::string> bytes = toCharset(Utf8Of(character.point)))
            appendBytes(out, *bytes);
        else
            out += "%26%23" + std::to_string(character.point) + "%3B";
        at += character.length;
    }
}

std::string hostPart(const SearchSettings& settings)
{
    std::string host = settings.host;
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host.find("://") == std::string::npos ? "http://" + host : host;
}

// The host a site search is made for: ExtractHost's, except for local files, whose "host" is a
// path.
std::string siteHost(std::string_view address)
{
    if (lowered(address.substr(0, 5)) == "file:")
        return {};
    std::string host = ExtractHost(address);
    if (host.find_first_of("/\\ ") != std::string::npos)
        return {};
    return host;
}

bool isSearchServiceHost(std::string_view host, const SearchSettings& settings)
{
    const std::string lower = lowered(host);
    if (lower.find("google.") != std::string::npos)
        return true;
    std::string own = hostPart(settings);
    own.erase(0, own.find("://") + 3);
    return !own.empty() && lower == lowered(own);
}

}  // namespace

std::string SearchParameters(const SearchSettings& settings)
{
    const std::string_view charset = SearchCharset(settings.charset);
    std::string parameters = "hl=";
    parameters += SearchLanguageCode(settings.language);
    parameters += "&ie=";
    parameters += charset;
    parameters += "&oe=";
    parameters += charset;
    parameters += "&q=";
    return parameters;
}

std::string SearchUrl(SearchCategory category, const SearchSettings& settings)
{
    switch (category) {
    case SearchCategory::Lyrics:
        return std::string(kLyricsSearchAddress);
    case SearchCategory::Software:
        return std::string(kSoftwareSearchAddress);
    case SearchCategory::Images:
        return hostPart(settings) + "/images?" + SearchParameters(settings);
    case SearchCategory::Groups:
        return hostPart(settings) + "/groups?" + SearchParameters(settings);
    case SearchCategory::Directories:
        return hostPart(settings) + "/search?&cat=gwd%2FTop&" + SearchParameters(settings);
    case SearchCategory::News:
        return hostPart(settings) + "/news?" + SearchParameters(settings);
    case SearchCategory::Web:
        break;
    }
    return hostPart(settings) + "/search?" + SearchParameters(settings);
}

std::string EncodeSearchText(std::string_view text, const CharsetConverter& toCharset)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlankOrControl(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && isBlankOrControl(static_cast<unsigned char>(text[last - 1])))
        --last;
    text = text.substr(first, last - first);

    std::string out;
    out.reserve(text.size() + text.size() / 2);
    std::size_t at = 0;
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            appendAscii(out, c);
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80)
            ++end;
        appendRun(out, text.substr(at, end - at), toCharset);
        at = end;
    }
    return out;
}

std::string SearchAddress(SearchCategory category, std::string_view keywords, const SearchSettings& settings,
                          const CharsetConverter& toCharset)
{
    return SearchUrl(category, settings) + EncodeSearchText(keywords, toCharset);
}

std::string AdvancedSearchAddress(SearchCategory category, const AdvancedKeywords& keywords,
                                  const SearchSettings& settings, const CharsetConverter& toCharset)
{
    return SearchUrl(category, settings) + "&as_q=" + EncodeSearchText(keywords.all, toCharset)
        + "&btnG=Google+Search&as_epq=" + EncodeSearchText(keywords.phrase, toCharset)
        + "&as_oq=" + EncodeSearchText(keywords.one, toCharset)
        + "&as_eq=" + EncodeSearchText(keywords.none, toCharset);
}

bool IsSiteSearchAddress(std::string_view address, const SearchSettings& settings)
{
    const std::string prefix = lowered(SearchUrl(SearchCategory::Web, settings) + "site:");
    if (address.size() < prefix.size() || lowered(address.substr(0, prefix.size())) != prefix)
        return false;
    const std::size_t plus = address.find('+');
    return plus != std::string_view::npos && plus >= prefix.size();
}

bool SearchSiteEnabled(std::string_view address, std::string_view searchText, const SearchSettings& settings)
{
    if (searchText.empty())
        return false;
    const std::string host = siteHost(address);
    if (!host.empty() && !isSearchServiceHost(host, settings))
        return true;
    return IsSiteSearchAddress(address, settings);
}

std::optional<std::string> SiteSearchAddress(std::string_view address, std::string_view searchText,
                                             const SearchSettings& settings, const CharsetConverter& toCharset)
{
    if (searchText.empty())
        return std::nullopt;
    if (IsSiteSearchAddress(address, settings))
        return std::string(address.substr(0, address.find('+') + 1)) + EncodeSearchText(searchText, toCharset);
    const std::string host = siteHost(address);
    if (host.empty())
        return std::nullopt;
    return SearchUrl(SearchCategory::Web, settings) + "site:" + host + "+" + EncodeSearchText(searchText, toCharset);
}

bool PanelSearchOpensNewPage(bool newPageChecked, bool hasPage)
{
    return newPageChecked || !hasPage;
}

}  // namespace pelto::core

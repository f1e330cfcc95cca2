// The request filter's decision on 10,000 addresses of mixed kinds (pages, scripts, pictures,
// Flash files, long queries), with every rule on, beside a baseline that only scans the same
// bytes once; and the whole of the filter's work per request, the address taken apart and put
// into bytes as the engine hands it over.

#include <benchmark/benchmark.h>

#include <QUrl>

#include <cstring>
#include <string>
#include <vector>

#include "core/content/request_rules.h"

namespace {

using pelto::core::RequestKind;

constexpr int kAddressCount = 10000;

struct Address {
    std::string scheme;
    std::string text;
    RequestKind kind;
};

std::vector<Address> addresses()
{
    std::vector<Address> all;
    all.reserve(kAddressCount);
    for (int i = 0; i < kAddressCount; ++i) {
        const std::string host = "host" + std::to_string(i % 97) + ".example.com";
        switch (i % 5) {
        case 0:
            all.push_back({"http", "http://" + host + "/media/movie" + std::to_string(i) + ".swf?autoplay=1", RequestKind::Object});
            break;
        case 1:
            all.push_back({"http", "http://" + host + "/js/swfobject.js", RequestKind::Script});
            break;
        case 2:
            all.push_back({"https", "https://" + host + "/img/picture" + std::to_string(i) + ".png", RequestKind::Image});
            break;
        case 3:
            all.push_back({"http", "http://" + host + "/search?q=" + std::string(400, 'a' + i % 26), RequestKind::MainFrame});
            break;
        default:
            all.push_back({"http", "http://" + host + "/page" + std::to_string(i) + ".html", RequestKind::SubFrame});
        }
    }
    return all;
}

const std::vector<Address>& sample()
{
    static const std::vector<Address> all = addresses();
    return all;
}

void BM_Baseline_ScanAddresses(benchmark::State& state)
{
    for (auto _ : state) {
        std::size_t points = 0;
        for (const Address& address : sample())
            points += std::memchr(address.text.data(), '#', address.text.size()) != nullptr;
        benchmark::DoNotOptimize(points);
    }
    state.SetItemsProcessed(state.iterations() * kAddressCount);
}
BENCHMARK(BM_Baseline_ScanAddresses);

void BM_Decide_10000(benchmark::State& state)
{
    pelto::core::RequestRules rules;
    rules.flashFilter = true;
    rules.blockImages = true;
    rules.blockMedia = true;
    for (auto _ : state) {
        int refused = 0;
        for (const Address& address : sample())
            refused += pelto::core::RefuseRequest(rules, address.scheme, address.text, address.kind);
        benchmark::DoNotOptimize(refused);
    }
    state.SetItemsProcessed(state.iterations() * kAddressCount);
}
BENCHMARK(BM_Decide_10000);

void BM_FilterWork_10000(benchmark::State& state)
{
    std::vector<QUrl> urls;
    for (const Address& address : sample())
        urls.emplace_back(QString::fromStdString(address.text));
    const std::uint32_t packed = pelto::core::PackRequestRules({false, true, true, true, false});
    for (auto _ : state) {
        int refused = 0;
        for (std::size_t i = 0; i < urls.size(); ++i) {
            const QByteArray scheme = urls[i].scheme().toLatin1();
            const QByteArray text = urls[i].toEncoded();
            refused += pelto::core::RefuseRequest(pelto::core::UnpackRequestRules(packed),
                                                  {scheme.constData(), std::size_t(scheme.size())},
                                                  {text.constData(), std::size_t(text.size())}, sample()[i].kind);
        }
        benchmark::DoNotOptimize(refused);
    }
    state.SetItemsProcessed(state.iterations() * kAddressCount);
}
BENCHMARK(BM_FilterWork_10000);

}  // namespace

BENCHMARK_MAIN();

// What the game thread pays to log one analytics event with a data folder set, one call at a
// time so that the tail shows (the median, p99 and longest call). The folder is a fresh one
// under the temporary directory; point TMPDIR at the disk the game really uses, a memory file
// system makes appends look cheap.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics_sdk/Analytics.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;

void BM_AnalyticsLogEvent(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "furrow-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no folder for the events");
        return;
    }
    Analytics::Reset();
    AnalyticsSettings settings;
    settings.dataDir = tmpl;
    Analytics::Configure(settings);
    const std::string name = "Zintu_iAd_LoadRequest_H_Ecpm";  // a typical name's length
    std::vector<double> micros;
    micros.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Analytics::LogEvent(name);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    // Writing what is queued is not the game thread's cost; Reset waits for it.
    Analytics::Reset();
    std::error_code ec;
    fs::remove_all(tmpl, ec);
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, size_t(q * double(micros.size())))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_AnalyticsLogEvent)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow

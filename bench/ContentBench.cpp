// Reading every shipped content file through its loader, as docs/CONTENT.md is made: with the
// field log off (the game's case, where a read pays one test of a pointer) and on.
#include <benchmark/benchmark.h>

#include "app/ContentKinds.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/FieldLog.h"

namespace furrow {
namespace {

void LoadAll() {
    for (const ContentKind& kind : ContentKinds()) {
        std::vector<std::filesystem::path> files;
        for (const std::string& file : kind.files) files.push_back(ContentFolder::File(file));
        benchmark::DoNotOptimize(kind.load(files));
    }
}

void BM_ContentLoad(benchmark::State& state) {
    const bool logged = state.range(0) != 0;
    for (auto _ : state) {
        if (!logged) {
            LoadAll();
            continue;
        }
        FieldLog log;
        const FieldLog::Recording on(log, "content");
        LoadAll();
    }
    state.SetLabel(logged ? "field log on" : "field log off");
}
BENCHMARK(BM_ContentLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow

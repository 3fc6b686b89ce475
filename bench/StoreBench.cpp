// Saved-game costs: a read is what the gameplay pays every physics step, a hand-over is what a
// button press pays before it returns, a durable write is a write and the wait for its commit. The
// store lives in a fresh folder under the temporary directory; point TMPDIR at the disk the game
// really uses, a memory file system makes writes look free.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/SaveKeys.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;

class BenchFolder {
  public:
    BenchFolder() {
        std::string tmpl = (fs::temp_directory_path() / "furrow-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

/// The keys a player has after a while: every mode and ten levels each, the garage and its skins.
void FillLikeAPlayedGame(Store& store) {
    for (const char* mode :
         {keys::kFarming, keys::kTransport, keys::kCheckpoint, keys::kFreeMode}) {
        store.SetInt(keys::ModeUnlocked(mode), 1);
        for (int level = 0; level < 10; ++level) store.SetInt(keys::LevelUnlocked(mode, level), 1);
    }
    for (int t = 0; t < 5; ++t) {
        store.SetInt(keys::VehiclePurchased(t), 1);
        for (int skin = 0; skin < 6; ++skin)
            store.SetInt(keys::SkinUnlocked(keys::TractorName(t), skin), 1);
    }
    store.SetString(keys::kSelectedMode, keys::kFarming);
    store.SetString(keys::kSelectedWeather, keys::kSunny);
    store.SetString(keys::kControls, keys::kSteering);
    store.SetString(keys::kIsMuted, keys::kFalse);
    store.SetString(keys::kFirstTimePlayed, keys::kFirstTimeValue);
    store.SetInt(keys::kSelectedLevel, 3);
    store.SetInt(keys::kSelectedTractor, 2);
    store.SetInt(keys::kCash, 12500);
}

std::unique_ptr<Store> OpenFilled(const BenchFolder& folder, benchmark::State& state) {
    std::string error;
    auto store = folder.path().empty() ? nullptr : Store::Open(folder.path(), error);
    if (!store) {
        state.SkipWithError(("cannot open a store: " + error).c_str());
        return nullptr;
    }
    FillLikeAPlayedGame(*store);
    return store;
}

void BM_StoreReadCachedText(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenFilled(folder, state);
    if (!store) return;
    Prefs::Use(store.get());
    const std::string key = keys::kSelectedMode;
    for (auto _ : state) {
        std::string mode = Prefs::GetString(key);
        benchmark::DoNotOptimize(mode);
    }
    Prefs::Use(nullptr);
}
BENCHMARK(BM_StoreReadCachedText);

void BM_StoreReadCachedInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenFilled(folder, state);
    if (!store) return;
    Prefs::Use(store.get());
    const std::string key = keys::LevelUnlocked(keys::kCheckpoint, 9);
    for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetInt(key));
    Prefs::Use(nullptr);
}
BENCHMARK(BM_StoreReadCachedInt);

/// What every frame pays to ask the writer for news when it has none.
void BM_StorePollNothingToTell(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenFilled(folder, state);
    if (!store || !store->Save()) return;
    store->Poll();
    for (auto _ : state) store->Poll();
}
BENCHMARK(BM_StorePollNothingToTell);

/// Times `write` one call at a time so that the tail shows: a write now and then also folds the
/// log back into the database file.
template <typename Write>
void TimeEachWrite(benchmark::State& state, Store& store, Write write) {
    std::vector<double> micros;
    micros.reserve(size_t(state.max_iterations));
    int32_t n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        write(++n);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, size_t(q * micros.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["unsaved"] = double(store.unsavedCount());
}

/// One write and the wait until it is committed to disk.
void BM_StoreDurableWrite(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenFilled(folder, state);
    if (!store) return;
    TimeEachWrite(state, *store, [&](int32_t n) {
        store->SetInt(keys::kCash, n);
        store->Save();
    });
}
BENCHMARK(BM_StoreDurableWrite)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

/// One write as the game makes it: seen at once and handed to the writer thread.
void BM_StoreHandedOverWrite(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenFilled(folder, state);
    if (!store) return;
    TimeEachWrite(state, *store, [&](int32_t n) { store->SetInt(keys::kCash, n); });
}
BENCHMARK(BM_StoreHandedOverWrite)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

/// The five values of the window's placement written one by one, each its own commit.
void BM_StoreFiveSingleWrites(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenFilled(folder, state);
    if (!store) return;
    TimeEachWrite(state, *store, [&](int32_t n) {
        store->SetInt(keys::kWindowWidth, 800 + n % 7);
        store->Save();
        store->SetInt(keys::kWindowHeight, 600 + n % 5);
        store->Save();
        store->SetInt(keys::kWindowX, n % 11);
        store->Save();
        store->SetInt(keys::kWindowY, n % 13);
        store->Save();
        store->SetInt(keys::kWindowFullscreen, n % 2);
        store->Save();
    });
}
BENCHMARK(BM_StoreFiveSingleWrites)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

/// The same five values as one player action: one transaction, one sync.
void BM_StoreGroupedWrite5(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenFilled(folder, state);
    if (!store) return;
    TimeEachWrite(state, *store, [&](int32_t n) {
        {
            Store::Group window(store.get());
            store->SetInt(keys::kWindowWidth, 800 + n % 7);
            store->SetInt(keys::kWindowHeight, 600 + n % 5);
            store->SetInt(keys::kWindowX, n % 11);
            store->SetInt(keys::kWindowY, n % 13);
            store->SetInt(keys::kWindowFullscreen, n % 2);
        }
        store->Save();
    });
}
BENCHMARK(BM_StoreGroupedWrite5)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

/// Start-up and shut-down: lock, integrity check, loading every key into memory, closing.
void BM_StoreOpenPlayedGame(benchmark::State& state) {
    BenchFolder folder;
    OpenFilled(folder, state).reset();
    for (auto _ : state) {
        std::string error;
        auto store = Store::Open(folder.path(), error);
        if (!store) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_StoreOpenPlayedGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow

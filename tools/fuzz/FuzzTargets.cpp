#include "tools/fuzz/FuzzTargets.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "app/Replay.h"
#include "app/ScriptLine.h"
#include "game/ads/AdServices.h"
#include "game/ads/AdsConfig.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/WorldMap.h"
#include "game/packs/PackCatalog.h"
#include "game/packs/PackLevels.h"
#include "platform/ads_sdk/AdNetworkSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/consent_sdk/ConsentInformation.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/PlayerNotice.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "scenes/GamePlayTractors.h"
#include "scenes/MenuContent.h"
#include "scenes/PackAssets.h"
#include "scenes/TractorSkins.h"
#include "scenes/models/EngineSound.h"
#include "scenes/models/ModelLoader.h"
#include "scenes/models/ParticlePresets.h"
#include "scenes/models/SkyLooks.h"
#include "scenes/models/VehiclePresets.h"

namespace furrow::fuzz {
namespace fs = std::filesystem;
namespace {

/// A folder of this process for the files the loaders read, in memory where the system has one.
const fs::path& Scratch() {
    // Never destroyed, so the exit handler below can still read it.
    static const fs::path* dir = [] {
        Log::SetQuiet(true);
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        // libFuzzer ends a run without running exit handlers, so folders of runs whose process
        // is gone are cleared here.
        std::error_code ec;
        // With an error code passed in, a base folder that can't be opened gives an empty loop
        // instead of an exception.
        for (const auto& entry : fs::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("furrow-fuzz-", 0) != 0) continue;
            // The prefix is 12 characters long, so "furrow-fuzz-4711" yields 4711. A name without
            // a number yields 0, which the next test must reject because kill takes 0 and negative
            // values as process groups.
            const long pid = std::atol(name.c_str() + 12);
            // Signal 0 only asks whether the process exists. ESRCH alone means it is gone; a live
            // process of another user fails with EPERM and keeps its folder.
            if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                fs::remove_all(entry.path(), ec);
        }
        // The process id keeps fuzzers running side by side out of each other's files, and the
        // loop above reads it back from the name.
        auto* folder = new fs::path(base / ("furrow-fuzz-" + std::to_string(::getpid())));
        fs::create_directories(*folder);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Scratch(), ignored);
        });
        return folder;
    }();
    return *dir;
}

// Takes the length from size, so zero bytes inside the input are kept.
std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The stream is a temporary, closed at the end of its statement, so the bytes are on file before
// the path is returned. A folder within the name must already exist.
fs::path WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    const fs::path file = Scratch() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return file;
}

/// Log lines are kept in memory for tests; a long run must not pile them up.
void Forget() {
    Log::ClearHistory();
    PlayerNotice::ClearAll();
}

void Levels(const uint8_t* data, size_t size) {
    const std::string text = Text(data, size);
    LevelLoader::ParseCheckpoint(text, "checkpoint.json");
    LevelLoader::ParseFarming(text, "farming.json");
    LevelLoader::ParseTransport(text, "transport.json");
    LevelLoader::ParseFreeMode(text, "freemode.json");
    Forget();
}

void Map(const uint8_t* data, size_t size) {
    WorldMapData map;
    std::string error;
    WorldMap::Parse(Text(data, size), "map.json", map, error);
    Forget();
}

// T is named by the caller and LoadFn is deduced. Each call starts from a fresh, value-initialized
// result, so nothing loaded from one input reaches the next.
template <class T, class LoadFn>
void FromFile(const char* name, const uint8_t* data, size_t size, LoadFn load) {
    T out{};
    std::string error;
    load(WriteInput(name, data, size), out, error);
    Forget();
}

void Tractors(const uint8_t* data, size_t size) {
    FromFile<std::vector<TractorSpec>>("tractors.json", data, size, LoadTractorSpecs);
}
void Skins(const uint8_t* data, size_t size) {
    FromFile<std::vector<TractorSkinSet>>("skins.json", data, size, LoadTractorSkins);
}
/// A pack folder holding the input as its pack.json: the manifest read, then the files it names
/// looked up inside the folder (and read as levels when they resolve).
void PackManifestFile(const uint8_t* data, size_t size) {
    const fs::path folder = Scratch() / "pack";
    fs::create_directories(folder);
    std::ofstream(folder / PackManifest::kFileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    ContentPack pack = PackCatalog::Read(folder);
    pack.enabled = true;
    PackLevelSet set;
    PackLevels::Add(pack, set, true);
    Forget();
}

/// A WAV file as a pack's sound is read, within the bounds a pack's sound keeps.
void Sound(const uint8_t* data, size_t size) {
    std::string error;
    AudioClip::LoadWav(WriteInput("sound.wav", data, size), error, PackAssetsLoader::kSoundLimits);
    Forget();
}

/// A pack's tractors file, with the pack's folder holding nothing else it could use.
void PackTractorsFile(const uint8_t* data, size_t size) {
    const fs::path folder = Scratch() / "tractorpack";
    fs::create_directories(folder);
    std::ofstream(folder / "tractors.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    ContentPack pack;
    pack.folder = folder;
    pack.enabled = true;
    pack.manifest.name = "fuzz";
    pack.manifest.files.push_back({"tractors", "", "tractors.json"});
    PackAssets assets;
    std::vector<std::string> faults;
    PackAssetsLoader::Add(pack, assets, 5, 10, faults);
    Forget();
}

void Menu(const uint8_t* data, size_t size) {
    FromFile<MenuContent>("menu.json", data, size, LoadMenuContent);
}
void AdUnits(const uint8_t* data, size_t size) {
    FromFile<AdsConfig>("ad_units.json", data, size, LoadAdsConfig);
}

void Models(const uint8_t* data, size_t size) {
    FromFile<std::map<std::string, VehicleSettings>>(
        "vehicles.json", data, size, [](const auto& file, auto& out, auto& message) {
            return VehiclePresets::Load(file, out, message);
        });
    FromFile<std::map<std::string, ParticlePreset>>(
        "particles.json", data, size, [](const auto& file, auto& out, auto& message) {
            return ParticlePresets::Load(file, out, message);
        });
    FromFile<std::map<std::string, SkyLook>>("skies.json", data, size,
                                             [](const auto& file, auto& out, auto& message) {
                                                 return SkyLooks::Load(file, out, message);
                                             });
    FromFile<DroneSound>("engine.json", data, size, [](const auto& file, auto& out, auto& message) {
        return EngineSound::Load(file, out, message);
    });
}

/// Shapes of the game's models, read as a file of its own and after the shipped ones (whose
/// materials and names it then meets).
void Shapes(const uint8_t* data, size_t size) {
    std::string error;
    ModelSet alone;
    ModelLoader::LoadText(Text(data, size), "machines.json", alone, error);
    static const ModelSet shipped = [] {
        ModelSet set;
        std::string message;
        ModelLoader::LoadGameModels(set, message);
        return set;
    }();
    ModelSet after = shipped;
    ModelLoader::LoadText(Text(data, size), "tractor.json", after, error);
}

void Network(const uint8_t* data, size_t size) {
    World world;
    AdServicesOptions options;
    options.settingsFile = WriteInput("network.json", data, size);
    std::string error;
    InstallAdServices(world, options, error);
    Forget();
}

void ConsentAnswer(const uint8_t* data, size_t size) {
    const fs::path dir = Scratch() / "consent";
    // Cleared before the input is written, so that nothing left in the folder by an earlier input
    // can change this run.
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteInput("consent/consent.json", data, size);
    ConsentSettings settings;
    settings.dataDir = dir;
    ConsentInformation info(settings);
    Forget();
}

/// The bytes of every file in `dir`, by name.
std::map<std::string, std::string> FolderBytes(const fs::path& dir) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

/// Stops the run as a crash, naming the files that differ from `before`.
[[noreturn]] void Fault(const std::string& what, const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
    std::fprintf(stderr, "%s\n", what.c_str());
    for (const auto& [name, bytes] : before) {
        auto now = after.find(name);
        std::fprintf(stderr, "  %s: %zu bytes, now %s\n", name.c_str(), bytes.size(),
                     now == after.end()     ? "gone"
                     : now->second != bytes ? "changed"
                                            : "the same");
    }
    std::abort();
}

/// True when the game moved a damaged or outdated file aside.
bool MovedAside(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(std::string(Store::kFileName) + ".corrupt-", 0) == 0 ||
            name.rfind(std::string(Store::kFileName) + ".older-", 0) == 0)
            return true;
    }
    return false;
}

/// The input is the saved game file, or, after a line "--wal--", the file and its log.
/// Every input gets the store's check, which must change no file, and the game's own open where
/// it depends on the bytes. What a recovery does after the check found damage (the file moved
/// aside, a fresh game, its first write and close) depends only on which files there were, not
/// on their bytes, so it runs once for each layout: the run's time goes to the checks.
void StoreOpen(const uint8_t* data, size_t size) {
    const fs::path dir = Scratch() / "store";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string text = Text(data, size), mark = "\n--wal--\n";
    const size_t cut = text.find(mark);
    std::ofstream(dir / Store::kFileName, std::ios::binary) << text.substr(0, cut);
    if (cut != std::string::npos)
        std::ofstream(dir / (std::string(Store::kFileName) + "-wal"), std::ios::binary)
            << text.substr(cut + mark.size());
    const auto before = FolderBytes(dir);
    std::string reason;
    const Store::OpenResult found = Store::Check(dir, reason);
    auto after = FolderBytes(dir);
    after.erase(Store::kLockFileName);
    if (after != before) Fault("the store's check changed a file it checked", before, after);
    static std::set<std::pair<Store::OpenResult, bool>> recovered;
    const bool damage = found == Store::OpenResult::Damaged || found == Store::OpenResult::Stale;
    if (!damage || recovered.insert({found, cut != std::string::npos}).second) {
        std::string error;
        if (auto store = Store::Open(dir, error)) {
            if (found == Store::OpenResult::Failed || MovedAside(dir) != damage)
                Fault("the store's check and its open disagree: " + reason, before, {});
            for (const auto& [key, value] : store->entries()) (void)key, (void)value;
            store->SetInt("Cash", 5);
            store->Close();
        }
    }
    Forget();
}

void ScriptLines(const uint8_t* data, size_t size) {
    const std::string text = Text(data, size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string error;
        if (auto tokens = TokenizeScriptLine(text.substr(start, end - start), error))
            for (const ScriptToken& token : *tokens) {
                float number;
                long long whole;
                ParseScriptFloat(token.text, number);
                NumberText::Whole(token.text, whole);
            }
        start = end + 1;
    }
}

/// A replay file as --replay reads it.
void ReplayRecording(const uint8_t* data, size_t size) {
    ReplayStart start;
    std::vector<ReplayFrame> frames;
    std::string error;
    ReplayFile::Read(WriteInput("run.jsonl", data, size), start, frames, error);
}

}  // namespace

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"levels", Levels},
        {"map", Map},
        {"tractors", Tractors},
        {"skins", Skins},
        {"pack_manifest", PackManifestFile},
        {"pack_tractors", PackTractorsFile},
        {"sound", Sound},
        {"menu", Menu},
        {"models", Models},
        {"shapes", Shapes},
        {"ad_units", AdUnits},
        {"network", Network},
        {"consent_answer", ConsentAnswer},
        {"store", StoreOpen},
        {"script_line", ScriptLines},
        {"replay_file", ReplayRecording},
    };
    return targets;
}

// Needs an exact match and returns null for an unknown name, which callers must check before using
// run.
const Target* FindTarget(const std::string& name) {
    for (const Target& target : Targets())
        if (name == target.name) return &target;
    return nullptr;
}

}  // namespace furrow::fuzz

/*
 * Lists every kind of content file with its summary, its shipped files and a function that loads
 * them. All the load functions have one form: they take the paths and return an empty string, or
 * the message of the first fault. The helpers fit loaders of different forms to it and throw away
 * what was loaded, since only the reading and its message matter here. Where one kind needs
 * another file read first, a FieldLog::Pause keeps those reads out of the kind being recorded.
 */
#include "app/ContentKinds.h"

#include "game/ads/AdServices.h"
#include "game/ads/AdsConfig.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/WorldMap.h"
#include "game/menu/MenuController.h"
#include "game/packs/PackCatalog.h"
#include "game/packs/PackManifest.h"
#include "platform/ads_sdk/AdNetworkSettings.h"
#include "platform/consent_sdk/ConsentInformation.h"
#include "platform/content/FieldLog.h"
#include "platform/content/JsonFile.h"
#include "scenes/GamePlayTractors.h"
#include "scenes/MenuContent.h"
#include "scenes/PackAssets.h"
#include "scenes/PackContent.h"
#include "scenes/TractorSkins.h"
#include "scenes/models/EngineSound.h"
#include "scenes/models/FarmPalette.h"
#include "scenes/models/ModelLoader.h"
#include "scenes/models/ParticlePresets.h"
#include "scenes/models/SkyLooks.h"
#include "scenes/models/VehiclePresets.h"

namespace furrow {
namespace {

using Files = std::vector<std::filesystem::path>;

/// A loader of the form `bool load(file, out, error)`, run on each file with an output of its own.
template <class T, class Load>
std::function<std::string(const Files&)> Each(Load load) {
    // The loader is captured by value because the returned function outlives this call.
    return [load](const Files& files) {
        for (const auto& file : files) {
            // A new value for each file, so nothing read from one file carries over into the next.
            T out{};
            std::string error;
            if (!load(file, out, error)) return error;
        }
        // Spelled as std::string because the lambda's return type is deduced and has to match
        // `return error` above; a bare "" would not compile.
        return std::string();
    };
}

/// A mode's level file.
template <class Load>
std::function<std::string(const Files&)> Levels(Load load) {
    // These loaders return a result with its own ok() and error in place of filling an output, so
    // Each does not fit them.
    return [load](const Files& files) {
        for (const auto& file : files)
            if (auto read = load(file); !read.ok()) return read.error;
        return std::string();
    };
}

/// The model files, read in turn into one set: a file may use the materials of those before it.
std::string Models(const Files& files) {
    ModelSet set;
    std::string error;
    {
        // The palette model files fall back on is a file of its own kind, read once and kept.
        const FieldLog::Pause paused;
        FarmPalette::Get();
    }
    // The set is shared over the whole loop, so the order of `files` matters: a file using a
    // material must come after the one that defines it. The first fault ends the loop, as later
    // files might fail only for lack of what that one defines.
    for (const auto& file : files)
        if (!ModelLoader::LoadFile(file, set, error)) return error;
    return "";
}

/// The settings of the local ad, consent and analytics services: three readers of one file.
std::string AdServicesSettings(const Files& files) {
    std::string error;
    for (const auto& file : files) {
        // Each reader fills its own output from the same file. The tests stop at the first reader
        // that fails, so `error` holds that reader's message and the later ones do not run.
        AdNetworkSettings network;
        ConsentSettings consent;
        DependencyStatus analytics{};
        if (!LoadAdNetworkSettings(file, network, error) ||
            !LoadConsentSettings(file, consent, error) ||
            !ReadDependencyStatus(file, analytics, error))
            return error;
    }
    return std::string();
}

/// A pack's manifest, read as the pack catalogue reads it: every problem is the file's fault.
std::string PackManifests(const Files& files) {
    for (const auto& file : files) {
        std::vector<std::string> problems;
        try {
            const std::string where = file.filename().string();
            // The text may be at most 64 << 10 = 65536 bytes. Faults arrive in two ways, thrown as
            // ContentError or added to `problems`, and both end up as the one returned message.
            PackManifest::Parse(JsonFile::ReadText(file, where, 64u << 10), where, problems);
        } catch (const ContentError& e) {
            return e.what();
        }
        if (!problems.empty()) return problems.front();
    }
    return std::string();
}

/// A pack's tractors file, read with its pack as the game reads it (the pack's models and sounds
/// first, which its tractors may use).
std::string PackTractorFiles(const Files& files) {
    for (const auto& file : files) {
        ContentPack pack;
        {
            const FieldLog::Pause paused;  // the manifest is a kind of its own
            // The path serves only to find the pack's folder. What is loaded below is what the
            // pack lists, so a tractors file missing from its pack.json would not be read through
            // this path.
            pack = PackCatalog::Read(file.parent_path());
        }
        if (!pack.problem.empty()) return pack.problem;
        PackAssets assets;
        std::vector<std::string> faults;
        // Runs after the pause has ended, so these reads are logged. The statMax passed is that of
        // a default MenuContent, not one read from the menu file.
        PackAssetsLoader::Add(pack, assets, MenuController::kTractorCount, MenuContent{}.statMax,
                              faults);
        if (!faults.empty()) return faults.front();
    }
    return std::string();
}

/// A pack's skins file, read with its pack as the game reads it: after the shipped skins and the
/// pack's own tractors, which its skins may name.
std::string PackSkinFiles(const Files& files) {
    for (const auto& file : files) {
        ContentPack pack;
        std::vector<TractorSkinSet> sets;
        PackAssets assets;
        std::vector<std::string> faults;
        {
            // The pause covers just this block. It must end before AddSkins, whose reads are the
            // ones this kind is to record, while `sets` and `assets` have to be filled before the
            // steps that use them.
            const FieldLog::Pause paused;  // the manifest, the shipped skins and the tractors
            pack = PackCatalog::Read(file.parent_path());
            if (!pack.problem.empty()) return pack.problem;
            std::string error;
            if (!LoadTractorSkins(DefaultSkinsFile(), sets, error)) return error;
            PackAssetsLoader::Add(pack, assets, MenuController::kTractorCount,
                                  MenuContent{}.statMax, faults);
        }
        // Skins for pack tractors take two steps: AddSkins gathers them here, then
        // AddPackTractorSkins matches them with the tractors loaded above.
        std::vector<PackTractorSkin> forPackTractors;
        PackContentLoader::AddSkins(pack, sets, forPackTractors, faults);
        std::map<std::string, std::vector<std::string>> placed;
        PackContentLoader::AddPackTractorSkins(assets.tractors, forPackTractors, sets, placed);
        // Problems from placing the skins are added after those already in `faults`, so a fault in
        // loading is the one returned when there are both.
        for (const auto& [owner, problems] : placed)
            faults.insert(faults.end(), problems.begin(), problems.end());
        if (!faults.empty()) return faults.front();
    }
    return std::string();
}

// Keeps the order of kFiles, on which Models depends for materials shared between files.
std::vector<std::string> ModelFiles() {
    std::vector<std::string> files;
    for (const char* file : ModelLoader::kFiles) files.push_back(std::string("models/") + file);
    return files;
}

}  // namespace

// The table is built on the first call and kept, so the reference stays valid for callers. Its
// order is the order of the sections in the reference. A kind's name is also its key in the field
// log and in the meanings, so renaming one here means renaming it there. Names must also differ
// once Anchor has dropped their punctuation: "tractors.json" and "world/tractors.json" give
// "tractorsjson" and "worldtractorsjson".
const std::vector<ContentKind>& ContentKinds() {
    static const std::vector<ContentKind> kinds = {
        {"levels/farming.json",
         "The farming levels, in the order level selection shows them.",
         {"levels/farming.json"},
         Levels(LevelLoader::LoadFarming)},
        {"levels/checkpoint.json",
         "The checkpoint levels: a route of points against the clock.",
         {"levels/checkpoint.json"},
         Levels(LevelLoader::LoadCheckpoint)},
        {"levels/transport.json",
         "The transport levels: cargo picked up and driven along a route in the trolley.",
         {"levels/transport.json"},
         Levels(LevelLoader::LoadTransport)},
        {"levels/freemode.json",
         "The free-mode area: start places, fields and free tools.",
         {"levels/freemode.json"},
         Levels(LevelLoader::LoadFreeMode)},
        {"world/map.json",
         "The farm's map: its size, ground, roads and props.",
         {"world/map.json"},
         Each<WorldMapData>(WorldMap::Load)},
        {"world/tractors.json",
         "The tractors the garage sells: paint, weight and engine.",
         {"world/tractors.json"},
         Each<std::vector<TractorSpec>>(LoadTractorSpecs)},
        {"menu/skins.json",
         "The skins each tractor can wear, with their prices.",
         {"menu/skins.json"},
         Each<std::vector<TractorSkinSet>>(LoadTractorSkins)},
        {"menu/menu.json",
         "The main menu: modes, weathers, garage ratings and daily prizes.",
         {"menu/menu.json"},
         Each<MenuContent>(LoadMenuContent)},
        {"models/*.json", "Models of machines, stations, tractors and scenery, built of shapes.",
         ModelFiles(), Models},
        {"models/palette.json",
         "The farm's named colours, which model files may use by name.",
         {"models/palette.json"},
         Each<FarmPalette>(FarmPalette::Load)},
        {"models/vehicles.json",
         "How each vehicle drives: wheels, suspension and engine.",
         {"models/vehicles.json"},
         Each<std::map<std::string, VehicleSettings>>(VehiclePresets::Load)},
        {"models/particles.json",
         "The particle effects: dust, spray, chaff, rain and snow.",
         {"models/particles.json"},
         Each<std::map<std::string, ParticlePreset>>(ParticlePresets::Load)},
        {"models/skies.json",
         "The skies of each weather: colours, fog, sun and clouds.",
         {"models/skies.json"},
         Each<std::map<std::string, SkyLook>>(SkyLooks::Load)},
        {"models/sounds.json",
         "The engine's sound and how its pitch and volume follow the throttle.",
         {"models/sounds.json"},
         Each<DroneSound>([](const auto& file, auto& out, auto& error) {
             return EngineSound::Load(file, out, error);
         })},
        {"pack.json",
         "A content pack's manifest: who made it, for which game, and the files it adds.",
         {"../packs/example/pack.json"},
         PackManifests},
        {"tractors.json",
         "A pack's tractors (a file of kind \"tractors\" in its pack.json), which the garage sells "
         "after the shipped ones.",
         {"../packs/example/tractors.json"},
         PackTractorFiles},
        {"skins.json",
         "A pack's skins (a file of kind \"skins\" in its pack.json), for the shipped tractors "
         "and for the packs' own.",
         {"../packs/example/skins.json"},
         PackSkinFiles},
        {"ads/ad_units.json",
         "The game's ad units at the ad network, and where banners stand.",
         {"ads/ad_units.json"},
         Each<AdsConfig>(LoadAdsConfig)},
        {"ads/network.json",
         "How the local stand-ins for the ad, consent and analytics services behave.",
         {"ads/network.json"},
         AdServicesSettings},
    };
    return kinds;
}

}  // namespace furrow

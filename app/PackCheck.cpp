/*
 * Checks one content pack and prints a report as it goes. It sets up the catalog so that the pack
 * is on, loads the content, lists the loader's problems and what the pack adds, then hands each of
 * its levels to the caller's play function. Problems found in loading and levels not won go into
 * one fault count, which decides the exit code.
 */
#include "app/PackCheck.h"

#include <cstdio>

#include "game/flow/SaveKeys.h"
#include "scenes/PackContent.h"

namespace furrow {

int CheckPack(const std::filesystem::path& folder, const PlayLevelFn& play) {
    // The pack is the only one offered, and on; its sound files are kept even when others fail,
    // so that their levels are played too.
    PackCatalog::Configure({}, {folder});
    // The switch goes by the manifest's name, not the folder, so the manifest is read ahead of the
    // full load. The setting is not undone on return, and play() relies on it: the levels must
    // still be on offer when it starts them.
    PackCatalog::SetEnabled(PackCatalog::Read(folder).manifest.name, true);
    PackContentLoader::KeepSoundFiles(true);
    PackContent content = PackContentLoader::Load();
    // The pack under check is taken from index 1, so a list with a single entry means the folder
    // gave no pack.
    if (content.packs.size() < 2) {
        std::printf("pack %s: not found\n", folder.c_str());
        return 1;
    }
    const ContentPack& checked = content.packs[1];

    const PackManifest& manifest = checked.manifest;
    std::string title = "pack " + manifest.name;
    if (!manifest.version.empty()) title += " " + manifest.version;
    if (!manifest.author.empty()) title += " by " + manifest.author;
    std::printf("%s (%s)\n", title.c_str(), checked.folder.c_str());
    for (const std::string& kind : checked.manifest.ignored)
        std::printf("  note: files of kind \"%s\" are not read by this game\n", kind.c_str());
    // The count starts with the loader's problems and grows below: 2 problems and 1 level not won
    // make 3 faults.
    int faults = int(checked.problems.size());
    for (const std::string& p : checked.problems) std::printf("  fault: %s\n", p.c_str());

    // What it adds besides levels, for the author to see it was found.
    for (const auto& [model, owner] : content.assets.modelOwners)
        if (owner == manifest.name) std::printf("  model \"%s\"\n", model.c_str());
    for (const auto& [id, owner] : content.assets.soundOwners)
        if (owner == manifest.name) {
            // at() throws on an unknown id, so each sound listed with this pack as owner must also
            // be in the sounds map.
            const auto& clip = content.assets.sounds.at(id);
            std::printf("  sound \"%s\": %.2f s, %d Hz, %s\n", id.c_str(), clip->length(),
                        clip->sampleRate(), clip->channels() == 1 ? "mono" : "stereo");
        }
    for (const PackTractor& t : content.assets.tractors)
        if (t.vehicle.pack == manifest.name)
            std::printf("  tractor \"%s\" (%s): %d coins, model \"%s\"%s\n", t.vehicle.id.c_str(),
                        t.vehicle.name.c_str(), t.garage.price, t.vehicle.model.c_str(),
                        t.vehicle.engineClip ? ", its own engine sound" : "");

    const char* modes[] = {keys::kCheckpoint, keys::kFarming, keys::kTransport};
    int levels = 0;
    for (int m = 0; m < 3; ++m) {
        // A null list means there is nothing to walk for this mode; the loop tests it before
        // asking for its size.
        const auto* origins = content.levels.Origins(modes[m]);
        for (int i = 0; origins && i < int(origins->size()); ++i) {
            // Skipped levels still advance i, because the index counts the mode's whole list. If
            // five levels of other owners come first, the pack's first one is "checkpoint:5".
            if ((*origins)[size_t(i)].pack != checked.manifest.name) continue;
            const std::string level = std::string(modes[m]) + ":" + std::to_string(i);
            std::printf("  level %s \"%s\":\n", level.c_str(), (*origins)[size_t(i)].id.c_str());
            // Flushed so the heading is out before the level runs, even if the run ends the
            // program or writes to another stream.
            std::fflush(stdout);
            ++levels;
            if (play(level) != 0) {
                std::printf("  fault: %s level \"%s\" (%s): the autopilot did not finish it\n",
                            modes[m], (*origins)[size_t(i)].id.c_str(), level.c_str());
                ++faults;
            }
        }
    }
    std::printf("pack %s: %d fault%s, %d level%s played\n", checked.manifest.name.c_str(), faults,
                faults == 1 ? "" : "s", levels, levels == 1 ? "" : "s");
    // A pack that adds no levels can pass: it reports 0 levels played and returns 0 if loading
    // found no problem.
    return faults == 0 ? 0 : 1;
}

}  // namespace furrow

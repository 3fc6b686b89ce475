/*
 * Reads the models, sounds and tractors of a content pack and merges them into the assets shared
 * by all packs. Everything is first read into local staging sets while faults are collected as
 * text, so one run can report many problems. Models and sounds come before tractors, because a
 * tractor names both. The staged items are merged at the end if the pack added no faults, or if
 * the caller asks to keep the sound parts. Owner maps record which pack brought each model,
 * material and sound, and later packs are checked against them.
 */
#include "scenes/PackAssets.h"

#include <set>

#include "platform/content/FieldLog.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"
#include "scenes/models/ModelLibrary.h"
#include "scenes/models/ModelLoader.h"

namespace furrow {
namespace {

using Faults = std::vector<std::string>;

// An empty `other` means the name belongs to the game; otherwise it is the pack that added the
// name earlier. The text serves both as a collected fault and as the message of a failed field.
std::string Clash(const ContentPack& pack, const std::string& what, const std::string& id,
                  const std::string& other) {
    return "pack " + pack.manifest.name + " adds " + what + " \"" + id + "\", which " +
           (other.empty() ? std::string("the game ships; a pack never replaces the game's own")
                          : "pack " + other + " adds too; the second pack is refused");
}

/// A pack's model files, read in turn (a file may use the materials of those before it and of
/// the game's), into `staged`.
void ReadModels(const ContentPack& pack, const PackAssets& into, ModelSet& staged, Faults& faults) {
    const ModelLibrary& library = ModelLibrary::Shared();
    // Starts with the game's own materials so that pack models can refer to them, and gathers the
    // pack's files on top. Materials the library holds from elsewhere are left out, so a pack
    // cannot lean on them.
    ModelSet scratch;
    for (const auto& [name, material] : library.set().materials)
        if (library.IsOwnMaterial(name)) scratch.materials[name] = material;
    for (const PackFileEntry& entry : pack.manifest.files) {
        if (entry.kind != "models") continue;
        const std::string name = pack.FileName(entry);
        // The try block covers a single file: one that cannot be read is reported and the next is
        // still looked at.
        try {
            const auto file = pack.FilePath(entry);
            const std::string text = JsonFile::ReadText(file, name, JsonLimits{}.maxBytes);
            // Materials are one table for every model: a pack's must be names of its own.
            const nlohmann::json root = JsonFile::Parse(text, name);
            if (root.is_object() && root.contains("materials") && root["materials"].is_object())
                for (const auto& [material, unused] : root["materials"].items()) {
                    // The order matters: `scratch` already holds the game's materials, so they
                    // must be ruled out first, or a clash with the game would be reported as a
                    // name given twice. What reaches the last test comes from an earlier file of
                    // this pack.
                    if (library.IsOwnMaterial(material))
                        faults.push_back(Clash(pack, "material", material, ""));
                    else if (auto o = into.materialOwners.find(material);
                             o != into.materialOwners.end())
                        faults.push_back(Clash(pack, "material", material, o->second));
                    else if (staged.materials.count(material) || scratch.materials.count(material))
                        faults.push_back(name + ": material \"" + material + "\" is given twice");
                }
            // A file with a fault adds nothing to the set.
            std::string error;
            // Loads from the text already read, so the names checked above and the models loaded
            // come from the same content.
            if (!ModelLoader::LoadText(text, name, scratch, error)) faults.push_back(error);
        } catch (const ContentError& e) {
            faults.push_back(e.what());
        }
    }
    // Models are checked once all files are in. A clash is noted but the model is still staged, so
    // tractors that use it do not raise a second, misleading fault; Add decides later what is
    // kept.
    for (auto& [model, record] : scratch.models) {
        if (library.IsOwnModel(model))
            faults.push_back(Clash(pack, "model", model, ""));
        else if (auto o = into.modelOwners.find(model); o != into.modelOwners.end())
            faults.push_back(Clash(pack, "model", model, o->second));
        staged.models[model] = std::move(record);
    }
    // Takes the game's materials back out, so the pack is not recorded as the owner of something
    // it merely borrowed.
    for (auto& [material, look] : scratch.materials)
        if (!library.IsOwnMaterial(material)) staged.materials[material] = look;
    for (auto& [animation, states] : scratch.animations)
        staged.animations[animation] = std::move(states);
}

/// A pack's sounds, each a WAV file whose id is its file name without ".wav".
void ReadSounds(const ContentPack& pack, const PackAssets& into,
                std::map<std::string, std::shared_ptr<const AudioClip>>& staged, Faults& faults) {
    size_t count = 0;
    for (const PackFileEntry& entry : pack.manifest.files) {
        if (entry.kind != "sounds") continue;
        const std::string name = pack.FileName(entry);
        // Counts each sound entry, even one refused below. The first entry past the limit gives
        // one fault and ends the reading, so a huge list does not flood the report; sounds staged
        // before it remain.
        if (++count > PackAssetsLoader::kMaxSoundsPerPack) {
            faults.push_back("pack " + pack.manifest.name + ": more than " +
                             std::to_string(PackAssetsLoader::kMaxSoundsPerPack) + " sounds");
            return;
        }
        const std::filesystem::path path(entry.path);
        // The folder plays no part in the id: "audio/horn.wav" becomes "horn". The extension is
        // compared exactly, so "horn.WAV" is refused.
        const std::string id = path.stem().string();
        if (path.extension() != ".wav" || !PackManifest::IsName(id)) {
            faults.push_back(name +
                             ": a sound is a file NAME.wav, NAME of lower-case letters, "
                             "digits and '-'");
            continue;
        }
        if (auto o = into.soundOwners.find(id); o != into.soundOwners.end()) {
            faults.push_back(Clash(pack, "sound", id, o->second));
            continue;
        }
        // Two files with the same name in different folders end up here, since their ids are
        // equal.
        if (staged.count(id)) {
            faults.push_back(name + ": sound \"" + id + "\" is given twice");
            continue;
        }
        try {
            const auto file = pack.FilePath(entry);
            std::string error;
            auto clip = AudioClip::LoadWav(file, error, PackAssetsLoader::kSoundLimits);
            if (!clip) {
                // The message starts with the path on this machine; the author knows it by the
                // pack's name.
                const auto colon = error.rfind(": ");
                // Cuts after the last ": ", so "/some/folder/horn.wav: too long" leaves "too
                // long", with the pack's file name put in front. A message without that mark is
                // kept whole.
                faults.push_back(name + ": " +
                                 (colon == std::string::npos ? error : error.substr(colon + 2)));
                continue;
            }
            staged[id] = std::move(clip);
        } catch (const ContentError& e) {
            faults.push_back(e.what());
        }
    }
}

// Part names must match exactly; one missing wheel is enough to refuse the model.
bool HasWheels(const ModelSpec& model) {
    for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
        if (!model.FindPart(wheel)) return false;
    return true;
}

void ReadTractors(const ContentPack& pack, const PackAssets& into, const ModelSet& models,
                  const std::map<std::string, std::shared_ptr<const AudioClip>>& sounds,
                  size_t shippedTractors, int statMax, std::vector<PackTractor>& staged,
                  Faults& faults) {
    // Declared outside the file loop, so an id must be unique across all tractor files of the
    // pack, not just within one.
    std::set<std::string> ids;
    for (const PackFileEntry& entry : pack.manifest.files) {
        if (entry.kind != "tractors") continue;
        const std::string name = pack.FileName(entry);
        try {
            const auto file = pack.FilePath(entry);
            const nlohmann::json root = JsonFile::Load(file, name, JsonLimits{});
            const JsonField list =
                JsonField(root, name)
                    .List("tractors", 1, PackAssetsLoader::kMaxTractorsPerPack, "tractor");
            for (size_t i = 0; i < list.size(); ++i) {
                const JsonField t =
                    list.Item(i).AsRecord(name + ": tractor " + std::to_string(i + 1));
                // An inner try for each tractor: a bad one costs one fault and the rest of the
                // list is still read. The outer one handles a file that cannot be read as a list
                // at all. The code after each Fail relies on it throwing, since `model` is
                // dereferenced right after its null check.
                try {
                    PackTractor tractor;
                    const std::string id = t.Text("id");
                    if (!PackManifest::IsName(id))
                        t.Fail("id", "\"" + id + "\": use lower-case letters, digits and '-'");
                    // The id is taken before the other fields are checked, so a repeat is reported
                    // even when the first tractor with that id is refused further on.
                    if (!ids.insert(id).second) t.Fail("id", "\"" + id + "\" is given twice");
                    // Compares with tractors from packs merged earlier; those of this pack are
                    // covered by `ids`.
                    for (const PackTractor& other : into.tractors)
                        if (other.vehicle.id == id)
                            t.Fail("id", Clash(pack, "tractor", id, other.vehicle.pack));
                    tractor.vehicle = ReadTractorSpec(t, shippedTractors + i);
                    // Set after ReadTractorSpec, because the assignment above replaces the whole
                    // vehicle and would wipe both values.
                    tractor.vehicle.pack = pack.manifest.name;
                    tractor.vehicle.id = id;
                    tractor.garage.price = t.Int("price", 0, 10'000'000);
                    tractor.garage.power = t.Int("power", 0, statMax);
                    tractor.garage.handling = t.Int("handling", 0, statMax);
                    tractor.garage.brake = t.Int("brake", 0, statMax);
                    // Falls back to the model already in the vehicle when the record gives none.
                    tractor.vehicle.model = t.Text("model", tractor.vehicle.model);
                    // The pack's own models come first, then the game's. A model that belongs to
                    // another pack counts as not found, so a pack does not depend on which others
                    // are installed.
                    const auto own = models.models.find(tractor.vehicle.model);
                    const ModelSpec* model =
                        own != models.models.end()
                            ? &own->second
                            : (ModelLibrary::Shared().IsOwnModel(tractor.vehicle.model)
                                   ? ModelLibrary::Shared().Find(tractor.vehicle.model)
                                   : nullptr);
                    if (!model)
                        t.Fail("model", "no model \"" + tractor.vehicle.model +
                                            "\" in the pack or the game");
                    if (!HasWheels(*model))
                        t.Fail("model", "model \"" + tractor.vehicle.model +
                                            "\" needs the parts WheelFL, WheelFR, WheelRL and "
                                            "WheelRR that a tractor turns");
                    // The sound is optional, but a name that is given must be among this pack's
                    // staged sounds. The clip itself is stored, so no lookup by id is needed
                    // later.
                    const std::string sound = t.Text("engineSound", "");
                    if (!sound.empty()) {
                        const auto clip = sounds.find(sound);
                        if (clip == sounds.end())
                            t.Fail("engineSound", "no sound \"" + sound + "\" in the pack");
                        tractor.vehicle.engineClip = clip->second;
                    }
                    // Reached once all checks have passed, so a tractor with a fault is not
                    // staged.
                    staged.push_back(std::move(tractor));
                } catch (const ContentError& e) {
                    faults.push_back(e.what());
                }
            }
        } catch (const ContentError& e) {
            faults.push_back(e.what());
        }
    }
    // Counts the game's tractors, those of earlier packs and this pack's: 5, 3 and 2 make 10. A
    // pack that brings no tractors is not blamed for a garage that is already full.
    const size_t total = shippedTractors + into.tractors.size() + staged.size();
    if (!staged.empty() && total > TractorSpec::kMaxTractors)
        faults.push_back("pack " + pack.manifest.name + ": the garage would have " +
                         std::to_string(total) + " tractors; it holds at most " +
                         std::to_string(TractorSpec::kMaxTractors));
}

}  // namespace

void PackAssetsLoader::Add(const ContentPack& pack, PackAssets& into, size_t shippedTractors,
                           int statMax, Faults& faults, bool keepSoundFiles) {
    // `faults` may arrive with entries from other packs, so success is judged by whether it grew
    // and not by whether it is empty.
    const size_t before = faults.size();
    ModelSet models;
    {
        // Model files are of the models' own kind in the authors' reference.
        const FieldLog::Pause paused;
        ReadModels(pack, into, models, faults);
    }
    std::map<std::string, std::shared_ptr<const AudioClip>> sounds;
    ReadSounds(pack, into, sounds, faults);
    std::vector<PackTractor> tractors;
    // Needs the finished `models` and `sounds`, so it has to run after both readers.
    ReadTractors(pack, into, models, sounds, shippedTractors, statMax, tractors, faults);
    // Nothing has touched `into` up to here, so returning leaves it unchanged. With
    // `keepSoundFiles` the merge goes ahead despite faults, using whatever was staged.
    if (faults.size() > before && !keepSoundFiles) return;
    for (auto& [name, model] : models.models) {
        // emplace succeeds only for a name without an owner, so on a clash the earlier pack keeps
        // both its ownership and its model. Materials and sounds below follow the same rule.
        if (into.modelOwners.emplace(name, pack.manifest.name).second)
            into.models.models[name] = std::move(model);
    }
    for (auto& [name, material] : models.materials)
        if (into.materialOwners.emplace(name, pack.manifest.name).second)
            into.models.materials[name] = material;
    for (auto& [name, states] : models.animations) into.models.animations[name] = std::move(states);
    for (auto& [id, clip] : sounds)
        if (into.soundOwners.emplace(id, pack.manifest.name).second) into.sounds[id] = clip;
    // Tractors have no owner map; the pack's name is stored in the vehicle and is what the id
    // check reads.
    for (PackTractor& t : tractors) into.tractors.push_back(std::move(t));
}

// Returns an empty string when there is no problem, which includes an empty model name. Otherwise
// the message starts with `what`, the caller's word for the place at fault.
std::string PackAssetsLoader::ModelProblem(const PackAssets& assets, const ContentPack& pack,
                                           const std::string& model, const std::string& what) {
    if (model.empty() || ModelLibrary::Shared().IsOwnModel(model)) return "";
    const auto owner = assets.modelOwners.find(model);
    // Being known is not enough: the model must belong to this very pack, so one owned by another
    // pack is still reported.
    if (owner != assets.modelOwners.end() && owner->second == pack.manifest.name) return "";
    return what + ": no model \"" + model + "\" in pack " + pack.manifest.name + " or the game";
}

}  // namespace furrow

/*
 * Turns the effect records of a JSON file into presets and sets up particle systems from them.
 * Load hands ReadPreset to NamedPresets, which runs it on each record and catches the ContentError
 * of a faulty one. Get runs Load on the game's file at its first call and keeps the result until
 * the program ends. AddTo goes through Get, so an edit of the file shows only after a restart.
 */
#include "scenes/models/ParticlePresets.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "scenes/models/ModelData.h"
#include "scenes/models/NamedPresets.h"

namespace furrow {

namespace {

// Dot answers both "dot" and a name not listed here, so a new shape needs a line here as well as
// an entry in the list ReadPreset gives to Choice.
ParticleShape ShapeOf(const std::string& name) {
    if (name == "streak") return ParticleShape::Streak;
    if (name == "flake") return ParticleShape::Flake;
    if (name == "puff") return ParticleShape::Puff;
    if (name == "chip") return ParticleShape::Chip;
    if (name == "disc") return ParticleShape::Disc;
    return ParticleShape::Dot;
}

// The numbers, vectors and flags pass the field's present value as the fallback, so their defaults
// live in ParticleSettings and ParticlePreset; only the shape names its default here.
ParticlePreset ReadPreset(const JsonField& record) {
    ParticlePreset preset;
    ParticleSettings& settings = preset.settings;
    settings.shape =
        ShapeOf(record.Choice("shape", {"streak", "dot", "flake", "puff", "chip", "disc"}, "dot"));
    settings.rate = float(record.Number("rate", 0, 10000, settings.rate));
    settings.lifetime = float(record.Number("lifetime", 0.01, 60, settings.lifetime));
    settings.speed = float(record.Number("speed", 0, 1000, settings.speed));
    settings.spread = float(record.Number("spread", 0, 1000, settings.spread));
    settings.direction = ModelData::ReadVec3(record, "direction", settings.direction);
    settings.gravity = ModelData::ReadVec3(record, "gravity", settings.gravity);
    settings.area = ModelData::ReadVec3(record, "area", settings.area);
    settings.offset = ModelData::ReadVec3(record, "offset", settings.offset);
    settings.grow = float(record.Number("grow", -100, 100, settings.grow));
    settings.size = float(record.Number("size", 0, 1000, settings.size));
    settings.color = ModelData::ReadColor(record, "color", "alpha", settings.color);
    settings.colorB = ModelData::ReadColor(record, "colorB", "alphaB", settings.colorB);
    const JsonField colors = record.List("colors", 0, 16, "colour");
    for (size_t i = 0; i < colors.size(); ++i)
        settings.colors.push_back(ModelData::ColorOf(colors.Item(i).Color()));
    settings.drag = float(record.Number("drag", 0, 100, settings.drag));
    settings.followCamera = record.Bool("followCamera", settings.followCamera);
    settings.prewarm = record.Bool("prewarm", settings.prewarm);
    settings.maxParticles = record.Int("maxParticles", 0, 20000, settings.maxParticles);
    preset.looping = record.Bool("looping", preset.looping);
    preset.duration = float(record.Number("duration", 0, 3600, preset.duration));
    return preset;
}

}  // namespace

bool ParticlePresets::Load(const std::filesystem::path& file,
                           std::map<std::string, ParticlePreset>& out, std::string& error) {
    return NamedPresets::Load(file, "effects", kMaxEffects, "effect", ReadPreset, out, error);
}

const ParticlePreset& ParticlePresets::Get(const std::string& name) {
    // A failed Load leaves `read` empty: the fault is logged once here, then each lookup logs its
    // own name and gets `plain`.
    static const std::map<std::string, ParticlePreset> presets = [] {
        std::map<std::string, ParticlePreset> read;
        std::string error;
        if (!Load(ModelData::File("particles.json"), read, error))
            Log::Error("particles: " + error);
        return read;
    }();
    // Static because Get may return a reference to it.
    static const ParticlePreset plain;
    return NamedPresets::Find(presets, name, plain, "particles", "effect");
}

ParticleSystem* ParticlePresets::AddTo(GameObject& object, const std::string& name) {
    const ParticlePreset& preset = Get(name);
    auto* particles = object.AddComponent<ParticleSystem>(preset.settings);
    particles->looping = preset.looping;
    particles->duration = preset.duration;
    return particles;
}

}  // namespace furrow

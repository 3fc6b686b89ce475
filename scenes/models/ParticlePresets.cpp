#include "scenes/models/ParticlePresets.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "scenes/models/ModelData.h"
#include "scenes/models/NamedPresets.h"

namespace furrow {

namespace {

ParticleShape ShapeOf(const std::string& name) {
    if (name == "streak") return ParticleShape::Streak;
    if (name == "flake") return ParticleShape::Flake;
    if (name == "puff") return ParticleShape::Puff;
    if (name == "chip") return ParticleShape::Chip;
    if (name == "disc") return ParticleShape::Disc;
    return ParticleShape::Dot;
}

ParticlePreset ReadPreset(const JsonField& e) {
    ParticlePreset p;
    ParticleSettings& s = p.settings;
    s.shape = ShapeOf(e.Choice("shape", {"streak", "dot", "flake", "puff", "chip", "disc"}, "dot"));
    s.rate = float(e.Number("rate", 0, 10000, s.rate));
    s.lifetime = float(e.Number("lifetime", 0.01, 60, s.lifetime));
    s.speed = float(e.Number("speed", 0, 1000, s.speed));
    s.spread = float(e.Number("spread", 0, 1000, s.spread));
    s.direction = ModelData::ReadVec3(e, "direction", s.direction);
    s.gravity = ModelData::ReadVec3(e, "gravity", s.gravity);
    s.area = ModelData::ReadVec3(e, "area", s.area);
    s.offset = ModelData::ReadVec3(e, "offset", s.offset);
    s.grow = float(e.Number("grow", -100, 100, s.grow));
    s.size = float(e.Number("size", 0, 1000, s.size));
    s.color = ModelData::ReadColor(e, "color", "alpha", s.color);
    s.colorB = ModelData::ReadColor(e, "colorB", "alphaB", s.colorB);
    const JsonField colors = e.List("colors", 0, 16, "colour");
    for (size_t i = 0; i < colors.size(); ++i)
        s.colors.push_back(ModelData::ColorOf(colors.Item(i).Color()));
    s.drag = float(e.Number("drag", 0, 100, s.drag));
    s.followCamera = e.Bool("followCamera", s.followCamera);
    s.prewarm = e.Bool("prewarm", s.prewarm);
    s.maxParticles = e.Int("maxParticles", 0, 20000, s.maxParticles);
    p.looping = e.Bool("looping", p.looping);
    p.duration = float(e.Number("duration", 0, 3600, p.duration));
    return p;
}

}  // namespace

bool ParticlePresets::Load(const std::filesystem::path& file,
                           std::map<std::string, ParticlePreset>& out, std::string& error) {
    return NamedPresets::Load(file, "effects", kMaxEffects, "effect", ReadPreset, out, error);
}

const ParticlePreset& ParticlePresets::Get(const std::string& name) {
    static const std::map<std::string, ParticlePreset> presets = [] {
        std::map<std::string, ParticlePreset> read;
        std::string error;
        if (!Load(ModelData::File("particles.json"), read, error))
            Log::Error("particles: " + error);
        return read;
    }();
    static const ParticlePreset plain;
    return NamedPresets::Find(presets, name, plain, "particles", "effect");
}

ParticleSystem* ParticlePresets::AddTo(GameObject& object, const std::string& name) {
    const ParticlePreset& p = Get(name);
    auto* ps = object.AddComponent<ParticleSystem>(p.settings);
    ps->looping = p.looping;
    ps->duration = p.duration;
    return ps;
}

}  // namespace furrow

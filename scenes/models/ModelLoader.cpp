#include "scenes/models/ModelLoader.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"
#include "scenes/models/ModelData.h"

namespace furrow {
namespace {

using Palette = std::map<std::string, Color>;

constexpr double kFar = 1e4;  // bound of every coordinate, metres

Vec3 Vector(const JsonField& v) {
    if (v.size() != 3) v.Fail("expected [x, y, z]");
    return {float(v.Item(0).Number(-kFar, kFar)), float(v.Item(1).Number(-kFar, kFar)),
            float(v.Item(2).Number(-kFar, kFar))};
}

Vec3 OptVector(const JsonField& o, const char* key, const Vec3& fallback) {
    const JsonField v = o[key];
    return v.present() ? Vector(v) : fallback;
}

/// "#RRGGBB", a palette name, or either followed by "*factor" for a shade ("paint*0.85").
Color ReadColor(const JsonField& v, const Palette& palette) {
    std::string s = v.Text();
    float factor = 1;
    if (auto star = s.find('*'); star != std::string::npos) {
        std::istringstream in(s.substr(star + 1));
        if (!(in >> factor) || !in.eof() || !(factor >= 0 && factor <= 4))
            v.Fail("the shade after '*' must be a number from 0 to 4");
        s = s.substr(0, star);
    }
    if (JsonField::IsColor(s))
        return Color::Hex(uint32_t(std::stoul(s.substr(1), nullptr, 16))) * factor;
    auto it = palette.find(s);
    if (it == palette.end()) v.Fail("unknown colour \"" + s + "\" (\"#RRGGBB\" or a palette name)");
    return it->second * factor;
}

Palette ReadPalette(const JsonField& v, Palette base) {
    if (!v.present()) return base;
    v.ExpectRecord("colour table");
    for (const auto& [name, hex] : v.raw().items()) base[name] = ReadColor(v[name], base);
    return base;
}

const std::pair<const char*, ShapeSpec::Kind> kKinds[] = {
    {"box", ShapeSpec::Kind::Box},           {"frustum", ShapeSpec::Kind::Frustum},
    {"cylinder", ShapeSpec::Kind::Cylinder}, {"ring", ShapeSpec::Kind::Ring},
    {"cone", ShapeSpec::Kind::Cone},         {"ball", ShapeSpec::Kind::Ball},
    {"gable", ShapeSpec::Kind::Gable},
};

unsigned ReadOpenFaces(const JsonField& v) {
    static const std::pair<const char*, unsigned> kFaces[] = {
        {"right", 1}, {"left", 2}, {"top", 4}, {"bottom", 8}, {"front", 16}, {"back", 32}};
    unsigned mask = 63;
    for (size_t i = 0, n = v.Count(0, 6, "face"); i < n; ++i) {
        const std::string face =
            v.Item(i).Choice({"right", "left", "top", "bottom", "front", "back"});
        for (const auto& [name, bit] : kFaces)
            if (face == name) mask &= ~bit;
    }
    return mask;
}

/// One shape entry, expanded by its "repeat" and "mirror" into `out`.
void ReadShape(const JsonField& o, const Palette& palette, std::vector<ShapeSpec>& out) {
    o.ExpectRecord("shape");
    ShapeSpec s;
    int kinds = 0;
    for (const auto& [name, kind] : kKinds)
        if (o.Has(name)) {
            s.kind = kind;
            s.at = Vector(o[name]);
            ++kinds;
        }
    if (kinds != 1) o.Fail("give exactly one of box, frustum, cylinder, ring, cone, ball, gable");
    s.size = OptVector(o, "size", s.size);
    if (s.size.x < 0 || s.size.y < 0 || s.size.z < 0) o.Fail("size", "must not be negative");
    s.rotation = OptVector(o, "rot", {});
    s.radius = float(o.Number("radius", 0.001, 100, s.radius));
    s.inner = float(o.Number("inner", 0, 100, s.inner));
    s.height = float(o.Number("height", 0.001, 100, s.height));
    if (const JsonField top = o["top"]; top.present()) {
        if (top.size() != 2) top.Fail("expected [x share, z share]");
        s.topX = float(top.Item(0).Number(0, 4));
        s.topZ = float(top.Item(1).Number(0, 4));
    }
    s.segments = o.Int("segments", 3, 48, s.segments);
    s.subdivisions = o.Int("subdiv", 0, 2, s.subdivisions);
    s.squash = OptVector(o, "squash", s.squash);
    s.faces = ReadOpenFaces(o["open"]);
    if (o.Has("color")) s.color = ReadColor(o["color"], palette);

    const size_t first = out.size();
    const JsonField r = o["repeat"];
    const int count = r.present() ? r.Int("count", 1, ModelLoader::kMaxRepeat) : 1;
    const Vec3 step = r.present() ? OptVector(r, "step", {}) : Vec3();
    // "turn": copies turned about the part's Y axis as well (a rotor's tines).
    const float turn = r.present() ? float(r.Number("turn", -360, 360, 0)) : 0.0f;
    for (int i = 0; i < count; ++i) {
        ShapeSpec c = s;
        const Quat q = Quat::AngleAxis(turn * float(i), Vec3::Up());
        c.at = q * s.at + step * float(i);
        if (turn != 0) c.rotation = (q * Quat::Euler(s.rotation)).EulerAngles();
        out.push_back(c);
    }
    if (o.Bool("mirror", false)) {
        const size_t last = out.size();
        for (size_t i = first; i < last; ++i) {
            ShapeSpec m = out[i];
            m.at.x = -m.at.x;
            m.rotation = {m.rotation.x, -m.rotation.y, -m.rotation.z};
            // Left and right faces trade places in the mirror image.
            const unsigned lr = m.faces & 3u;
            m.faces = (m.faces & ~3u) | ((lr & 1u) << 1) | ((lr & 2u) >> 1);
            out.push_back(m);
        }
    }
}

std::vector<ShapeSpec> ReadShapes(const JsonField& list, const Palette& palette) {
    std::vector<ShapeSpec> out;
    for (size_t i = 0, n = list.Count(0, ModelLoader::kMaxShapes, "shape"); i < n; ++i) {
        ReadShape(list.Item(i), palette, out);
        if (out.size() > ModelLoader::kMaxShapes)
            list.Fail("more than " + std::to_string(ModelLoader::kMaxShapes) +
                      " shapes after repeats and mirrors");
    }
    return out;
}

/// Names a file may refer to: the materials loaded so far.
struct Known {
    std::set<std::string> materials;
};

PartSpec ReadPart(const JsonField& o, const Palette& palette, const std::set<std::string>& earlier,
                  const Known& known) {
    o.ExpectRecord("part");
    PartSpec p;
    p.name = o.Text("name");
    if (p.name.empty() || p.name.find('/') != std::string::npos)
        o.Fail("name", "a part needs a name without '/'");
    if (earlier.count(p.name)) o.Fail("name", "a part \"" + p.name + "\" comes earlier");
    p.parent = o.Text("parent", "");
    if (!p.parent.empty() && !earlier.count(p.parent))
        o.Fail("parent", "no part \"" + p.parent + "\" before this one");
    p.position = OptVector(o, "at", {});
    p.rotation = OptVector(o, "rot", {});
    p.scale = OptVector(o, "scale", p.scale);
    p.shapes = ReadShapes(o["shapes"], palette);
    p.far = ReadShapes(o["far"], palette);
    p.farDistance = float(o.Number("farDistance", 1, 2000, p.farDistance));
    p.material = o.Text("material", p.material);
    if (p.material != "Scenery" && !known.materials.count(p.material))
        o.Fail("material", "no material \"" + p.material + "\"");
    p.effect = o.Text("effect", "");
    p.castShadows = o.Bool("shadows", true);
    p.hidden = o.Bool("hidden", false);
    if (const JsonField wheel = o["wheel"]; wheel.present()) {
        if (wheel.size() != 2) wheel.Fail("expected [radius, width]");
        p.wheelRadius = float(wheel.Item(0).Number(0.05, 5));
        p.wheelWidth = float(wheel.Item(1).Number(0.05, 5));
    }
    return p;
}

/// `model` null: the tracks name parts by path in a model built in code, checked when built.
StateSpec ReadState(const std::string& name, const JsonField& o, const ModelSpec* model) {
    o.ExpectRecord("state");
    StateSpec s;
    s.name = name;
    s.loop = o.Bool("loop", false);
    s.length = float(o.Number("length", 0, 600, 0));
    s.blendIn = float(o.Number("blend", 0, 60, 0));
    s.next = o.Text("next", "");
    const JsonField tracks = o.List("tracks", 1, ModelLoader::kMaxParts, "track");
    for (size_t i = 0; i < tracks.size(); ++i) {
        const JsonField t = tracks.Item(i);
        t.ExpectRecord("track");
        TrackSpec track;
        track.part = t.Text("part");
        if (model && !model->FindPart(track.part))
            t.Fail("part", "no part \"" + track.part + "\" in this model");
        track.spinAxis = OptVector(t, "spin", track.spinAxis);
        track.spinSpeed = float(t.Number("speed", -7200, 7200, 0));
        const JsonField keys = t.List("keys", 0, ModelLoader::kMaxKeys, "key");
        for (size_t k = 0; k < keys.size(); ++k) {
            const JsonField key = keys.Item(k);
            key.ExpectRecord("key");
            KeySpec kd;
            kd.time = float(key.Number("t", 0, 600, 0));
            kd.hasPosition = key.Has("pos");
            kd.hasRotation = key.Has("rot");
            kd.position = OptVector(key, "pos", {});
            kd.rotation = OptVector(key, "rot", {});
            track.keys.push_back(kd);
        }
        if (track.keys.empty() && track.spinSpeed == 0)
            t.Fail("keys", "a track needs keys or a spin speed");
        s.tracks.push_back(std::move(track));
    }
    return s;
}

bool HasState(const ModelSpec& m, const std::string& name) {
    return std::any_of(m.states.begin(), m.states.end(),
                       [&](const StateSpec& s) { return s.name == name; });
}

void ReadModel(const std::string& name, const JsonField& o, const Palette& filePalette,
               const Known& known, ModelSpec& model) {
    o.ExpectRecord("model");
    model.name = name;
    const Palette palette = ReadPalette(o["colors"], filePalette);
    const JsonField parts = o.List("parts", 1, ModelLoader::kMaxParts, "part");
    std::set<std::string> names;
    for (size_t i = 0; i < parts.size(); ++i) {
        model.parts.push_back(ReadPart(parts.Item(i), palette, names, known));
        names.insert(model.parts.back().name);
    }
    const JsonField states = o["states"];
    if (states.present()) {
        states.ExpectRecord("table of states");
        if (states.raw().size() > ModelLoader::kMaxStates)
            states.Fail("more than " + std::to_string(ModelLoader::kMaxStates) + " states");
        for (const auto& [stateName, unused] : states.raw().items())
            model.states.push_back(ReadState(stateName, states[stateName], &model));
        for (const StateSpec& s : model.states)
            if (!s.next.empty() && !HasState(model, s.next))
                states[s.name].Fail("next", "no state \"" + s.next + "\"");
    }
    model.playOnEnable = o.Text("playOnEnable", "");
    if (!model.playOnEnable.empty() && !HasState(model, model.playOnEnable))
        o.Fail("playOnEnable", "no state \"" + model.playOnEnable + "\"");
}

MaterialSpec ReadMaterial(const JsonField& o, const Palette& palette) {
    o.ExpectRecord("material");
    MaterialSpec m;
    if (o.Has("color")) m.color = ReadColor(o["color"], palette);
    if (o.Has("emission")) m.emission = ReadColor(o["emission"], palette);
    m.color.a = float(o.Number("alpha", 0, 1, 1));
    m.unlit = o.Bool("unlit", false);
    m.transparent = o.Bool("transparent", m.color.a < 1);
    m.gloss = float(o.Number("gloss", 0, 1, m.gloss));
    return m;
}

}  // namespace

const PartSpec* ModelSpec::FindPart(const std::string& part) const {
    for (const PartSpec& p : parts)
        if (p.name == part) return &p;
    return nullptr;
}

bool ModelLoader::LoadText(const std::string& text, const std::string& fileName, ModelSet& set,
                           std::string& error) {
    try {
        const nlohmann::json root = JsonFile::Parse(text, fileName);
        const JsonField doc(root, fileName);
        doc.ExpectRecord("model file");
        const Palette palette = ReadPalette(doc["colors"], {});
        ModelSet add;
        Known known;
        for (const auto& [name, m] : set.materials) known.materials.insert(name);
        if (const JsonField mats = doc["materials"]; mats.present()) {
            mats.ExpectRecord("table of materials");
            for (const auto& [name, unused] : mats.raw().items()) {
                add.materials[name] = ReadMaterial(mats[name], palette);
                known.materials.insert(name);
            }
        }
        if (const JsonField anims = doc["animations"]; anims.present()) {
            anims.ExpectRecord("table of animations");
            for (const auto& [name, unused] : anims.raw().items()) {
                const JsonField a = anims[name];
                a.ExpectRecord("table of states");
                if (a.raw().size() > kMaxStates)
                    a.Fail("more than " + std::to_string(kMaxStates) + " states");
                for (const auto& [stateName, unused2] : a.raw().items())
                    add.animations[name].push_back(ReadState(stateName, a[stateName], nullptr));
            }
        }
        const JsonField models = doc["models"];
        if (models.present()) models.ExpectRecord("table of models");
        const size_t modelCount = models.present() ? models.raw().size() : 0;
        if (set.models.size() + modelCount > kMaxModels)
            models.Fail("more than " + std::to_string(kMaxModels) + " models in all");
        static const nlohmann::json kNone = nlohmann::json::object();
        for (const auto& [name, unused] : (modelCount ? models.raw() : kNone).items()) {
            const JsonField m = models[name].AsRecord(fileName + ": model " + name);
            if (set.models.count(name)) m.Fail("a model of that name is already loaded");
            ReadModel(name, m, palette, known, add.models[name]);
        }
        for (auto& [n, m] : add.materials) set.materials[n] = m;
        for (auto& [n, a] : add.animations) set.animations[n] = std::move(a);
        for (auto& [n, m] : add.models) set.models[n] = std::move(m);
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

bool ModelLoader::LoadFile(const std::filesystem::path& file, ModelSet& set, std::string& error) {
    const std::string name = file.filename().string();
    try {
        return LoadText(JsonFile::ReadText(file, name, JsonLimits{}.maxBytes), name, set, error);
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

bool ModelLoader::LoadGameModels(ModelSet& set, std::string& error) {
    for (const char* file : kFiles)
        if (!LoadFile(ModelData::File(file), set, error)) return false;
    return true;
}

}  // namespace furrow

/*
 * Turns the JSON text of model files into checked specs and merges them into a ModelSet. LoadText
 * drives the work: it layers the palettes, reads materials, then animations, then models, and a
 * model goes down through its parts and shapes to its states and tracks. The order matters,
 * because parts look up colours and materials collected before them, and states look up parts. A
 * reader that meets a fault calls Fail, which does not come back; the ContentError is caught in
 * LoadText or LoadFile and becomes the error text. When FieldLog is on, the same readers also note
 * fields for the authors' reference.
 */
#include "scenes/models/ModelLoader.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"
#include "scenes/models/CodedShapes.h"
#include "scenes/models/FarmPalette.h"
#include "scenes/models/ModelData.h"

namespace furrow {
namespace {

constexpr double kFar = 1e4;  // bound of every coordinate, metres

// Writes a default the way a file would spell it, "[x, y, z]", for the notes of OptVector.
std::string Shown(const Vec3& v) {
    return "[" + FieldLog::Shown(v.x) + ", " + FieldLog::Shown(v.y) + ", " + FieldLog::Shown(v.z) +
           "]";
}

/// Notes an [x, y, z] for the authors' reference, with the default it takes when absent.
void NoteVector(const JsonField& value, FieldLog::Presence presence, const std::string& fallback) {
    if (!FieldLog::On()) return;
    // Two notes per vector: one for the list itself, and one for its numbers under item 0, which
    // speaks for all three since they share one range.
    FieldLog::Note(value.docPath(), {"list", "3 items", presence, fallback});
    FieldLog::Note(value.docPath() + ".0", {"number", FieldLog::Range(-kFar, kFar), {}, ""});
}

// Reads exactly three numbers, each within kFar of zero. The length is checked before the items
// are touched, so a short list fails with the expected form rather than on a missing item.
Vec3 Vector(const JsonField& value) {
    NoteVector(value, FieldLog::Presence::Unknown, "");
    if (value.size() != 3) value.Fail("expected [x, y, z]");
    return {float(value.Item(0).Number(-kFar, kFar)), float(value.Item(1).Number(-kFar, kFar)),
            float(value.Item(2).Number(-kFar, kFar))};
}

Vec3 OptVector(const JsonField& record, const char* key, const Vec3& fallback) {
    const JsonField value = record[key];
    // Noted before the presence test, so a field the file leaves out is still recorded with its
    // fallback. The test of On() here also spares building the fallback text on a normal load.
    if (FieldLog::On()) NoteVector(value, FieldLog::Presence::Optional, Shown(fallback));
    return value.present() ? Vector(value) : fallback;
}

/// "#RRGGBB", a palette name, or either followed by "*factor" for a shade ("paint*0.85").
Color ReadColor(const JsonField& value, const ColorTable& palette) {
    std::string text = value.Text();
    float factor = 1;
    if (auto star = text.find('*'); star != std::string::npos) {
        std::istringstream in(text.substr(star + 1));
        // The whole rest must be one number: "paint*0.85" passes, while "paint*", "paint*0.85x"
        // and "paint*0.5*0.5" fail, the last because the text is split at the first star. The
        // range test is written as a negation so that a NaN would fail it too.
        if (!(in >> factor) || !in.eof() || !(factor >= 0 && factor <= 4))
            value.Fail("the shade after '*' must be a number from 0 to 4");
        text = text.substr(0, star);
    }
    // Hex text is tried before the palette, so a palette entry whose name has the form of a hex
    // colour can't be reached.
    if (JsonField::IsColor(text)) return ModelData::ColorOf(text) * factor;
    auto it = palette.find(text);
    if (it == palette.end())
        value.Fail("unknown colour \"" + text + "\" (\"#RRGGBB\" or a palette name)");
    return it->second * factor;
}

// Lays a colour table over `base`, taken by value so the caller's palette stays as it is. Entries
// may replace names of `base`. Without a table the result is `base` itself.
ColorTable ReadPalette(const JsonField& value, ColorTable base) {
    if (!value.present()) return base;
    value.ExpectRecord("colour table");
    // Each colour is looked up in the table as it stands so far, so an entry can shade one from
    // `base` or one read before it. The items come in the order of the JSON object's keys, which
    // nlohmann::json sorts by name, not in the order written. "paint": "paint*0.85" darkens the
    // inherited paint, since the value is read before it is stored.
    for (const auto& [name, hex] : value.raw().items())
        base[name] = ReadColor(value.Entry(name), base);
    return base;
}

// The field name that picks a shape's kind; its value is the position. "mesh" is not here because
// its value is a name, so ReadShape handles it apart. A kind added here should also go into the
// message of the "exactly one" check.
const std::pair<const char*, ShapeSpec::Kind> kKinds[] = {
    {"box", ShapeSpec::Kind::Box},           {"frustum", ShapeSpec::Kind::Frustum},
    {"cylinder", ShapeSpec::Kind::Cylinder}, {"ring", ShapeSpec::Kind::Ring},
    {"cone", ShapeSpec::Kind::Cone},         {"ball", ShapeSpec::Kind::Ball},
    {"gable", ShapeSpec::Kind::Gable},
};

// Gives the mask of faces to keep, one bit each, starting from all six (63). The list names the
// faces to leave out: ["top", "bottom"] gives 63 - 4 - 8 = 51. Naming a face twice changes
// nothing, as its bit is already clear.
unsigned ReadOpenFaces(const JsonField& value) {
    static const std::pair<const char*, unsigned> kFaces[] = {
        {"right", 1}, {"left", 2}, {"top", 4}, {"bottom", 8}, {"front", 16}, {"back", 32}};
    unsigned mask = 63;
    for (size_t i = 0, n = value.Count(0, 6, "face"); i < n; ++i) {
        const std::string face =
            value.Item(i).Choice({"right", "left", "top", "bottom", "front", "back"});
        for (const auto& [name, bit] : kFaces)
            if (face == name) mask &= ~bit;
    }
    return mask;
}

/// One shape entry, expanded by its "repeat" and "mirror" into `out`.
void ReadShape(const JsonField& record, const ColorTable& palette, std::vector<ShapeSpec>& out) {
    const FieldLog::Shape documented(record.docPath(), "shape");
    record.ExpectRecord("shape");
    ShapeSpec shape;
    int kinds = 0;
    // Goes through all kinds instead of stopping at the first, so that a record with two of them
    // is counted as two and refused below.
    for (const auto& [name, kind] : kKinds) {
        if (FieldLog::On()) NoteVector(record[name], FieldLog::Presence::Optional, "");
        if (record.Has(name)) {
            shape.kind = kind;
            shape.at = Vector(record[name]);
            ++kinds;
        }
    }
    if (FieldLog::On())
        FieldLog::Note(record["mesh"].docPath(), {"text", "", FieldLog::Presence::Optional, ""});
    if (record.Has("mesh")) {
        shape.kind = ShapeSpec::Kind::Coded;
        shape.coded = record["mesh"].Text();
        const CodedShapes::Entry* coded = CodedShapes::Find(shape.coded);
        if (!coded) record.Fail("mesh", "no mesh \"" + shape.coded + "\" is built in code");
        // A coded mesh brings its own colour names, so they are checked here, while the record is
        // at hand to name in the message.
        for (const std::string& color : coded->colors)
            if (!palette.count(color))
                record.Fail("mesh", "it is painted \"" + color + "\", which the colours lack");
        // The "mesh" field holds a name, so the position comes from "at" and is the origin when
        // left out.
        shape.at = OptVector(record, "at", {});
        shape.variant = record.Int("variant", 0, 63, 0);
        ++kinds;
    }
    if (kinds != 1)
        record.Fail("give exactly one of box, frustum, cylinder, ring, cone, ball, gable, mesh");
    shape.size = OptVector(record, "size", shape.size);
    // Vectors may hold negative numbers, so sizes need this check of their own; zero is allowed.
    if (shape.size.x < 0 || shape.size.y < 0 || shape.size.z < 0)
        record.Fail("size", "must not be negative");
    shape.rotation = OptVector(record, "rot", {});
    shape.radius = float(record.Number("radius", 0.001, 100, shape.radius));
    shape.inner = float(record.Number("inner", 0, 100, shape.inner));
    shape.height = float(record.Number("height", 0.001, 100, shape.height));
    if (const JsonField top = record["top"]; top.present()) {
        if (top.size() != 2) top.Fail("expected [x share, z share]");
        shape.topX = float(top.Item(0).Number(0, 4));
        shape.topZ = float(top.Item(1).Number(0, 4));
    }
    shape.segments = record.Int("segments", 3, 48, shape.segments);
    shape.subdivisions = record.Int("subdiv", 0, 2, shape.subdivisions);
    shape.squash = OptVector(record, "squash", shape.squash);
    shape.faces = ReadOpenFaces(record["open"]);
    if (record.Has("color")) shape.color = ReadColor(record["color"], palette);

    // Marks where this entry's copies begin, so that the mirror step below leaves shapes of
    // earlier entries alone.
    const size_t first = out.size();
    const JsonField repeat = record["repeat"];
    const int count = repeat.present() ? repeat.Int("count", 1, ModelLoader::kMaxRepeat) : 1;
    const Vec3 step = repeat.present() ? OptVector(repeat, "step", {}) : Vec3();
    // "turn": copies turned about the part's Y axis as well (a rotor's tines).
    const float turn = repeat.present() ? float(repeat.Number("turn", -360, 360, 0)) : 0.0f;
    // Copy 0 is the shape itself. The turn swings the position round the part's origin, while the
    // step is added unturned: at [1, 0, 0] with count 4, turn 90 and no step gives four copies a
    // quarter turn apart on a circle of radius 1.
    for (int i = 0; i < count; ++i) {
        ShapeSpec copy = shape;
        const Quat spin = Quat::AngleAxis(turn * float(i), Vec3::Up());
        copy.at = spin * shape.at + step * float(i);
        // Without a turn the written angles are kept as they are, which avoids a needless trip
        // through a quaternion and back.
        if (turn != 0) copy.rotation = (spin * Quat::Euler(shape.rotation)).EulerAngles();
        out.push_back(copy);
    }
    if (record.Bool("mirror", false)) {
        // The end is fixed before the loop because it appends to the same vector; otherwise it
        // would mirror its own copies without end. Each shape is copied out first, as push_back
        // may move the storage. Repeats are mirrored too: count 3 with mirror gives 6 shapes.
        const size_t last = out.size();
        for (size_t i = first; i < last; ++i) {
            ShapeSpec mirrored = out[i];
            mirrored.at.x = -mirrored.at.x;
            // A reflection across x keeps the turn about X and reverses those about Y and Z.
            mirrored.rotation = {mirrored.rotation.x, -mirrored.rotation.y, -mirrored.rotation.z};
            // Left and right faces trade places in the mirror image.
            const unsigned sides = mirrored.faces & 3u;
            // Swaps bit 1 (right) and bit 2 (left) and leaves the other four. With the left open,
            // 61 (60 + 1) becomes 62 (60 + 2), so the right is open in the copy.
            mirrored.faces = (mirrored.faces & ~3u) | ((sides & 1u) << 1) | ((sides & 2u) >> 1);
            out.push_back(mirrored);
        }
    }
}

std::vector<ShapeSpec> ReadShapes(const JsonField& list, const ColorTable& palette) {
    std::vector<ShapeSpec> out;
    for (size_t i = 0, n = list.Count(0, ModelLoader::kMaxShapes, "shape"); i < n; ++i) {
        ReadShape(list.Item(i), palette, out);
        // The first bound covers entries as written; this one covers what they expand to. Testing
        // after each entry keeps the excess small, since one entry adds at most 64 * 2 = 128
        // shapes.
        if (out.size() > ModelLoader::kMaxShapes)
            list.Fail("more than " + std::to_string(ModelLoader::kMaxShapes) +
                      " shapes after repeats and mirrors");
    }
    return out;
}

/// Names a file may refer to: the materials loaded so far.
struct Known {
    // Holds both those already in the set and those of the file being read.
    std::set<std::string> materials;
};

PartSpec ReadPart(const JsonField& record, const ColorTable& palette,
                  const std::set<std::string>& earlier, const Known& known) {
    record.ExpectRecord("part");
    PartSpec part;
    part.name = record.Text("name");
    // '/' is barred because it joins names elsewhere: ModelLibrary keys its meshes by
    // "model/part".
    if (part.name.empty() || part.name.find('/') != std::string::npos)
        record.Fail("name", "a part needs a name without '/'");
    if (earlier.count(part.name)) record.Fail("name", "a part \"" + part.name + "\" comes earlier");
    part.parent = record.Text("parent", "");
    // A parent must stand earlier in the list, which rules out cycles and lets a builder create
    // the parts in one pass. An empty parent means the part has none.
    if (!part.parent.empty() && !earlier.count(part.parent))
        record.Fail("parent", "no part \"" + part.parent + "\" before this one");
    part.position = OptVector(record, "at", {});
    part.rotation = OptVector(record, "rot", {});
    part.scale = OptVector(record, "scale", part.scale);
    part.shapes = ReadShapes(record["shapes"], palette);
    // The far shapes have their own limit of kMaxShapes, apart from the near ones.
    part.far = ReadShapes(record["far"], palette);
    part.farDistance = float(record.Number("farDistance", 1, 2000, part.farDistance));
    part.material = record.Text("material", part.material);
    // "Scenery" is the shared built-in material, so it is accepted without being listed in a file.
    if (part.material != "Scenery" && !known.materials.count(part.material))
        record.Fail("material", "no material \"" + part.material + "\"");
    part.effect = record.Text("effect", "");
    part.castShadows = record.Bool("shadows", true);
    part.hidden = record.Bool("hidden", false);
    if (const JsonField wheel = record["wheel"]; wheel.present()) {
        if (wheel.size() != 2 && wheel.size() != 3)
            wheel.Fail("expected [radius, width, segments]");
        part.wheelRadius = float(wheel.Item(0).Number(0.05, 5));
        part.wheelWidth = float(wheel.Item(1).Number(0.05, 5));
        if (wheel.size() == 3) part.wheelSegments = int(wheel.Item(2).Integer(3, 64));
    }
    part.skin = record.Bool("skin", false);
    if (const JsonField uv = record["skinUv"]; uv.present()) {
        part.skinUv = Vector(uv);
        if (!(part.skinUv.x > 0 && part.skinUv.y > 0 && part.skinUv.z > 0))
            uv.Fail("expected [length, height, width], each above 0");
    }
    return part;
}

/// `model` null: the tracks name parts by path in a model built in code, checked when built.
StateSpec ReadState(const std::string& name, const JsonField& record, const ModelSpec* model) {
    const FieldLog::Shape documented(record.docPath(), "animation state");
    record.ExpectRecord("state");
    StateSpec state;
    state.name = name;
    state.loop = record.Bool("loop", false);
    state.length = float(record.Number("length", 0, 600, 0));
    state.blendIn = float(record.Number("blend", 0, 60, 0));
    state.next = record.Text("next", "");
    const JsonField tracks = record.List("tracks", 1, ModelLoader::kMaxParts, "track");
    for (size_t i = 0; i < tracks.size(); ++i) {
        const JsonField trackRecord = tracks.Item(i);
        trackRecord.ExpectRecord("track");
        TrackSpec track;
        track.part = trackRecord.Text("part");
        // Needs the model's parts to be read already; ReadModel fills them before its states.
        if (model && !model->FindPart(track.part))
            trackRecord.Fail("part", "no part \"" + track.part + "\" in this model");
        track.spinAxis = OptVector(trackRecord, "spin", track.spinAxis);
        track.spinSpeed = float(trackRecord.Number("speed", -7200, 7200, 0));
        const JsonField keys = trackRecord.List("keys", 0, ModelLoader::kMaxKeys, "key");
        for (size_t k = 0; k < keys.size(); ++k) {
            const JsonField key = keys.Item(k);
            key.ExpectRecord("key");
            KeySpec keyFrame;
            keyFrame.time = float(key.Number("t", 0, 600, 0));
            // Presence is kept beside the value, because an absent "pos" or "rot" reads as zeros
            // and would look the same as a written [0, 0, 0].
            keyFrame.hasPosition = key.Has("pos");
            keyFrame.hasRotation = key.Has("rot");
            keyFrame.position = OptVector(key, "pos", {});
            keyFrame.rotation = OptVector(key, "rot", {});
            track.keys.push_back(keyFrame);
        }
        // Such a track would move nothing, so it is refused as a mistake in the file.
        if (track.keys.empty() && track.spinSpeed == 0)
            trackRecord.Fail("keys", "a track needs keys or a spin speed");
        state.tracks.push_back(std::move(track));
    }
    return state;
}

bool HasState(const ModelSpec& model, const std::string& name) {
    return std::any_of(model.states.begin(), model.states.end(),
                       [&](const StateSpec& state) { return state.name == name; });
}

void ReadModel(const std::string& name, const JsonField& record, const ColorTable& filePalette,
               const Known& known, ModelSpec& model) {
    record.ExpectRecord("model");
    model.name = name;
    // The model's colours lie over the file's, so they win within this model and don't reach the
    // next one.
    const ColorTable palette = ReadPalette(record["colors"], filePalette);
    model.colors = palette;
    const JsonField parts = record.List("parts", 1, ModelLoader::kMaxParts, "part");
    std::set<std::string> names;
    for (size_t i = 0; i < parts.size(); ++i) {
        // `names` holds only the parts before this one while it is read, so a part can't be its
        // own parent.
        model.parts.push_back(ReadPart(parts.Item(i), palette, names, known));
        names.insert(model.parts.back().name);
    }
    const JsonField states = record["states"];
    if (states.present()) {
        states.ExpectRecord("table of states");
        if (states.raw().size() > ModelLoader::kMaxStates)
            states.Fail("more than " + std::to_string(ModelLoader::kMaxStates) + " states");
        for (const auto& [stateName, unused] : states.raw().items())
            model.states.push_back(ReadState(stateName, states.Entry(stateName), &model));
        // Checked once all states are in, since a state may lead to one that comes after it, or to
        // itself.
        for (const StateSpec& state : model.states)
            if (!state.next.empty() && !HasState(model, state.next))
                states[state.name].Fail("next", "no state \"" + state.next + "\"");
    }
    model.playOnEnable = record.Text("playOnEnable", "");
    if (!model.playOnEnable.empty() && !HasState(model, model.playOnEnable))
        record.Fail("playOnEnable", "no state \"" + model.playOnEnable + "\"");
}

MaterialSpec ReadMaterial(const JsonField& record, const ColorTable& palette) {
    record.ExpectRecord("material");
    MaterialSpec material;
    if (record.Has("color")) material.color = ReadColor(record["color"], palette);
    if (record.Has("emission")) material.emission = ReadColor(record["emission"], palette);
    // Set after the colour, so "alpha" decides and whatever alpha the colour came with is
    // replaced.
    material.color.a = float(record.Number("alpha", 0, 1, 1));
    material.unlit = record.Bool("unlit", false);
    // Alpha below 1 makes the material transparent unless the file says otherwise: 0.5 alone gives
    // true, 0.5 with "transparent": false stays opaque.
    material.transparent = record.Bool("transparent", material.color.a < 1);
    material.gloss = float(record.Number("gloss", 0, 1, material.gloss));
    return material;
}

}  // namespace

// The pointer leads into `parts` and holds only while that vector is unchanged; null when no part
// has the name.
const PartSpec* ModelSpec::FindPart(const std::string& part) const {
    for (const PartSpec& entry : parts)
        if (entry.name == part) return &entry;
    return nullptr;
}

bool ModelLoader::LoadText(const std::string& text, const std::string& fileName, ModelSet& set,
                           std::string& error) {
    try {
        const nlohmann::json root = JsonFile::Parse(text, fileName);
        const JsonField doc(root, fileName);
        doc.ExpectRecord("model file");
        const ColorTable palette = ReadPalette(doc["colors"], FarmPalette::Get().Named());
        // Everything is read into `add` first, so a fault halfway through leaves `set` untouched.
        ModelSet add;
        Known known;
        for (const auto& [name, m] : set.materials) known.materials.insert(name);
        if (const JsonField mats = doc["materials"]; mats.present()) {
            mats.ExpectRecord("table of materials");
            for (const auto& [name, unused] : mats.raw().items()) {
                add.materials[name] = ReadMaterial(mats.Entry(name), palette);
                // Must happen before the models are read, or their parts could not use the
                // materials of their own file.
                known.materials.insert(name);
            }
        }
        if (FieldLog::On()) {
            // No shipped file has any; the reference tells of them all the same.
            const JsonField anims = doc["animations"];
            FieldLog::Note(anims.docPath(), {"record", "", FieldLog::Presence::Optional, ""});
            FieldLog::Note(anims.Entry("").docPath(), {"record", "", {}, ""});
            FieldLog::Note(anims.Entry("").Entry("").docPath(), {"animation state", "", {}, ""});
        }
        if (const JsonField anims = doc["animations"]; anims.present()) {
            anims.ExpectRecord("table of animations");
            for (const auto& [name, unused] : anims.raw().items()) {
                const JsonField a = anims.Entry(name);
                a.ExpectRecord("table of states");
                if (a.raw().size() > kMaxStates)
                    a.Fail("more than " + std::to_string(kMaxStates) + " states");
                // The entry is made with its first state, so an animation with an empty table adds
                // nothing to the set.
                for (const auto& [stateName, unused2] : a.raw().items())
                    add.animations[name].push_back(
                        ReadState(stateName, a.Entry(stateName), nullptr));
            }
        }
        const JsonField models = doc["models"];
        if (models.present()) models.ExpectRecord("table of models");
        const size_t modelCount = models.present() ? models.raw().size() : 0;
        // The limit covers the whole set, not one file: with 60 models loaded, a file of 5 is
        // refused.
        if (set.models.size() + modelCount > kMaxModels)
            models.Fail("more than " + std::to_string(kMaxModels) + " models in all");
        // Gives the loop an empty table to walk when the file has no models.
        static const nlohmann::json kNone = nlohmann::json::object();
        for (const auto& [name, unused] : (modelCount ? models.raw() : kNone).items()) {
            const JsonField modelRecord = models.Entry(name).AsRecord(fileName + ": model " + name);
            // A model can't replace a loaded one, unlike materials and animations, where the later
            // file wins.
            if (set.models.count(name)) modelRecord.Fail("a model of that name is already loaded");
            ReadModel(name, modelRecord, palette, known, add.models[name]);
        }
        // From here on no reader runs, so no fault in the file can interrupt the merge.
        for (auto& [materialName, material] : add.materials) set.materials[materialName] = material;
        for (auto& [animationName, animation] : add.animations)
            set.animations[animationName] = std::move(animation);
        for (auto& [modelName, model] : add.models) set.models[modelName] = std::move(model);
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

bool ModelLoader::LoadFile(const std::filesystem::path& file, ModelSet& set, std::string& error) {
    const std::string name = file.filename().string();
    try {
        // Reading the file can fail before LoadText is entered, so this call needs a catch of its
        // own.
        return LoadText(JsonFile::ReadText(file, name, JsonLimits{}.maxBytes), name, set, error);
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

bool ModelLoader::LoadGameModels(ModelSet& set, std::string& error) {
    // Stops at the first file with a fault; the files before it stay in `set`, and those after it
    // are not read.
    for (const char* file : kFiles)
        if (!LoadFile(ModelData::File(file), set, error)) return false;
    return true;
}

}  // namespace furrow

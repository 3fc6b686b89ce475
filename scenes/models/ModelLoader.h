#pragma once
#include <filesystem>
#include <string>

#include "scenes/models/ModelSpec.h"

namespace furrow {

/// Reads model files (assets/models/*.json). Every fault of a file (syntax, types, numbers out
/// of range, unknown names, sizes past the bounds below) comes back as one message naming the
/// file, the model and the field; nothing is added from a file that has a fault.
///
/// A file: {"colors": {name: "#RRGGBB"}, "materials": {name: {color, emission, alpha, unlit,
/// gloss}}, "animations": {name: states}, "models": {name: {"colors",
/// "parts": [{name, parent, at, rot, scale, shapes, far, farDistance, material, skin, skinUv,
/// shadows, hidden, wheel [radius, width, segments?], effect (a particles.json preset)}], "states":
/// {name: {loop, length, blend, next, tracks: [{part, keys: [{t, pos, rot}], spin, speed}]}},
/// "playOnEnable"}}}. A shape is one of box, frustum, cylinder, ring, cone, ball or gable at a
/// point, or a mesh built in code ("mesh": a CodedShapes name, placed by "at", with its
/// "variant" 0..63), with size, rot,
/// radius, inner, height, top, segments, subdiv, squash, color ("#RRGGBB" or a colour's name from
/// the farm palette, the file's or the model's "colors", "name*0.8" for a shade), open (faces
/// left out), mirror (a copy at -x) and repeat {count, step, turn}. Coordinates within +-10 km.
class ModelLoader {
  public:
    static constexpr size_t kMaxModels = 64;
    static constexpr size_t kMaxParts = 96;
    static constexpr size_t kMaxShapes = 400;  // per part, after repeats and mirrors
    static constexpr size_t kMaxStates = 16;
    static constexpr size_t kMaxKeys = 64;
    static constexpr int kMaxRepeat = 64;

    /// Adds the models and materials of `file` to `set`; false with `error` on a fault.
    static bool LoadFile(const std::filesystem::path& file, ModelSet& set, std::string& error);
    /// The same for a text already in memory; `fileName` only names it in messages.
    static bool LoadText(const std::string& text, const std::string& fileName, ModelSet& set,
                         std::string& error);
    /// The game's model files (kFiles in the content folder's models/), in that order.
    static bool LoadGameModels(ModelSet& set, std::string& error);
    static constexpr const char* kFiles[] = {"machines.json", "stations.json",  "tractor.json",
                                             "trailer.json",  "harvester.json", "scenery.json"};
};

}  // namespace furrow

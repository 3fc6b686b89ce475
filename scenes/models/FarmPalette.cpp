/*
 * Keeps the farm's named colours and reads them from a JSON palette. One slot list ties each name
 * to its member and, where the file may omit it, to a default; the constructor, Named and Load all
 * walk that list. Get loads the game's palette on first use and shares it from then on.
 */
#include "scenes/models/FarmPalette.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"
#include "scenes/models/ModelData.h"

namespace furrow {

namespace {

/// A colour of the palette: its name in the file, and its default when the file may leave it out.
template <class Slot>
struct Entry {
    // The name serves both as the field in the file and as the key in Named(), so changing it
    // affects both.
    const char* name;
    Slot* color;
    // Empty means the file must supply the colour. A value is 0xRRGGBB and also marks the field as
    // optional.
    std::optional<uint32_t> fallback;
};

// A template so that one list serves a palette being filled and a const one being read, with Slot
// as Color or const Color. The entries point into p, so they must not outlive it.
template <class Palette, class Slot>
std::vector<Entry<Slot>> Slots(Palette& p) {
    return {
        {"grass", &p.grass, {}},
        {"soil", &p.soil, {}},
        {"wetSoil", &p.wetSoil, {}},
        {"wheat", &p.wheat, {}},
        {"hay", &p.hay, {}},
        {"road", &p.road, {}},
        {"barnRed", &p.barnRed, {}},
        {"fenceWhite", &p.fenceWhite, {}},
        {"sky", &p.sky, {}},
        {"paintRed", &p.paintRed, {}},
        {"paintGreen", &p.paintGreen, {}},
        {"paintBlue", &p.paintBlue, {}},
        {"paintYellow", &p.paintYellow, {}},
        {"paintOrange", &p.paintOrange, {}},
        {"barnRoof", &p.barnRoof, 0x5A5F66},
        {"stone", &p.stone, 0x8C8880},
        {"barnLoft", &p.barnLoft, 0x3A2A22},
        {"barnWindow", &p.barnWindow, 0x34404A},
        {"siloMetal", &p.siloMetal, 0xC9CED3},
        {"siloBand", &p.siloBand, 0x9EA5AC},
        {"trunk", &p.trunk, 0x7A5232},
        {"leaf", &p.leaf, 0x3F9A3A},
        {"leafLight", &p.leafLight, 0x4FAE3F},
        {"leafDark", &p.leafDark, 0x2F8A44},
        {"leafBright", &p.leafBright, 0x5DB84A},
        {"kerb", &p.kerb, 0xC8C2B4},
        {"roadLine", &p.roadLine, 0xF5F1E4},
        {"yard", &p.yard, 0xB9B2A3},
        {"turntable", &p.turntable, 0x5A6168},
        {"meadow", &p.meadow, 0x5FA83B},
        {"cutGrass", &p.cutGrass, 0x9CC85A},
        {"stubbleSoil", &p.stubbleSoil, 0xA88F56},
        {"straw", &p.straw, 0xD8C27A},
        {"stubbleLine", &p.stubbleLine, 0x9AA356},
        {"sprout", &p.sprout, 0x6FCB3F},
        {"plant", &p.plant, 0x3E9E3A},
        {"sickly", &p.sickly, 0xC2B45A},
        {"sprayed", &p.sprayed, 0x3FA35A},
        {"wheatSoil", &p.wheatSoil, 0xA68A4A},
        {"lilac", &p.lilac, 0xA58AD8},
        {"finishGlow", &p.finishGlow, 0x0E4A16},
        {"checkpointGlow", &p.checkpointGlow, 0x5A2A00},
        {"signGlow", &p.signGlow, 0x6B5500},
        {"cargo", &p.cargo, 0xA0522D},
        {"pickupGlow", &p.pickupGlow, 0x4A3A00},
    };
}

}  // namespace

// Only slots with a default are set here; the required ones are left to Load.
FarmPalette::FarmPalette() {
    for (const auto& slot : Slots<FarmPalette, Color>(*this))
        if (slot.fallback) *slot.color = Color::Hex(*slot.fallback);
}

// Returns a fresh map of copies, so changing it does not touch the palette.
std::map<std::string, Color> FarmPalette::Named() const {
    std::map<std::string, Color> named;
    for (const auto& slot : Slots<const FarmPalette, const Color>(*this))
        named[slot.name] = *slot.color;
    return named;
}

bool FarmPalette::Load(const std::filesystem::path& file, FarmPalette& out, std::string& error) {
    try {
        const nlohmann::json root = JsonFile::Load(file);
        const JsonField doc(root, file.filename().string());
        // A new palette already carries the defaults, so an optional colour missing from the file
        // needs no further step.
        FarmPalette p;
        for (const auto& slot : Slots<FarmPalette, Color>(p)) {
            const JsonField value = doc[slot.name];
            // This note must come before the assignment below: at this point the slot still holds
            // its default, which is the value to be noted.
            if (FieldLog::On() && slot.fallback)
                FieldLog::Note(value.docPath(), {"colour", "", FieldLog::Presence::Optional,
                                                 "\"" + ModelData::HexOf(*slot.color) + "\""});
            // A required colour is read through the document by name, whether or not it is
            // present, so its absence is met there. An optional one is read only when the file has
            // it; "stone" left out stays 0x8C8880.
            if (!slot.fallback)
                *slot.color = ModelData::ColorOf(doc.Color(slot.name));
            else if (value.present())
                *slot.color = ModelData::ColorOf(value.Color());
        }
        // Copied only after every slot has been read, so a failed load leaves out as it was.
        out = p;
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

// The static is set up once, on the first call, and later calls return the same object without
// reading the file. After a failed load, p still holds the constructor's defaults, and the game
// goes on with those and a logged error.
const FarmPalette& FarmPalette::Get() {
    static const FarmPalette palette = [] {
        FarmPalette p;
        std::string error;
        if (!Load(ModelData::File("palette.json"), p, error)) Log::Error("palette: " + error);
        return p;
    }();
    return palette;
}

}  // namespace furrow

#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Color.h"

namespace furrow {

/// The farm palette: the colours the scenery, the fields and the machines share, read from
/// assets/models/palette.json. The first fourteen are required there; the others fall back to
/// the palette's own defaults (FarmPalette.cpp), so an older file still reads.
struct FarmPalette {
    Color grass, soil, wetSoil, wheat, hay, road, barnRed, fenceWhite, sky;
    Color paintRed, paintGreen, paintBlue, paintYellow, paintOrange;
    // Scenery.
    Color barnRoof, stone, barnLoft, barnWindow, siloMetal, siloBand, trunk;
    Color leaf, leafLight, leafDark, leafBright;  // the trees' four greens
    Color kerb, roadLine, yard, turntable;
    // Field cells and crops.
    Color meadow, cutGrass, stubbleSoil, straw, stubbleLine, sprout, plant, sickly, sprayed,
        wheatSoil, lilac;
    // Signs, gates and loads.
    Color finishGlow, checkpointGlow, signGlow, cargo, pickupGlow;

    FarmPalette();

    /// Every colour by its name in the file ("grass", "barnRed"...), for data that names them.
    std::map<std::string, Color> Named() const;

    /// The game's palette (read once). A broken file is logged and leaves its colours white.
    static const FarmPalette& Get();
    /// Reads a palette; false with a message naming the file and the colour otherwise.
    static bool Load(const std::filesystem::path& file, FarmPalette& out, std::string& error);
};

}  // namespace furrow

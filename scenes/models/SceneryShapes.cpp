// The farm's buildings and trees.
#include "scenes/models/SceneryShapes.h"

#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace furrow {

namespace {

constexpr float kBarnWidth = 10, kBarnDepth = 12, kBarnWallHeight = 5, kBarnRoofHeight = 3.4f;

/// The barn seen from afar: footing, walls, gable ends in the wall colour and the roof as two
/// slabs that overhang the walls.
void BarnShell(MeshBuilder& b, const Color& walls, const ColorTable& colors) {
    // at() throws std::out_of_range for a missing name, so a model that uses these shapes must
    // have each colour they name in its table.
    const Color roof = colors.at("barnRoof"), stone = colors.at("stone");
    const float width = kBarnWidth, depth = kBarnDepth, wallHeight = kBarnWallHeight,
                roofHeight = kBarnRoofHeight;
    // The roof is a right triangle on half the width: 3.4 m up over 5 m across gives a slope of
    // about 34.2 degrees and a slab of about 6.05 m from ridge to eave.
    const float slope = std::atan2(roofHeight, width * 0.5f) * kRad2Deg;
    const float along = std::sqrt(roofHeight * roofHeight + width * width * 0.25f);
    const Vec3 top(0, 0.5f + wallHeight + roofHeight, 0);
    b.Box({0, 0.25f, 0}, {width + 0.3f, 0.5f, depth + 0.3f}, stone, Quat::Identity(),
          MeshBuilder::kAllFaces & ~MeshBuilder::kBottom);
    b.Box({0, 0.5f + wallHeight * 0.5f, 0}, {width, wallHeight, depth}, walls, Quat::Identity(),
          MeshBuilder::kAllFaces & ~(MeshBuilder::kBottom | MeshBuilder::kTop));
    b.Gable({0, 0.5f + wallHeight, 0}, width, roofHeight, depth, walls);
    for (int side : {-1, 1}) {
        Vec3 eave(side * width * 0.5f, 0.5f + wallHeight, 0);
        Vec3 down = (eave - top) / along;  // from the ridge to the eave
        // The unit normal of the slope, from swapping rise and run: about (0.56, 0.83) on the +X
        // side.
        Vec3 normal(side * roofHeight / along, width * 0.5f / along, 0);
        // The slab is 0.7 m longer than the slope, so moving it 0.35 m down keeps its upper end at
        // the ridge and hangs the extra length past the eave. The 0.11 m is half its thickness and
        // rests its underside on the gable.
        Vec3 centre = (top + eave) * 0.5f + down * 0.35f + normal * 0.11f;
        b.Box(centre, {along + 0.7f, 0.22f, depth + 0.8f}, roof,
              Quat::AngleAxis(-side * slope, Vec3::Forward()));
    }
}

}  // namespace

void SceneryShapes::Barn(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors) {
    const Color walls = shape.color;
    const Color trim = colors.at("fenceWhite"), roof = colors.at("barnRoof");
    const float width = kBarnWidth, depth = kBarnDepth, wallHeight = kBarnWallHeight;
    const Vec3 top(0, 0.5f + wallHeight + kBarnRoofHeight, 0);
    // The near barn is the far shell plus detail, so the outline stays the same when one replaces
    // the other. A change to the shell shows in both.
    BarnShell(b, walls, colors);
    b.Box(top + Vec3(0, 0.2f, 0), {0.4f, 0.25f, depth + 0.8f}, roof * 0.85f);
    // White corner boards and the big X-braced door on the front, with a hayloft hatch above.
    for (int sx : {-1, 1})
        for (int sz : {-1, 1})
            b.Box({sx * (width * 0.5f), 0.5f + wallHeight * 0.5f, sz * (depth * 0.5f)},
                  {0.35f, wallHeight, 0.35f}, trim);
    for (int sz : {-1, 1}) {
        // Parts on the end walls share this centre, and their thickness decides which lies in
        // front. From the barn's middle the door reaches 6.11 m, the braces 6.13 m and the boards
        // 6.14 m, so no two faces share a plane and flicker.
        float z = sz * (depth * 0.5f + 0.06f);
        float doorWidth = 4.2f, doorHeight = 3.8f;
        Color door = walls * 0.82f;
        b.Box({0, 0.5f + doorHeight * 0.5f, z}, {doorWidth, doorHeight, 0.1f}, door);
        b.Box({0, 0.5f + doorHeight, z}, {doorWidth + 0.3f, 0.25f, 0.16f}, trim);
        for (int sx : {-1, 0, 1})
            b.Box({sx * doorWidth * 0.5f, 0.5f + doorHeight * 0.5f, z}, {0.22f, doorHeight, 0.16f},
                  trim);
        // Each half of the door is 2.1 m wide and 3.8 m high, so a brace is about 4.34 m long at
        // about 61 degrees. Turning it both ways in both halves draws two crosses.
        float diag = std::sqrt(doorWidth * doorWidth * 0.25f + doorHeight * doorHeight);
        float braceAngle = std::atan2(doorHeight, doorWidth * 0.5f) * kRad2Deg;
        for (int half : {-1, 1})
            for (int dir : {-1, 1})
                b.Box({half * doorWidth * 0.25f, 0.5f + doorHeight * 0.5f, z}, {diag, 0.18f, 0.14f},
                      trim, Quat::AngleAxis(dir * braceAngle, Vec3::Forward()));
        b.Box({0, 0.5f + wallHeight + 1.0f, z}, {1.6f, 1.4f, 0.1f}, colors.at("barnLoft"));
        b.Box({0, 0.5f + wallHeight + 1.0f, z + sz * 0.02f}, {1.9f, 0.18f, 0.12f}, trim);
    }
    // Side windows.
    for (int sx : {-1, 1})
        for (float z : {-3.5f, 0.0f, 3.5f}) {
            // The pane reaches 0.09 m out from the wall and the bar over it 0.11 m, so the bar
            // stays in front.
            b.Box({sx * (width * 0.5f + 0.05f), 0.5f + wallHeight * 0.62f, z}, {0.08f, 1.1f, 1.3f},
                  colors.at("barnWindow"));
            b.Box({sx * (width * 0.5f + 0.08f), 0.5f + wallHeight * 0.62f, z}, {0.06f, 1.3f, 0.14f},
                  trim);
        }
}

void SceneryShapes::BarnFar(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors) {
    BarnShell(b, shape.color, colors);
}

// The height is that of the tower alone. The 0.4 m footing goes below it and the dome, squashed to
// about 1.29 m, goes on top.
void SceneryShapes::Silo(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors) {
    const float height = shape.height, radius = 2.3f;
    const Color metal = colors.at("siloMetal"), band = colors.at("siloBand");
    b.Cylinder({0, 0.2f, 0}, radius + 0.25f, 0.4f, 16, colors.at("stone"));
    b.Cylinder({0, 0.4f + height * 0.5f, 0}, radius, height, 16, metal);
    // Bands sit at the inner fifths, leaving out foot and top: a 10 m tower has them at 2.4, 4.4,
    // 6.4 and 8.4 m.
    for (int i = 1; i < 5; ++i)
        b.Ring({0, 0.4f + height * i / 5.0f, 0}, radius * 0.98f, radius + 0.06f, 0.18f, 16, band);
    b.Ball({0, 0.4f + height, 0}, radius * 1.02f, 1, metal * 1.05f, {1, 0.55f, 1});
    b.Cone({0, 0.4f + height + radius * 0.5f, 0}, 0.3f, 0.5f, 6, band);
    // A ladder up the side facing +Z.
    for (int side : {-1, 1})
        b.Box({side * 0.3f, 0.4f + height * 0.5f, radius + 0.18f}, {0.07f, height, 0.07f}, band);
    // Rungs stop below the tower's top: at 8 m high there are 12, the last at 8.0 m under a top at
    // 8.4 m.
    for (float y = 1.0f; y < height; y += 0.6f)
        b.Box({0, 0.4f + y, radius + 0.18f}, {0.6f, 0.05f, 0.05f}, band);
}

void SceneryShapes::SiloFar(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors) {
    // A plain tower with its dome.
    const float height = shape.height, radius = 2.3f;
    const Color metal = colors.at("siloMetal");
    // This one cylinder runs from the ground to height + 0.4, taking in the footing, so the dome
    // sits exactly where the near silo has it.
    b.Cylinder({0, 0.2f + height * 0.5f, 0}, radius, height + 0.4f, 8, metal);
    b.Ball({0, 0.4f + height, 0}, radius * 1.02f, 0, metal * 1.05f, {1, 0.55f, 1});
}

namespace {

Color Leaf(const ShapeSpec& shape, const ColorTable& colors) {
    static const char* const kGreens[] = {"leaf", "leafLight", "leafDark", "leafBright"};
    return colors.at(kGreens[unsigned(shape.variant) % 4]);
}

// The variant holds two choices: the remainder by 4 picks the green and the quotient's parity the
// crown. Variant 6 is a pine in "leafDark", variant 2 a round tree in the same green.
bool Pine(const ShapeSpec& shape) { return (shape.variant / 4) % 2 == 1; }

}  // namespace

void SceneryShapes::Tree(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors) {
    const float height = shape.height;
    const Color trunk = colors.at("trunk"), leaf = Leaf(shape, colors);
    if (Pine(shape)) {
        b.Cylinder({0, height * 0.12f, 0}, height * 0.05f, height * 0.24f, 6, trunk);
        // The cones start at 0.18, 0.42 and 0.66 of the height and are 0.42 of it tall, so each
        // overlaps the one below. Radii shrink from 0.30 to 0.16 and the green gets lighter toward
        // the tip.
        for (int i = 0; i < 3; ++i) {
            float y = height * (0.18f + 0.24f * i);
            float radius = height * (0.3f - 0.07f * i);
            b.Cone({0, y, 0}, radius, height * 0.42f, 8, leaf * (1.0f + 0.05f * i),
                   Quat::Identity(), i == 0);
        }
        return;
    }
    // The trunk ends at half the height, inside the main crown, which spans 0.32 to 0.92 of it, so
    // its top doesn't show.
    b.Cylinder({0, height * 0.25f, 0}, height * 0.06f, height * 0.5f, 6, trunk);
    // One rounded crown and two plain ones: enough facets to read as a tree, few enough for
    // rows of them along every field.
    b.Ball({0, height * 0.62f, 0}, height * 0.3f, 1, leaf);
    float offset = height * 0.16f;
    b.Ball({offset, height * 0.52f, offset * 0.4f}, height * 0.21f, 0, leaf * 1.08f);
    b.Ball({-offset * 0.8f, height * 0.55f, -offset * 0.5f}, height * 0.22f, 0, leaf * 0.94f);
}

void SceneryShapes::TreeFar(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors) {
    const float height = shape.height;
    const Color trunk = colors.at("trunk"), leaf = Leaf(shape, colors);
    if (Pine(shape)) {
        b.Cylinder({0, height * 0.12f, 0}, height * 0.05f, height * 0.24f, 4, trunk, {}, false);
        // One cone stands for the three: it starts at the same height with the lowest one's radius
        // and rises to 1.03 of the tree's height.
        b.Cone({0, height * 0.18f, 0}, height * 0.3f, height * 0.85f, 6, leaf, {}, false);
        return;
    }
    b.Cylinder({0, height * 0.25f, 0}, height * 0.06f, height * 0.5f, 4, trunk, {}, false);
    // A radius of 0.33 instead of 0.30 makes up for the two side crowns left out here.
    b.Ball({0, height * 0.62f, 0}, height * 0.33f, 0, leaf);
}

}  // namespace furrow

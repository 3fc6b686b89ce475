// Scenery meshes of the farm: barn, silo, trees, fences, roads.
#include "scenes/models/SceneryMeshes.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshBuilder.h"
#include "platform/render/Meshes.h"
#include "scenes/models/FarmPalette.h"

namespace furrow {

std::shared_ptr<Mesh> SceneryMeshes::Barn(const Color& walls) {
    auto m = std::make_shared<Mesh>("Barn");
    MeshBuilder b(*m);
    const Color trim = FarmPalette::Get().fenceWhite;
    const Color roof = FarmPalette::Get().barnRoof;
    const Color stone = FarmPalette::Get().stone;
    const float width = 10, depth = 12, wallHeight = 5, roofHeight = 3.4f;
    const float slope = std::atan2(roofHeight, width * 0.5f) * kRad2Deg;
    const float along = std::sqrt(roofHeight * roofHeight + width * width * 0.25f);
    const Vec3 top(0, 0.5f + wallHeight + roofHeight, 0);
    // The shape seen from afar: footing, walls, gable ends in the wall colour and the roof as
    // two slabs that overhang the walls.
    auto shell = [&](MeshBuilder& builder) {
        builder.Box({0, 0.25f, 0}, {width + 0.3f, 0.5f, depth + 0.3f}, stone, Quat::Identity(),
                    MeshBuilder::kAllFaces & ~MeshBuilder::kBottom);
        builder.Box({0, 0.5f + wallHeight * 0.5f, 0}, {width, wallHeight, depth}, walls,
                    Quat::Identity(),
                    MeshBuilder::kAllFaces & ~(MeshBuilder::kBottom | MeshBuilder::kTop));
        builder.Gable({0, 0.5f + wallHeight, 0}, width, roofHeight, depth, walls);
        for (int side : {-1, 1}) {
            Vec3 eave(side * width * 0.5f, 0.5f + wallHeight, 0);
            Vec3 down = (eave - top) / along;  // from the ridge to the eave
            Vec3 normal(side * roofHeight / along, width * 0.5f / along, 0);
            Vec3 centre = (top + eave) * 0.5f + down * 0.35f + normal * 0.11f;
            builder.Box(centre, {along + 0.7f, 0.22f, depth + 0.8f}, roof,
                        Quat::AngleAxis(-side * slope, Vec3::Forward()));
        }
    };
    shell(b);
    auto far = std::make_shared<Mesh>("BarnFar");
    MeshBuilder farBuilder(*far);
    shell(farBuilder);
    m->SetLod(far, 100);
    b.Box(top + Vec3(0, 0.2f, 0), {0.4f, 0.25f, depth + 0.8f}, roof * 0.85f);
    // White corner boards and the big X-braced door on the front, with a hayloft hatch above.
    for (int sx : {-1, 1})
        for (int sz : {-1, 1})
            b.Box({sx * (width * 0.5f), 0.5f + wallHeight * 0.5f, sz * (depth * 0.5f)},
                  {0.35f, wallHeight, 0.35f}, trim);
    for (int sz : {-1, 1}) {
        float z = sz * (depth * 0.5f + 0.06f);
        float doorWidth = 4.2f, doorHeight = 3.8f;
        Color door = walls * 0.82f;
        b.Box({0, 0.5f + doorHeight * 0.5f, z}, {doorWidth, doorHeight, 0.1f}, door);
        b.Box({0, 0.5f + doorHeight, z}, {doorWidth + 0.3f, 0.25f, 0.16f}, trim);
        for (int sx : {-1, 0, 1})
            b.Box({sx * doorWidth * 0.5f, 0.5f + doorHeight * 0.5f, z}, {0.22f, doorHeight, 0.16f},
                  trim);
        float diag = std::sqrt(doorWidth * doorWidth * 0.25f + doorHeight * doorHeight);
        float braceAngle = std::atan2(doorHeight, doorWidth * 0.5f) * kRad2Deg;
        for (int half : {-1, 1})
            for (int dir : {-1, 1})
                b.Box({half * doorWidth * 0.25f, 0.5f + doorHeight * 0.5f, z}, {diag, 0.18f, 0.14f},
                      trim, Quat::AngleAxis(dir * braceAngle, Vec3::Forward()));
        b.Box({0, 0.5f + wallHeight + 1.0f, z}, {1.6f, 1.4f, 0.1f}, FarmPalette::Get().barnLoft);
        b.Box({0, 0.5f + wallHeight + 1.0f, z + sz * 0.02f}, {1.9f, 0.18f, 0.12f}, trim);
    }
    // Side windows.
    for (int sx : {-1, 1})
        for (float z : {-3.5f, 0.0f, 3.5f}) {
            b.Box({sx * (width * 0.5f + 0.05f), 0.5f + wallHeight * 0.62f, z}, {0.08f, 1.1f, 1.3f},
                  FarmPalette::Get().barnWindow);
            b.Box({sx * (width * 0.5f + 0.08f), 0.5f + wallHeight * 0.62f, z}, {0.06f, 1.3f, 0.14f},
                  trim);
        }
    return m;
}

std::shared_ptr<Mesh> SceneryMeshes::Silo(float height) {
    auto m = std::make_shared<Mesh>("Silo");
    MeshBuilder b(*m);
    const float radius = 2.3f;
    const Color metal = FarmPalette::Get().siloMetal;
    const Color band = FarmPalette::Get().siloBand;
    b.Cylinder({0, 0.2f, 0}, radius + 0.25f, 0.4f, 16, FarmPalette::Get().stone);
    b.Cylinder({0, 0.4f + height * 0.5f, 0}, radius, height, 16, metal);
    for (int i = 1; i < 5; ++i)
        b.Ring({0, 0.4f + height * i / 5.0f, 0}, radius * 0.98f, radius + 0.06f, 0.18f, 16, band);
    b.Ball({0, 0.4f + height, 0}, radius * 1.02f, 1, metal * 1.05f, {1, 0.55f, 1});
    b.Cone({0, 0.4f + height + radius * 0.5f, 0}, 0.3f, 0.5f, 6, band);
    // A ladder up the side facing +Z.
    for (int side : {-1, 1})
        b.Box({side * 0.3f, 0.4f + height * 0.5f, radius + 0.18f}, {0.07f, height, 0.07f}, band);
    for (float y = 1.0f; y < height; y += 0.6f)
        b.Box({0, 0.4f + y, radius + 0.18f}, {0.6f, 0.05f, 0.05f}, band);
    // Far off, a plain tower with its dome.
    auto far = std::make_shared<Mesh>("SiloFar");
    MeshBuilder farBuilder(*far);
    farBuilder.Cylinder({0, 0.2f + height * 0.5f, 0}, radius, height + 0.4f, 8, metal);
    farBuilder.Ball({0, 0.4f + height, 0}, radius * 1.02f, 0, metal * 1.05f, {1, 0.55f, 1});
    m->SetLod(far, 80);
    return m;
}

std::shared_ptr<Mesh> SceneryMeshes::Tree(float height, int seed) {
    auto m = std::make_shared<Mesh>("Tree");
    auto far = std::make_shared<Mesh>("TreeFar");
    MeshBuilder b(*m), farBuilder(*far);
    const Color trunk = FarmPalette::Get().trunk;
    const FarmPalette& palette = FarmPalette::Get();
    const Color kGreens[] = {palette.leaf, palette.leafLight, palette.leafDark, palette.leafBright};
    Color leaf = kGreens[unsigned(seed) % 4];
    bool pine = (seed / 4) % 2 == 1;
    if (pine) {
        b.Cylinder({0, height * 0.12f, 0}, height * 0.05f, height * 0.24f, 6, trunk);
        for (int i = 0; i < 3; ++i) {
            float y = height * (0.18f + 0.24f * i);
            float radius = height * (0.3f - 0.07f * i);
            b.Cone({0, y, 0}, radius, height * 0.42f, 8, leaf * (1.0f + 0.05f * i),
                   Quat::Identity(), i == 0);
        }
        farBuilder.Cylinder({0, height * 0.12f, 0}, height * 0.05f, height * 0.24f, 4, trunk, {},
                            false);
        farBuilder.Cone({0, height * 0.18f, 0}, height * 0.3f, height * 0.85f, 6, leaf, {}, false);
    } else {
        b.Cylinder({0, height * 0.25f, 0}, height * 0.06f, height * 0.5f, 6, trunk);
        // One rounded crown and two plain ones: enough facets to read as a tree, few enough for
        // rows of them along every field.
        b.Ball({0, height * 0.62f, 0}, height * 0.3f, 1, leaf);
        float offset = height * 0.16f;
        b.Ball({offset, height * 0.52f, offset * 0.4f}, height * 0.21f, 0, leaf * 1.08f);
        b.Ball({-offset * 0.8f, height * 0.55f, -offset * 0.5f}, height * 0.22f, 0, leaf * 0.94f);
        farBuilder.Cylinder({0, height * 0.25f, 0}, height * 0.06f, height * 0.5f, 4, trunk, {},
                            false);
        farBuilder.Ball({0, height * 0.62f, 0}, height * 0.33f, 0, leaf);
    }
    m->SetLod(far, 70);
    return m;
}

namespace {
// Posts every `spacing` metres and two rails; far stand-ins space the posts out.
std::shared_ptr<Mesh> FenceMesh(const char* name, float length, float spacing) {
    auto m = std::make_shared<Mesh>(name);
    MeshBuilder b(*m);
    const Color white = FarmPalette::Get().fenceWhite;
    using Face = MeshBuilder::BoxFace;
    int posts = std::max(2, int(std::ceil(length / spacing)) + 1);
    for (int i = 0; i < posts; ++i) {
        float x = length * i / (posts - 1);
        b.Box({x, 0.6f, 0}, {0.16f, 1.2f, 0.16f}, white, Quat::Identity(),
              Face::kAllFaces & ~Face::kBottom);
    }
    const unsigned rail = Face::kTop | Face::kBottom | Face::kFront | Face::kBack;
    b.Box({length * 0.5f, 0.95f, 0.1f}, {length, 0.12f, 0.05f}, white * 0.97f, Quat::Identity(),
          rail);
    b.Box({length * 0.5f, 0.5f, 0.1f}, {length, 0.12f, 0.05f}, white * 0.97f, Quat::Identity(),
          rail);
    return m;
}
}  // namespace

std::shared_ptr<Mesh> SceneryMeshes::Fence(float length) {
    auto m = FenceMesh("Fence", length, 2.5f);
    auto mid = FenceMesh("FenceMid", length, 5.0f);
    mid->SetLod(FenceMesh("FenceFar", length, 12.0f), 120);
    m->SetLod(mid, 45);
    return m;
}

std::shared_ptr<Mesh> SceneryMeshes::Road(float length, float width) {
    auto m = std::make_shared<Mesh>("Road");
    MeshBuilder b(*m);
    const Color asphalt = FarmPalette::Get().road;
    const Color kerb = FarmPalette::Get().kerb;
    const Color line = FarmPalette::Get().roadLine;
    const Vec3 kUp(0, 1, 0);
    float halfLength = length * 0.5f, halfWidth = width * 0.5f;
    // In pieces of about 10 m, so light and fog worked out at the corners stay right.
    int pieces = std::max(1, int(std::ceil(length / 10)));
    for (int i = 0; i < pieces; ++i) {
        float z0 = -halfLength + length * i / pieces, z1 = -halfLength + length * (i + 1) / pieces;
        b.Quad({-halfWidth, 0.02f, z0}, {-halfWidth, 0.02f, z1}, {halfWidth, 0.02f, z1},
               {halfWidth, 0.02f, z0}, asphalt, kUp);
        for (int side : {-1, 1})
            b.Quad({side * halfWidth, 0.03f, z0}, {side * halfWidth, 0.03f, z1},
                   {side * (halfWidth + 0.4f), 0.03f, z1}, {side * (halfWidth + 0.4f), 0.03f, z0},
                   kerb, kUp);
    }
    for (float z = -halfLength + 1.5f; z + 3 <= halfLength; z += 6)
        b.Quad({-0.12f, 0.035f, z}, {-0.12f, 0.035f, z + 3}, {0.12f, 0.035f, z + 3},
               {0.12f, 0.035f, z}, line, kUp);
    return m;
}

}  // namespace furrow

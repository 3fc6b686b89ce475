// Scenery meshes made to measure: fences and roads.
#include "scenes/models/SceneryMeshes.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshBuilder.h"
#include "platform/render/Meshes.h"
#include "scenes/models/FarmPalette.h"

namespace furrow {

namespace {
// Posts every `spacing` metres and two rails; far stand-ins space the posts out.
std::shared_ptr<Mesh> FenceMesh(const char* name, float length, float spacing) {
    // For a 30 m fence Fence() asks for spacings of 2.5, 5 and 12 m, which gives 13, 7 and 4 posts
    // over the same two rails.
    auto m = std::make_shared<Mesh>(name);
    MeshBuilder b(*m);
    const Color white = FarmPalette::Get().fenceWhite;
    using Face = MeshBuilder::BoxFace;
    // Rounding up keeps gaps at or below the spacing: 12 m at 2.5 m gives 6 posts 2.4 m apart. The
    // floor of two keeps the division by posts - 1 below from being by zero when the length is 0.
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

// The three meshes form a chain: the full fence hands over to the middle one at 45, and that one
// to the far one at 120.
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
        // Both ends are worked out from the index rather than summed up, so a piece ends on the
        // value its neighbour starts from and no crack opens.
        float z0 = -halfLength + length * i / pieces, z1 = -halfLength + length * (i + 1) / pieces;
        b.Quad({-halfWidth, 0.02f, z0}, {-halfWidth, 0.02f, z1}, {halfWidth, 0.02f, z1},
               {halfWidth, 0.02f, z0}, asphalt, kUp);
        for (int side : {-1, 1})
            b.Quad({side * halfWidth, 0.03f, z0}, {side * halfWidth, 0.03f, z1},
                   {side * (halfWidth + 0.4f), 0.03f, z1}, {side * (halfWidth + 0.4f), 0.03f, z0},
                   kerb, kUp);
    }
    // Dashes are 3 m with 3 m gaps, and only whole ones are drawn. A 40 m road starts at -18.5 and
    // gets 6; one shorter than 4.5 m gets none.
    for (float z = -halfLength + 1.5f; z + 3 <= halfLength; z += 6)
        b.Quad({-0.12f, 0.035f, z}, {-0.12f, 0.035f, z + 3}, {0.12f, 0.035f, z + 3},
               {0.12f, 0.035f, z}, line, kUp);
    return m;
}

}  // namespace furrow

// Crop tufts of the field cells: rows of zigzag ridges, with plainer stand-ins for distance.
#include "scenes/models/CropMeshes.h"

#include <algorithm>

#include "platform/render/MeshBuilder.h"

namespace furrow {

namespace {

std::shared_ptr<Mesh> Make(const std::string& name) { return std::make_shared<Mesh>(name); }

}  // namespace

std::shared_ptr<Mesh> CropMeshes::Tufts(float size, float height, int rows, const Color& color) {
    auto m = TuftsDetail(size, height, rows, color);
    // From further off the rows become plain ridges, then a single block of crop.
    auto ridges = Make("CropRidges");
    {
        MeshBuilder b(*ridges);
        float pitch = size / std::max(rows, 1), half = size * 0.5f;
        for (int r = 0; r < std::max(rows, 1); ++r) {
            float x = -half + pitch * (r + 0.5f), w = pitch * 0.45f, h = height * 0.92f;
            b.Quad({x - w, 0, -half}, {x - w, 0, half}, {x, h, half}, {x, h, -half}, color,
                   Vec3(-1, 0.4f, 0));
            b.Quad({x + w, 0, -half}, {x + w, 0, half}, {x, h, half}, {x, h, -half}, color * 0.95f,
                   Vec3(1, 0.4f, 0));
        }
    }
    auto block = Make("CropBlock");
    {
        MeshBuilder b(*block);
        float half = size * 0.5f, h = height * 0.7f;
        b.Quad({-half, h, -half}, {half, h, -half}, {half, h, half}, {-half, h, half}, color,
               Vec3(0, 1, 0));
        for (int side = 0; side < 4; ++side) {
            Quat q = Quat::AngleAxis(90.0f * side, Vec3::Up());
            Vec3 a = q * Vec3(-half, 0, half), b2 = q * Vec3(half, 0, half);
            b.Quad(a, b2, b2 + Vec3(0, h, 0), a + Vec3(0, h, 0), color * 0.9f, q * Vec3(0, 0, 1));
        }
    }
    ridges->SetLod(block, 90);
    m->SetLod(ridges, 35);
    return m;
}

std::shared_ptr<Mesh> CropMeshes::TuftsDetail(float size, float height, int rows,
                                              const Color& color) {
    auto m = Make("CropTufts");
    MeshBuilder b(*m);
    rows = std::max(rows, 1);
    float pitch = size / rows;
    float half = size * 0.5f;
    // Each row is a zigzag ridge of two slopes per peak: six triangles a row, and it reads as a
    // row of plants (a field has 1,600 of these cells).
    const int peaks = 3;
    for (int r = 0; r < rows; ++r) {
        float x = -half + pitch * (r + 0.5f);
        float w = pitch * 0.42f;
        float seg = size / peaks;
        for (int p = 0; p < peaks; ++p) {
            float z0 = -half + seg * p, z1 = z0 + seg, zm = (z0 + z1) * 0.5f;
            float h = height * (0.85f + 0.15f * float((r * 7 + p * 3) % 3) / 2.0f);
            Color shade = color * (0.9f + 0.1f * float((r + p) % 2));
            Vec3 top(x, h, zm);
            b.Triangle({x - w, 0, z0}, {x - w, 0, z1}, top, shade, Vec3(-1, 0.3f, 0));
            b.Triangle({x + w, 0, z0}, {x + w, 0, z1}, top, shade, Vec3(1, 0.3f, 0));
        }
    }
    return m;
}

}  // namespace furrow

#include "scenes/models/GateMarks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace furrow {
namespace {

const Color kRim(0.08f, 0.08f, 0.09f);

/// A flat arrow in the plane z = `z`, its face toward `facing` (+1 or -1 along Z): a shaft from
/// `top` down to the head and a head of half width `headHalf` ending at `tip`.
void FlatArrow(MeshBuilder& b, float z, float facing, float top, float tip, float shaftHalf,
               float headHalf, float headLength, const Color& color) {
    const Vec3 out(0, 0, facing);
    const float neck = tip + headLength;
    b.Quad({-shaftHalf, top, z}, {shaftHalf, top, z}, {shaftHalf, neck, z}, {-shaftHalf, neck, z},
           color, out);
    b.Triangle({-headHalf, neck, z}, {headHalf, neck, z}, {0, tip, z}, color, out);
}

}  // namespace

std::shared_ptr<Mesh> GateMarks::DownArrow(float length) {
    auto mesh = std::make_shared<Mesh>("GateArrow");
    MeshBuilder b(*mesh);
    const float headLength = length * 0.45f, headHalf = length * 0.36f, shaftHalf = length * 0.13f;
    const float rim = length * 0.07f;
    // The dark rim between the two white faces shows round their edges from either side.
    for (const float side : {1.0f, -1.0f}) {
        FlatArrow(b, side * 0.04f, side, length + rim, -rim * 1.6f, shaftHalf + rim,
                  headHalf + rim * 1.6f, headLength + rim * 1.2f, kRim);
        FlatArrow(b, side * 0.08f, side, length, 0, shaftHalf, headHalf, headLength,
                  Color::White());
    }
    return mesh;
}

std::shared_ptr<Mesh> GateMarks::ChequerBanner(float width, float height) {
    auto mesh = std::make_shared<Mesh>("ChequerBanner");
    MeshBuilder b(*mesh);
    const int rows = 2;
    const float square = height / float(rows);
    const int columns = std::max(2, int(std::lround(width / square)));
    const float w = width / float(columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const Vec3 center(-width * 0.5f + w * (float(c) + 0.5f),
                              -height * 0.5f + square * (float(r) + 0.5f), 0);
            // Only the outer faces: the squares' sides touch inside the banner.
            const unsigned faces =
                MeshBuilder::kFront | MeshBuilder::kBack |
                (r == rows - 1 ? MeshBuilder::kTop : 0u) | (r == 0 ? MeshBuilder::kBottom : 0u) |
                (c == 0 ? MeshBuilder::kLeft : 0u) | (c == columns - 1 ? MeshBuilder::kRight : 0u);
            b.Box(center, {w, square, 0.15f}, (r + c) % 2 == 0 ? Color::White() : kRim,
                  Quat::Identity(), faces);
        }
    return mesh;
}

}  // namespace furrow

// Vehicle meshes. Painted parts are white (the material colours them; their parts give the skin
// UVs); fixed-colour parts live in separate trim meshes, because a vertex colour is multiplied by
// the material and would tint glass with the paint.
#include "scenes/models/MachineShapes.h"

#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace furrow {

namespace {

const Color kPaint = Color::White();

/// The fixed colours of the machines, by their names in the model's colour table.
struct Fixed {
    Color dark, steel, glass, lamp;
    explicit Fixed(const ColorTable& c)
        : dark(c.at("dark")), steel(c.at("steel")), glass(c.at("glass")), lamp(c.at("lamp")) {}
};

void Arc(MeshBuilder& b, const Vec3& axle, float radius, float width, float thickness,
         float fromDegrees, float toDegrees, int steps, const Color& color) {
    // A mudguard: boxes along an arc about an axle running along X.
    for (int i = 0; i < steps; ++i) {
        float degrees = fromDegrees + (toDegrees - fromDegrees) * (i + 0.5f) / steps;
        float length = radius * (toDegrees - fromDegrees) * kDeg2Rad / steps * 1.08f;
        Vec3 centre =
            axle + Vec3(0, std::sin(degrees * kDeg2Rad), std::cos(degrees * kDeg2Rad)) * radius;
        Quat tilt = Quat::AngleAxis(90 - degrees, Vec3::Right());
        b.Box(centre, {width, thickness, length}, color, tilt);
    }
}

}  // namespace

void MachineShapes::TractorBody(MeshBuilder& b, const ColorTable&) {
    // Bonnet, tapering a little toward the top and the nose.
    b.Frustum({0, 0.82f, 0.92f}, {1.0f, 0.8f, 2.5f}, 0.88f, 0.97f, kPaint);
    b.Box({0, 1.64f, 0.92f}, {0.8f, 0.08f, 2.4f}, kPaint * 0.95f);
    // Cab base, pillars and roof.
    b.Box({0, 1.1f, -1.02f}, {1.5f, 0.55f, 1.45f}, kPaint);
    for (int sx : {-1, 1})
        for (float z : {-1.7f, -0.36f}) b.Box({sx * 0.72f, 1.98f, z}, {0.1f, 1.25f, 0.1f}, kPaint);
    b.Box({0, 2.68f, -1.02f}, {1.74f, 0.16f, 1.7f}, kPaint);
    b.Box({0, 2.6f, -1.02f}, {1.6f, 0.06f, 1.55f}, kPaint * 0.9f);
    // Big rear mudguards and small front ones.
    for (int sx : {-1, 1}) {
        Arc(b, {sx * 0.98f, 0.8f, -1.05f}, 0.92f, 0.62f, 0.07f, 25, 150, 6, kPaint);
        b.Box({sx * 0.8f, 1.1f, 1.45f}, {0.42f, 0.06f, 0.9f}, kPaint);
    }
}

void MachineShapes::TractorTrim(MeshBuilder& b, const ColorTable& colors) {
    const Fixed k(colors);
    // Chassis, axles, front weight and hitch.
    b.Box({0, 0.62f, 0.3f}, {0.7f, 0.4f, 3.6f}, k.dark);
    b.Box({0, 0.52f, 1.45f}, {1.35f, 0.16f, 0.2f}, k.dark);
    b.Box({0, 0.8f, -1.05f}, {1.5f, 0.22f, 0.26f}, k.dark);
    b.Box({0, 0.62f, 2.3f}, {0.9f, 0.42f, 0.24f}, k.steel);
    b.Box({0, 0.6f, -1.85f}, {0.5f, 0.16f, 0.3f}, k.dark);
    // Grille and lamps on the nose, exhaust beside the cab.
    b.Box({0, 1.2f, 2.18f}, {0.78f, 0.6f, 0.05f}, k.dark);
    for (int sx : {-1, 1}) {
        b.Box({sx * 0.3f, 1.42f, 2.19f}, {0.16f, 0.12f, 0.05f}, k.lamp);
        b.Box({sx * 0.82f, 2.66f, -0.2f}, {0.16f, 0.1f, 0.06f}, k.lamp);
    }
    for (float y : {0.95f, 1.1f}) b.Box({0, y + 0.02f, 2.2f}, {0.6f, 0.04f, 0.03f}, k.steel);
    b.Cylinder({0.34f, 2.1f, 0.2f}, 0.055f, 1.0f, 8, k.dark);
    b.Cylinder({0.34f, 2.62f, 0.2f}, 0.07f, 0.06f, 8, k.steel);
    // Glass all round the cab, a seat and a steering wheel inside.
    b.Box({0, 1.98f, -0.36f}, {1.36f, 1.2f, 0.03f}, k.glass);
    b.Box({0, 1.98f, -1.7f}, {1.36f, 1.2f, 0.03f}, k.glass);
    for (int sx : {-1, 1})
        b.Box({sx * 0.72f, 1.98f, -1.03f}, {0.03f, 1.2f, 1.24f}, k.glass * 0.95f);
    b.Box({0, 1.55f, -1.3f}, {0.55f, 0.14f, 0.5f}, k.dark);
    b.Box({0, 1.85f, -1.5f}, {0.55f, 0.55f, 0.12f}, k.dark);
    b.Cylinder({0, 1.95f, -0.6f}, 0.2f, 0.04f, 10, k.dark, Quat::AngleAxis(-55, Vec3::Right()));
    // Step below the cab door.
    b.Box({-0.82f, 0.55f, -0.35f}, {0.3f, 0.05f, 0.3f}, k.steel);
}

void MachineShapes::TrailerBody(MeshBuilder& b, const ColorTable&) {
    const float length = 4.6f, width = 2.2f, height = 0.7f;
    // Spans z 0 (rear edge, the tipping line) to L.
    b.Box({0, 0.08f, length * 0.5f}, {width, 0.16f, length}, kPaint * 0.9f);
    for (int sx : {-1, 1}) {
        b.Box({sx * (width * 0.5f - 0.04f), 0.16f + height * 0.5f, length * 0.5f},
              {0.08f, height, length}, kPaint);
        b.Box({sx * (width * 0.5f), 0.18f + height, length * 0.5f}, {0.14f, 0.08f, length + 0.05f},
              kPaint * 0.85f);
        for (int i = 1; i < 5; ++i)
            b.Box({sx * (width * 0.5f + 0.01f), 0.16f + height * 0.5f, length * i / 5.0f},
                  {0.06f, height, 0.08f}, kPaint * 0.85f);
    }
    for (float z : {0.04f, length - 0.04f}) {
        b.Box({0, 0.16f + height * 0.5f, z}, {width, height, 0.08f}, kPaint);
        b.Box({0, 0.18f + height, z}, {width + 0.05f, 0.08f, 0.14f}, kPaint * 0.85f);
    }
}

void MachineShapes::HarvesterBody(MeshBuilder& b, const ColorTable&) {
    // Main body over the wheels, grain tank on top, cab platform at the front.
    b.Box({0, 2.15f, -0.4f}, {2.9f, 2.5f, 5.6f}, kPaint);
    b.Frustum({0, 3.4f, -0.6f}, {2.7f, 1.2f, 3.2f}, 1.1f, 1.08f, kPaint * 0.94f);
    b.Box({0, 3.55f, 1.9f}, {2.0f, 0.3f, 1.8f}, kPaint);
    b.Box({0, 5.05f, 2.0f}, {2.1f, 0.18f, 1.9f}, kPaint);
    for (int sx : {-1, 1})
        for (float z : {1.15f, 2.85f}) b.Box({sx * 0.95f, 4.35f, z}, {0.1f, 1.3f, 0.1f}, kPaint);
    // Engine hood at the back, slightly lower.
    b.Box({0, 2.9f, -3.5f}, {2.4f, 1.2f, 0.8f}, kPaint * 0.92f);
    // Front feeder that carries the header.
    b.Box({0, 1.5f, 2.8f}, {1.3f, 0.9f, 1.6f}, kPaint * 0.9f);
}

void MachineShapes::HarvesterTrim(MeshBuilder& b, const ColorTable& colors) {
    const Fixed k(colors);
    b.Box({0, 4.35f, 2.85f}, {1.8f, 1.2f, 0.03f}, k.glass);
    b.Box({0, 4.35f, 1.15f}, {1.8f, 1.2f, 0.03f}, k.glass);
    for (int sx : {-1, 1}) b.Box({sx * 0.95f, 4.35f, 2.0f}, {0.03f, 1.2f, 1.6f}, k.glass * 0.95f);
    b.Box({0, 1.05f, -0.4f}, {2.2f, 0.4f, 5.0f}, k.dark);
    b.Box({0, 1.0f, 1.6f}, {3.2f, 0.3f, 0.3f}, k.dark);
    b.Box({0, 1.0f, -2.6f}, {2.6f, 0.25f, 0.25f}, k.dark);
    for (int sx : {-1, 1}) b.Box({sx * 0.6f, 5.2f, 2.9f}, {0.2f, 0.12f, 0.08f}, k.lamp);
    b.Box({0, 3.3f, -3.92f}, {1.6f, 0.6f, 0.04f}, k.dark);
    b.Cylinder({0.8f, 3.9f, -3.3f}, 0.07f, 1.0f, 8, k.dark);
}

void MachineShapes::HarvesterHeader(MeshBuilder& b, const ColorTable&) {
    // Pivot at the back of the header; it reaches forward along +Z.
    const float width = 6.2f;
    b.Box({0, 0.12f, 0.8f}, {width, 0.16f, 1.6f}, kPaint * 0.9f);
    b.Box({0, 0.5f, 0.05f}, {width, 0.9f, 0.1f}, kPaint);
    for (int sx : {-1, 1}) {
        b.Triangle({sx * width * 0.5f, 0.2f, 0}, {sx * width * 0.5f, 0.95f, 0},
                   {sx * width * 0.5f, 0.2f, 1.6f}, kPaint, Vec3(float(sx), 0, 0));
        b.Triangle({sx * width * 0.5f, 0.2f, 0}, {sx * width * 0.5f, 0.95f, 0},
                   {sx * width * 0.5f, 0.2f, 1.6f}, kPaint, Vec3(float(-sx), 0, 0));
    }
    for (int i = 0; i < 13; ++i) {
        float x = -width * 0.5f + 0.2f + (width - 0.4f) * i / 12.0f;
        b.Cone({x, 0.1f, 1.6f}, 0.08f, 0.35f, 4, kPaint, Quat::AngleAxis(90, Vec3::Right()));
    }
}

void MachineShapes::HarvesterReel(MeshBuilder& b, const ColorTable& colors) {
    const Color steel = colors.at("steel");
    // Centred on its axle (along X): a shaft and five bats around it.
    const float width = 5.8f, radius = 0.55f;
    Quat alongX = Quat::AngleAxis(90, Vec3::Forward());
    b.Cylinder({0, 0, 0}, 0.07f, width, 8, steel, alongX);
    for (int i = 0; i < 5; ++i) {
        float angle = 2 * kPi * i / 5;
        Vec3 spoke(0, std::cos(angle), std::sin(angle));
        b.Box(spoke * radius, {width, 0.06f, 0.2f}, colors.at("reel"),
              Quat::AngleAxis(angle * kRad2Deg, Vec3::Right()));
        for (float x : {-width * 0.45f, 0.0f, width * 0.45f})
            b.Box(Vec3(x, 0, 0) + spoke * (radius * 0.5f), {0.04f, radius, 0.04f}, steel,
                  Quat::AngleAxis(angle * kRad2Deg, Vec3::Right()));
    }
}

void MachineShapes::TrailerChassis(MeshBuilder& b, const ColorTable& colors) {
    const Fixed k(colors);
    b.Box({0, 0.82f, 0}, {0.9f, 0.18f, 4.2f}, k.dark);
    b.Box({0, 0.7f, 3.0f}, {0.16f, 0.14f, 2.0f}, k.dark, Quat::AngleAxis(8, Vec3::Right()));
    b.Box({0, 0.5f, -0.6f}, {1.7f, 0.14f, 0.18f}, k.dark);
    b.Cylinder({0, 0.56f, 4.0f}, 0.12f, 0.06f, 8, k.steel);
}

}  // namespace furrow

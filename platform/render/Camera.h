#pragma once
#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace furrow {

class World;

/// A ray in world space (direction normalised).
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 At(float t) const { return origin + direction * t; }
};

/// Where on the window a camera draws, as fractions of the window: x, y of the lower-left
/// corner and width, height (0..1).
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

/// A view into the world from its object's pose, looking along the object's +Z. Cameras draw in
/// order of `depth` (low first); a later camera draws over the earlier ones inside its viewport,
/// which is how the minimap camera fills a HUD corner from above.
class Camera : public Component {
  public:
    enum class Clear { Sky, SolidColor, DepthOnly };

    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;   // metres
    float farClip = 1000;    // metres
    bool orthographic = false;
    float orthographicSize = 40;  // half the view's height in metres (orthographic only)
    ViewportRect viewport;
    int depth = 0;
    Clear clear = Clear::Sky;
    Color background = Color::Hex(0x8FC9F0);
    /// Bit per object layer drawn (bit n = layer n).
    uint32_t cullingMask = 0xFFFFFFFFu;
    /// Minimap cameras draw a plain map (no sky, weather, fog or small objects) into their
    /// viewport with rounded corners and a white frame, refreshed every other frame.
    bool isMinimap = false;

    /// World to camera (camera looks down its +Z; the view matrix flips it for OpenGL).
    Mat4 ViewMatrix() const;
    /// `aspect` is the viewport's width / height in pixels.
    Mat4 ProjectionMatrix(float aspect) const;
    /// Ray from the camera through a point of the window, in pixels from its top-left corner.
    Ray ScreenPointToRay(float px, float py, float windowWidth, float windowHeight) const;
    /// Window pixel (top-left origin) of a world point; z is the distance in front of the camera
    /// (negative: behind it).
    Vec3 WorldToScreenPoint(const Vec3& world, float windowWidth, float windowHeight) const;

    /// The enabled camera tagged "MainCamera" in the live scenes, else the enabled non-minimap
    /// camera of lowest depth; null when there is none.
    static Camera* Main(World& world);
};

}  // namespace furrow

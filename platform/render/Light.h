#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace furrow {

/// The sun: a directional light shining along its object's +Z, with soft shadows. The renderer
/// uses the first enabled one; without any it lights the scene from a default warm morning sun.
class Light : public Component {
  public:
    Color color = Color::Hex(0xFFF1D6);
    float intensity = 0.8f;
    /// Ambient light from the sky above and bounced from the ground below.
    Color ambientSky = Color::Hex(0xA9C8E8);
    Color ambientGround = Color::Hex(0x8A7A5A);
    bool shadows = true;
    float shadowStrength = 0.55f;  // 0 no shadow .. 1 black
    float shadowDistance = 90;     // metres around the camera that cast shadows
};

}  // namespace furrow

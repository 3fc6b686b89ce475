#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace furrow {

class CropField;
class GameObject;

/// Holds a tractor to working speed while a working tool is on the hitch and over a field or its
/// headland, as field work is driven; on the road, or towing only the trolley, it drives at its
/// full speed. Lives on the tractor beside its vehicle controller and hitch.
class WorkingSpeed : public Component {
  public:
    /// The speed of field work, km/h.
    static constexpr float kWorkingSpeedKmh = 12.0f;
    /// The cap starts once the tool comes this near a field's edge, metres: near enough that a
    /// road along a field stays at full speed.
    static constexpr float kStartMetres = 3.0f;
    /// Once working, the cap holds until the tool is this far past the edge, metres: the
    /// headland where the tractor turns round for the next pass.
    static constexpr float kHeadlandMetres = 12.0f;

    /// True while the cap holds.
    bool isWorking() const { return working_; }

    void FixedUpdate() override;

  private:
    GameObject* WorkingTool() const;
    bool OnAField(const Vec3& tool, float margin);

    std::vector<CropField*> fields_;
    bool fieldsFound_ = false;
    bool working_ = false;
};

}  // namespace furrow

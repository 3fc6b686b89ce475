#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace furrow {

class GameObject;
class Text;

/// One field of crop cells (the cells are its children): counts its worked cells and keeps the
/// count as "worked/total" in its label, which scripts read and the HUD may show. `farm` names
/// the free-mode farm the field belongs to (0 in story levels).
class CropField : public Component {
  public:
    int32_t totalCells = 0;
    int32_t farm = 0;
    /// The label "worked/total"; not drawn in the world.
    Text* label = nullptr;
    /// The ground the cells cover, across (local x) and along (local z), metres.
    float width = 0;
    float length = 0;

    /// Whether a world point lies over the field or within `margin` metres of its edge.
    bool Covers(const Vec3& world, float margin) const;

    int32_t worked() const { return worked_; }
    /// Counts one more worked cell (never past the total).
    void MarkWorked();
    /// Back to nothing worked (a free-mode farm growing back).
    void Reset();

    /// The field a cell belongs to, or null.
    static CropField* Of(const GameObject& cell);

    void Awake() override { Refresh(); }

  private:
    void Refresh();
    int32_t worked_ = 0;
};

}  // namespace furrow

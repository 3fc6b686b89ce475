#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace furrow {

/// Makes an object pressable and draggable with the pointer through the main camera, like a
/// turntable in the showroom. The hit volume is a box in the object's space (defaults to the
/// bounds of its meshes when `size` is zero). Hooks run on the main thread during input.
///   onPointerDown  the primary button went down over the box
///   onDrag         each later frame while it stays held (wherever the pointer is)
///   onPointerUp    the button was released after a press that started here
class PointerTarget : public Component {
  public:
    Vec3 center{0, 0, 0};
    Vec3 size{0, 0, 0};
    std::function<void()> onPointerDown;
    std::function<void()> onDrag;
    std::function<void()> onPointerUp;

    bool dragging() const { return dragging_; }
    /// A hidden target drops its drag without calling onPointerUp.
    void OnDisable() override { dragging_ = false; }

  private:
    friend class PointerTargets;
    bool dragging_ = false;
};

}  // namespace furrow

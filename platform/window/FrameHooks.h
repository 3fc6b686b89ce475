#pragma once
#include "platform/core/EngineSystem.h"

namespace furrow {

class WindowBackend;

/// The window backend's seat in the world's frame: input devices at the start, the 3D scene and
/// then the UI in the render phase, and the finished frame at the end. The world owns this; the
/// backend detaches it before closing, so a world that outlives its window just stops drawing.
class FrameHooks : public EngineSystem {
  public:
    explicit FrameHooks(WindowBackend* backend) : backend_(backend) {}
    void Detach() { backend_ = nullptr; }
    void Attach(WindowBackend* backend) { backend_ = backend; }

    void OnInput(World& world) override;
    void OnRender(World& world) override;
    void OnFrameEnd(World& world) override;

  private:
    WindowBackend* backend_;
};

}  // namespace furrow

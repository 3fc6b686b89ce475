#include "platform/window/FrameHooks.h"

#include "platform/input/DeviceInput.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/WindowBackend.h"

namespace furrow {

void FrameHooks::OnInput(World& world) {
    if (!backend_) return;
    if (backend_->devices_) backend_->devices_->OnInput(world);
    backend_->DeliverPointer(world);
}

void FrameHooks::OnRender(World& world) {
    if (backend_ && backend_->renderer_) backend_->renderer_->OnRender(world);
}

void FrameHooks::OnFrameEnd(World& world) {
    // The UI is drawn here, after every system's render hook, so it shows this frame's layout.
    if (backend_) backend_->FinishFrame(world);
}

}  // namespace furrow

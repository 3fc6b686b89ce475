/*
 * Keeps the shown camera as a raw pointer beside a reference to its object, and hands that pointer
 * out only while the reference still holds.
 */
#include "platform/minimap/MinimapRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/minimap/MinimapCamera.h"

namespace furrow {

void MinimapRenderer::SetCamera(MinimapCamera* camera) {
    camera_ = camera;
    cameraObject_ = ObjectRef(camera ? &camera->gameObject() : nullptr);
}

MinimapCamera* MinimapRenderer::camera() const { return cameraObject_ ? camera_ : nullptr; }

}  // namespace furrow

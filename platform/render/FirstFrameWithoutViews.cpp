#include "platform/render/FirstFrameWithoutViews.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace furrow {

namespace {
bool viewShown = false;  // in this run
}  // namespace

void FirstFrameWithoutViews::Awake() {
    if (viewShown) return;
    viewShown = true;
    if (auto* camera = gameObject().GetComponent<Camera>(); camera && camera->enabled()) {
        camera->SetEnabled(false);
        holding_ = true;
    }
}

void FirstFrameWithoutViews::Update() {
    // Runs in the second frame, before it is drawn: the first went out without the view.
    if (!holding_ || updates_++ < 1) return;
    holding_ = false;
    if (auto* camera = gameObject().GetComponent<Camera>()) camera->SetEnabled(true);
}

void FirstFrameWithoutViews::ResetForTests() { viewShown = false; }

}  // namespace furrow

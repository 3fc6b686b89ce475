#include "platform/ui/UiPointer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace furrow {
namespace {

void DragBar(Slider& slider, const ScreenRect& r, float x) {
    if (r.width > 0) slider.SetNormalizedValue((x - r.x) / r.width);
}

// The pointer's angle around the wheel's middle in degrees, clockwise on screen; false too near
// the middle, where a small move would swing it round.
bool AngleAround(const ScreenRect& r, float x, float y, float& degrees) {
    const UiVec2 c = r.center();
    const float dx = x - c.x, dy = y - c.y;
    const float deadZone = 0.15f * std::min(r.width, r.height);
    if (dx * dx + dy * dy < deadZone * deadZone) return false;
    degrees = std::atan2(dy, dx) * 180 / kPi;
    return true;
}

}  // namespace

void UiPointer::DragSlider(Slider& slider, float w, float h, float x, float y) {
    ScreenRect r;
    if (!slider.interactable || !UiLayout::RectOf(slider.gameObject(), w, h, r)) return;
    if (slider.shape == Slider::Shape::Bar) return DragBar(slider, r, x);
    // A wheel turns with the pointer from where it was gripped, so a press alone never jerks it.
    float angle = 0;
    if (!AngleAround(r, x, y, angle)) {
        hasGrip_ = false;
        return;
    }
    if (hasGrip_) {
        float turn = std::remainder(angle - gripDegrees_, 360.0f);
        slider.TurnWheel(turn);
    }
    gripDegrees_ = angle;
    hasGrip_ = true;
}

void UiPointer::Down(World& world, float w, float h, float x, float y) {
    captured_.reset();
    capturedSlider_ = false;
    auto elements = UiLayout::Build(world, w, h);
    const UiElement* hit = UiLayout::HitTest(elements, x, y);
    if (!hit) return;
    // The press belongs to the widget under the pointer; a label or image on a button passes it
    // down to the button.
    if (auto* slider = dynamic_cast<Slider*>(hit->widget)) {
        captured_ = ObjectRef(hit->object);
        capturedSlider_ = true;
        if (slider->interactable) slider->SetHeld(true);
        hasGrip_ = false;
        DragSlider(*slider, w, h, x, y);
    } else if (Button* button = hit->object->GetComponentInParent<Button>()) {
        captured_ = ObjectRef(&button->gameObject());
        if (button->CanPress()) button->SetHeld(true);
    }
}

void UiPointer::Move(World& world, float w, float h, float x, float y) {
    GameObject* o = captured_.get();
    if (!o) return;
    if (capturedSlider_) {
        if (auto* slider = o->GetComponent<Slider>()) DragSlider(*slider, w, h, x, y);
        return;
    }
    // Sliding off a held button lets go of it, as on a phone.
    if (auto* button = o->GetComponent<Button>()) {
        ScreenRect r;
        bool inside = UiLayout::RectOf(*o, w, h, r) && r.Contains(x, y);
        button->SetHeld(inside && button->CanPress());
    }
}

bool UiPointer::Up(World& world, float w, float h, float x, float y) {
    GameObject* o = captured_.get();
    captured_.reset();
    if (o && capturedSlider_)
        if (auto* slider = o->GetComponent<Slider>()) slider->SetHeld(false);
    if (!o || capturedSlider_) return false;
    auto* button = o->GetComponent<Button>();
    if (!button) return false;
    button->SetHeld(false);
    auto elements = UiLayout::Build(world, w, h);
    const UiElement* hit = UiLayout::HitTest(elements, x, y);
    if (!hit || hit->object->GetComponentInParent<Button>() != button) return false;
    return button->Press();
}

}  // namespace furrow

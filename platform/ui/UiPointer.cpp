#include "platform/ui/UiPointer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace furrow {
namespace {

void DragSlider(Slider& slider, float w, float h, float x) {
    ScreenRect r;
    if (!slider.interactable || !UiLayout::RectOf(slider.gameObject(), w, h, r) || r.width <= 0)
        return;
    slider.SetNormalizedValue((x - r.x) / r.width);
}

}  // namespace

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
        DragSlider(*slider, w, h, x);
    } else if (Button* button = hit->object->GetComponentInParent<Button>()) {
        captured_ = ObjectRef(&button->gameObject());
        if (button->CanPress()) button->SetHeld(true);
    }
}

void UiPointer::Move(World& world, float w, float h, float x, float y) {
    GameObject* o = captured_.get();
    if (!o) return;
    if (capturedSlider_) {
        if (auto* slider = o->GetComponent<Slider>()) DragSlider(*slider, w, h, x);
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

/*
 * Builds HUD elements by one pattern: an object is created under the given parent, its UiRect is
 * placed, and then the component that gives it its look or behaviour is added. Panels come back as
 * the object, the other kinds as that component, so a caller can go on to set it up or attach more
 * children. Captions go through the label factory and so follow its font rules.
 */
#include "scenes/GamePlayWidgets.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace furrow::hud {

namespace {
GameObject* Placed(World& world, GameObject* parent, const std::string& name, Anchor anchor,
                   UiVec2 position, UiVec2 size) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<UiRect>()->Place(anchor, position, size);
    return o;
}
}  // namespace

GameObject* MakePanel(World& world, GameObject* parent, const std::string& name, Anchor anchor,
                      UiVec2 position, UiVec2 size, Color color) {
    GameObject* o = Placed(world, parent, name, anchor, position, size);
    o->AddComponent<Panel>()->color = color;
    return o;
}

Text* MakeLabel(World& world, GameObject* parent, const std::string& name, const std::string& text,
                Anchor anchor, UiVec2 position, UiVec2 size, float fontSize, Color color) {
    GameObject* o = Placed(world, parent, name, anchor, position, size);
    Text* t = o->AddComponent<Text>(text);
    t->fontSize = fontSize;
    t->color = color;
    // Weight follows size: the default 40 is bold, while 36 stays regular.
    t->bold = fontSize >= 40;
    return t;
}

Button* MakeButton(World& world, GameObject* parent, const std::string& name,
                   const std::string& caption, Anchor anchor, UiVec2 position, UiVec2 size,
                   Color color) {
    GameObject* o = Placed(world, parent, name, anchor, position, size);
    Button* b = o->AddComponent<Button>();
    b->color = color;
    // An empty caption adds no child at all. The caption's size is picked from the button's
    // height: 110 gives 44, which the label makes bold, and 90 gives 34, which stays regular.
    if (!caption.empty())
        MakeLabel(world, o, name + "Caption", caption, Anchor::Stretch, {0, 0}, {8, 4},
                  size.y >= 100 ? 44 : 34, ReadableTextOn(color));
    return b;
}

Slider* MakeBar(World& world, GameObject* parent, const std::string& name, Anchor anchor,
                UiVec2 position, UiVec2 size, float minValue, float maxValue) {
    GameObject* o = Placed(world, parent, name, anchor, position, size);
    Slider* s = o->AddComponent<Slider>();
    s->minValue = minValue;
    s->maxValue = maxValue;
    // The bar starts at its low end, set without a change notice.
    s->SetValueWithoutNotify(minValue);
    // The parts a bar is known by, so a label added after them sits at child 3.
    world.CreateObject("Background", o);
    world.CreateObject("Fill Area", o);
    world.CreateObject("Handle Slide Area", o);
    return s;
}

}  // namespace furrow::hud

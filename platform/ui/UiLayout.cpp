#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widget.h"

namespace furrow {
namespace {

/// Layout state handed from an object to its children: the parent's rectangle in reference
/// units before scaling, and the map from reference units to screen pixels (scale, then offset).
struct Frame {
    ScreenRect local;
    float sx = 1, sy = 1, tx = 0, ty = 0;
    int sortOrder = 0;
};

bool IsUiObject(const GameObject& o) {
    return o.GetComponent<UiRect>() || o.GetComponent<Widget>() || o.GetComponent<Canvas>();
}

/// Starts a canvas at `o`: the whole screen in reference units.
Frame CanvasFrame(const Canvas* canvas, float w, float h) {
    float s = canvas ? canvas->ScaleFactor(w, h) : Canvas::DefaultScaleFactor(w, h);
    Frame f;
    f.local = {0, 0, w / s, h / s};
    f.sx = f.sy = s;
    f.sortOrder = canvas ? canvas->sortOrder : 0;
    return f;
}

/// The frame of `o` given its parent's frame (or a fresh canvas frame for a UI root).
Frame Step(const GameObject& o, const Frame& parent, bool isCanvasRoot) {
    Frame f = parent;
    if (const Canvas* c = o.GetComponent<Canvas>()) f.sortOrder = c->sortOrder;
    if (isCanvasRoot) return f;  // a canvas fills the screen, whatever its own rect says
    const UiRect* r = o.GetComponent<UiRect>();
    f.local = r ? r->Layout(parent.local) : parent.local;
    const Vec3& k = o.transform().localScale();
    if (k.x != 1 || k.y != 1) {
        UiVec2 pivot = r ? r->pivot : UiVec2{0.5f, 0.5f};
        float cx = f.local.x + pivot.x * f.local.width;
        float cy = f.local.y + pivot.y * f.local.height;
        // screen = (p * k + c * (1 - k)) * s + t
        f.tx = cx * (1 - k.x) * parent.sx + parent.tx;
        f.ty = cy * (1 - k.y) * parent.sy + parent.ty;
        f.sx = parent.sx * k.x;
        f.sy = parent.sy * k.y;
    }
    return f;
}

ScreenRect ToScreen(const Frame& f) {
    ScreenRect s{f.local.x * f.sx + f.tx, f.local.y * f.sy + f.ty, f.local.width * f.sx,
                 f.local.height * f.sy};
    if (s.width < 0) {
        s.x += s.width;
        s.width = -s.width;
    }
    if (s.height < 0) {
        s.y += s.height;
        s.height = -s.height;
    }
    return s;
}

void Walk(const GameObject& o, const Frame* parent, float w, float h, std::vector<UiElement>& out) {
    if (!o.activeInHierarchy()) return;
    Frame f;
    bool inUi = parent != nullptr;
    if (inUi) {
        f = Step(o, *parent, false);
    } else if (IsUiObject(o)) {
        const Canvas* c = o.GetComponent<Canvas>();
        Frame root = CanvasFrame(c, w, h);
        f = Step(o, root, c != nullptr);
        inUi = true;
    }
    if (inUi) {
        ScreenRect screen = ToScreen(f);
        for (const auto& comp : o.components()) {
            auto* widget = dynamic_cast<Widget*>(comp.get());
            if (!widget || !widget->isActiveAndEnabled()) continue;
            out.push_back(
                {widget, const_cast<GameObject*>(&o), screen, std::fabs(f.sy), f.sortOrder});
        }
    }
    for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), inUi ? &f : nullptr, w, h, out);
}

/// Frame of one object, found by walking up to its UI root. False for a non-UI object.
bool FrameOf(const GameObject& o, float w, float h, Frame& out) {
    Frame parent;
    if (o.parent() && FrameOf(*o.parent(), w, h, parent)) {
        out = Step(o, parent, false);
        return true;
    }
    if (!IsUiObject(o)) return false;
    const Canvas* c = o.GetComponent<Canvas>();
    out = Step(o, CanvasFrame(c, w, h), c != nullptr);
    return true;
}

}  // namespace

std::vector<UiElement> UiLayout::Build(const World& world, float screenWidth, float screenHeight) {
    std::vector<UiElement> out;
    for (GameObject* root : world.Roots()) Walk(*root, nullptr, screenWidth, screenHeight, out);
    std::stable_sort(out.begin(), out.end(), [](const UiElement& a, const UiElement& b) {
        return a.sortOrder < b.sortOrder;
    });
    return out;
}

const UiElement* UiLayout::HitTest(const std::vector<UiElement>& elements, float x, float y) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->widget->raycastTarget && it->rect.Contains(x, y)) return &*it;
    return nullptr;
}

bool UiLayout::RectOf(const GameObject& object, float screenWidth, float screenHeight,
                      ScreenRect& out) {
    Frame f;
    if (!FrameOf(object, screenWidth, screenHeight, f)) return false;
    out = ToScreen(f);
    return true;
}

}  // namespace furrow

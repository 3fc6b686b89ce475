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

/// Starts a canvas at scale `s`: the whole screen in reference units.
Frame CanvasFrame(const Canvas* canvas, float s, float w, float h) {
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

float RootScale(const GameObject& root, float w, float h);

/// `rootScale` is the scale of a UI root met on the way (0: work it out there).
void Walk(const GameObject& o, const Frame* parent, float w, float h, std::vector<UiElement>& out,
          float rootScale = 0) {
    if (!o.activeInHierarchy()) return;
    Frame f;
    bool inUi = parent != nullptr;
    if (inUi) {
        f = Step(o, *parent, false);
    } else if (IsUiObject(o)) {
        const Canvas* c = o.GetComponent<Canvas>();
        const float s = rootScale > 0 ? rootScale : RootScale(o, w, h);
        f = Step(o, CanvasFrame(c, s, w, h), c != nullptr);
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
    for (size_t i = 0; i < o.childCount(); ++i)
        Walk(*o.child(i), inUi ? &f : nullptr, w, h, out, rootScale);
}

bool Inside(const ScreenRect& r, float w, float h) {
    constexpr float kSlack = 0.5f;
    return r.x >= -kSlack && r.y >= -kSlack && r.right() <= w + kSlack && r.bottom() <= h + kSlack;
}

/// The scale of a UI root: its canvas's, times the player's UI scale as far as every widget
/// shown inside the window at the canvas's own scale stays inside (found by halving the step).
float RootScale(const GameObject& root, float w, float h) {
    const Canvas* c = root.GetComponent<Canvas>();
    const float base = c ? c->ScaleFactor(w, h) : Canvas::DefaultScaleFactor(w, h);
    const float user = Canvas::UserScale();
    if (user == 1 || w <= 0 || h <= 0) return base;
    std::vector<UiElement> atBase;
    Walk(root, nullptr, w, h, atBase, base);
    const auto fits = [&](float s) {
        std::vector<UiElement> scaled;
        Walk(root, nullptr, w, h, scaled, s);
        for (size_t i = 0; i < scaled.size() && i < atBase.size(); ++i)
            if (Inside(atBase[i].rect, w, h) && !Inside(scaled[i].rect, w, h)) return false;
        return true;
    };
    const float wanted = base * user;
    if (fits(wanted)) return wanted;
    float good = base, bad = wanted;
    for (int i = 0; i < 8; ++i) {
        const float mid = 0.5f * (good + bad);
        (fits(mid) ? good : bad) = mid;
    }
    return good;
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
    out = Step(o, CanvasFrame(c, RootScale(o, w, h), w, h), c != nullptr);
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
                      ScreenRect& out, float* scale) {
    Frame f;
    if (!FrameOf(object, screenWidth, screenHeight, f)) return false;
    out = ToScreen(f);
    if (scale) *scale = std::fabs(f.sy);
    return true;
}

}  // namespace furrow

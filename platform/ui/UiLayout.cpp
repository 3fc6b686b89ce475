#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ServiceLayout.h"
#include "platform/ui/StripClearance.h"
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

/// The screen laid out for: its size, and the services' strips on it (read when first asked).
struct Screen {
    Screen(float width, float height, const World& in) : w(width), h(height), world(&in) {}
    float w = 0, h = 0;
    const World* world = nullptr;
    mutable bool stripsRead = false;
    mutable std::vector<ScreenRect> strips;

    const std::vector<ScreenRect>& Strips() const {
        if (!stripsRead && world)
            for (const ServiceWidgets::Strip& s : ServiceLayout::Collect(*world).strips)
                strips.push_back(ServiceLayout::Strip(s, w, h));
        stripsRead = true;
        return strips;
    }
};

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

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

ScreenRect ToScreen(const Frame& f);

/// Moves a frame down below every strip it meets (a strip it is moved onto counts too).
void ClearStrips(const StripClearance& clearance, Frame& f, const Screen& screen) {
    const std::vector<ScreenRect>& strips = screen.Strips();
    if (f.sy <= 0) return;
    for (size_t pass = 0; pass <= strips.size(); ++pass) {
        const ScreenRect r = ToScreen(f);
        float below = r.y;
        for (const ScreenRect& s : strips)
            if (Overlap(r, s)) below = std::max(below, s.bottom() + clearance.gap * f.sy);
        if (below <= r.y) return;
        f.local.y += (below - r.y) / f.sy;
    }
}

/// The frame of `o` given its parent's frame (or a fresh canvas frame for a UI root).
Frame Step(const GameObject& o, const Frame& parent, bool isCanvasRoot, const Screen& screen) {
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
    if (const auto* clearance = o.GetComponent<StripClearance>())
        if (clearance->enabled()) ClearStrips(*clearance, f, screen);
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

float RootScale(const GameObject& root, const Screen& screen);

/// `rootScale` is the scale of a UI root met on the way (0: work it out there).
void Walk(const GameObject& o, const Frame* parent, const Screen& screen,
          std::vector<UiElement>& out, float rootScale = 0) {
    if (!o.activeInHierarchy()) return;
    Frame f;
    bool inUi = parent != nullptr;
    if (inUi) {
        f = Step(o, *parent, false, screen);
    } else if (IsUiObject(o)) {
        const Canvas* c = o.GetComponent<Canvas>();
        const float s = rootScale > 0 ? rootScale : RootScale(o, screen);
        f = Step(o, CanvasFrame(c, s, screen.w, screen.h), c != nullptr, screen);
        inUi = true;
    }
    if (inUi) {
        const ScreenRect rect = ToScreen(f);
        for (const auto& comp : o.components()) {
            auto* widget = dynamic_cast<Widget*>(comp.get());
            if (!widget || !widget->isActiveAndEnabled()) continue;
            out.push_back(
                {widget, const_cast<GameObject*>(&o), rect, std::fabs(f.sy), f.sortOrder});
        }
    }
    for (size_t i = 0; i < o.childCount(); ++i)
        Walk(*o.child(i), inUi ? &f : nullptr, screen, out, rootScale);
}

bool Inside(const ScreenRect& r, float w, float h) {
    constexpr float kSlack = 0.5f;
    return r.x >= -kSlack && r.y >= -kSlack && r.right() <= w + kSlack && r.bottom() <= h + kSlack;
}

/// The scale of a UI root: its canvas's, times the player's UI scale as far as every widget
/// shown inside the window at the canvas's own scale stays inside (found by halving the step).
float RootScale(const GameObject& root, const Screen& screen) {
    const float w = screen.w, h = screen.h;
    const Canvas* c = root.GetComponent<Canvas>();
    const float base = c ? c->ScaleFactor(w, h) : Canvas::DefaultScaleFactor(w, h);
    const float user = Canvas::UserScale();
    if (user == 1 || w <= 0 || h <= 0) return base;
    std::vector<UiElement> atBase;
    Walk(root, nullptr, screen, atBase, base);
    const auto fits = [&](float s) {
        std::vector<UiElement> scaled;
        Walk(root, nullptr, screen, scaled, s);
        const size_t n = std::min(scaled.size(), atBase.size());
        for (size_t i = 0; i < n; ++i)
            if (Inside(atBase[i].rect, w, h) && !Inside(scaled[i].rect, w, h)) return false;
        if (c && c->keepApart)
            for (size_t i = 0; i < n; ++i)
                for (size_t j = i + 1; j < n; ++j)
                    if (!Overlap(atBase[i].rect, atBase[j].rect) &&
                        Overlap(scaled[i].rect, scaled[j].rect))
                        return false;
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
bool FrameOf(const GameObject& o, const Screen& screen, Frame& out) {
    Frame parent;
    if (o.parent() && FrameOf(*o.parent(), screen, parent)) {
        out = Step(o, parent, false, screen);
        return true;
    }
    if (!IsUiObject(o)) return false;
    const Canvas* c = o.GetComponent<Canvas>();
    out = Step(o, CanvasFrame(c, RootScale(o, screen), screen.w, screen.h), c != nullptr, screen);
    return true;
}

}  // namespace

std::vector<UiElement> UiLayout::Build(const World& world, float screenWidth, float screenHeight) {
    std::vector<UiElement> out;
    const Screen screen(screenWidth, screenHeight, world);
    for (GameObject* root : world.Roots()) Walk(*root, nullptr, screen, out);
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
    const Screen screen(screenWidth, screenHeight, object.world());
    if (!FrameOf(object, screen, f)) return false;
    out = ToScreen(f);
    if (scale) *scale = std::fabs(f.sy);
    return true;
}

}  // namespace furrow

#include "platform/ui/paint/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/minimap/MinimapCamera.h"
#include "platform/minimap/MinimapMarks.h"
#include "platform/minimap/MinimapRenderer.h"
#include "platform/minimap/MinimapRoutes.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/paint/PaintColors.h"
#include "platform/ui/paint/UiFonts.h"
#include "platform/ui/paint/UiShapes.h"

namespace furrow {

namespace {

using paint::Col;
using paint::V;

// Keeps the part of segment a-b inside the circle; false when none of it is.
bool ClipToCircle(ImVec2& a, ImVec2& b, ImVec2 c, float r) {
    ImVec2 d(b.x - a.x, b.y - a.y), f(a.x - c.x, a.y - c.y);
    float A = d.x * d.x + d.y * d.y, B = 2 * (f.x * d.x + f.y * d.y),
          C = f.x * f.x + f.y * f.y - r * r;
    if (A < 1e-6f) return C <= 0;
    float disc = B * B - 4 * A * C;
    if (disc < 0) return false;
    float s = std::sqrt(disc);
    float t0 = std::max(0.0f, (-B - s) / (2 * A)), t1 = std::min(1.0f, (-B + s) / (2 * A));
    if (t0 > t1) return false;
    ImVec2 na(a.x + d.x * t0, a.y + d.y * t0), nb(a.x + d.x * t1, a.y + d.y * t1);
    a = na;
    b = nb;
    return true;
}

bool Below(const GameObject* o, const GameObject* ancestor) {
    for (const GameObject* p = o->parent(); p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

// A piece larger than this share of the screen (a dimmed backdrop over all of it) would be
// drawn again whole for every change under it; its widgets get skins of their own instead.
constexpr float kMaxSkinShare = 0.25f;

}  // namespace

UiPainter::UiPainter(const UiFonts& fonts, GlRenderer& renderer)
    : fonts_(fonts), renderer_(renderer) {}

UiPainter::~UiPainter() = default;

void UiPainter::Draw(World& world, float width, float height) {
    frameWidth_ = width;
    frameHeight_ = height;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    std::vector<UiElement> elements = UiLayout::Build(world, width, height);
    // Minimaps take their place in the drawing order like widgets do (by canvas order, then
    // scene order), so a dialog's dimmed backdrop lies over the map, not under it.
    struct Map {
        MinimapRenderer* map;
        int sortOrder;
        size_t order;
        ScreenRect rect;
        float scale;
        bool drawn = false;
    };
    std::vector<Map> maps;
    // Places in scene order, wanted only for the widgets' own objects.
    constexpr size_t kUnplaced = ~size_t(0);
    std::unordered_map<const GameObject*, size_t> order;
    order.reserve(elements.size());
    for (const UiElement& e : elements) order.emplace(e.object, kUnplaced);
    // Only shown objects can hold a drawn widget or map, so hidden subtrees (the levels and
    // scenery not in play: most of the scene) are not walked each frame. Numbering the shown
    // objects in scene order keeps their relative order, which is all the sort below needs.
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack;
    const std::vector<GameObject*> roots = world.Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        all.push_back(o);
        for (size_t c = o->childCount(); c-- > 0;) stack.push_back(o->child(c));
    }
    for (size_t i = 0; i < all.size(); ++i) {
        GameObject* o = all[i];
        if (auto it = order.find(o); it != order.end()) it->second = i;
        auto* map = o->GetComponent<MinimapRenderer>();
        if (!map || !map->enabled()) continue;
        ScreenRect r;
        // The scale the map's own rectangle has, the player's UI scale included, so its marks,
        // route and border grow with it.
        float scale = 1;
        if (!UiLayout::RectOf(*o, width, height, r, &scale)) continue;
        const Canvas* canvas = o->GetComponentInParent<Canvas>();
        maps.push_back({map, canvas ? canvas->sortOrder : 0, i, r, scale});
    }
    auto before = [&](const Map& m, const UiElement& e) {
        if (m.sortOrder != e.sortOrder) return m.sortOrder < e.sortOrder;
        auto it = order.find(e.object);
        return it != order.end() && it->second != kUnplaced && m.order < it->second;
    };
    auto mapOn = [&](const GameObject* o) {
        for (const Map& m : maps)
            if (!m.drawn && &m.map->gameObject() == o) return true;
        return false;
    };
    auto mapBefore = [&](const UiElement& e) {
        for (const Map& m : maps)
            if (!m.drawn && before(m, e)) return true;
        return false;
    };
    const ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
    if (atlas != skinsAtlas_) {
        skins_.Clear();  // fonts rebuilt for a new window size: every piece is new
        skinsAtlas_ = atlas;
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        const UiElement& e = elements[i];
        for (Map& m : maps)
            if (!m.drawn && before(m, e)) {
                DrawMinimap(*dl, *m.map, m.rect, m.scale);
                m.drawn = true;
            }
        // A widget with the ones on it (a button and its caption, a panel and its labels) goes
        // through the skins as one piece, one quad while it stands still, unless a minimap has
        // to go in between.
        const bool head = atlas && painters_.AtlasOnly(e) && !mapOn(e.object) &&
                          e.rect.width * e.rect.height <= kMaxSkinShare * width * height;
        if (head) {
            size_t end = i + 1;
            while (end < elements.size() && Below(elements[end].object, e.object) &&
                   painters_.AtlasOnly(elements[end]) && !mapOn(elements[end].object) &&
                   !mapBefore(elements[end]))
                ++end;
            if (!piece_) piece_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
            piece_->_ResetForNewFrame();
            piece_->Flags = dl->Flags;
            piece_->PushTextureID(dl->_CmdHeader.TextureId);
            piece_->PushClipRect(dl->GetClipRectMin(), dl->GetClipRectMax());
            for (size_t k = i; k < end; ++k) DrawElement(world, *piece_, elements[k]);
            skins_.Place(*dl, *piece_, atlas);
            i = end - 1;
            continue;
        }
        DrawElement(world, *dl, e);
        // A minimap on a widget's own object (its frame or backdrop) goes right on top of it.
        for (Map& m : maps)
            if (!m.drawn && &m.map->gameObject() == e.object) {
                DrawMinimap(*dl, *m.map, e.rect, e.scale);
                m.drawn = true;
            }
    }
    for (Map& m : maps)
        if (!m.drawn) DrawMinimap(*dl, *m.map, m.rect, m.scale);
    skins_.EndFrame();
}

void UiPainter::DrawElement(World& world, ImDrawList& dl, const UiElement& e) {
    if (e.rect.width <= 0 || e.rect.height <= 0) return;
    if (const WidgetPainter* painter = painters_.For(e.widget))
        painter->Paint({world, fonts_, renderer_, frameWidth_, frameHeight_}, dl, e);
}

void UiPainter::DrawMinimap(ImDrawList& dl, MinimapRenderer& map, const ScreenRect& r,
                            float scale) {
    MinimapCamera* cam = map.camera();
    if (!cam || !cam->isActiveAndEnabled() || r.width <= 0 || r.height <= 0) return;
    float side = std::min(r.width, r.height);
    ImVec2 c = V(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    float radius = side * 0.5f;
    Transform& t = cam->transform();
    float yaw = cam->rotateWithTarget ? t.eulerAngles().y : 0.0f;
    int px = int(std::clamp(side, 64.0f, 768.0f));
    const GlRenderer::MapPicture pic =
        renderer_.MapView(&map, t.position(), yaw, cam->viewSize, cam->height, px);
    if (!pic.texture) return;  // its first frame: the picture comes with the next one
    ImTextureID id = (ImTextureID)(intptr_t)pic.texture;
    ImVec2 a = V(c.x - radius, c.y - radius), b = V(c.x + radius, c.y + radius);
    // An opaque border at least two pixels wide hides the picture's rim: the picture needs no
    // soft edge there, and of its shadow only the rim peeking out from under the border shows.
    const float borderPx = std::max(1.0f, map.borderWidth * scale);
    const bool rimHidden = map.borderColor.a >= 0.999f && borderPx >= 2;
    const ImVec2 shadowAt = V(c.x, c.y + 5 * scale);
    const float shadowRadius = radius + map.borderWidth * scale;
    if (rimHidden)
        UiShapes::Crescent(dl, shadowAt, shadowRadius, c, radius - 1,
                           radius + borderPx * 0.5f - 0.5f, IM_COL32(0, 0, 0, 60), 64);
    else
        fonts_.shapes().CircleFilled(dl, shadowAt, shadowRadius, IM_COL32(0, 0, 0, 60), 64);
    // The view is a turned window on the still picture: its centre, right and top edges land
    // where the renderer says (texture rows start at the bottom, screen rows at the top).
    const ImVec2 perX = V(pic.right.x / radius, pic.right.y / radius);
    const ImVec2 perY = V(-pic.up.x / radius, -pic.up.y / radius);
    const ImVec2 atMin =
        V(pic.center.x - pic.right.x + pic.up.x, pic.center.y - pic.right.y + pic.up.y);
    UiShapes::ImageRoundedMapped(dl, id, a, b, atMin, perX, perY, IM_COL32_WHITE, radius,
                                 !rimHidden);

    const Mat4 vp = renderer_.MapViewProj(&map);
    auto onMap = [&](const Vec3& w) {
        const Vec3 n = vp.TransformPoint(w);  // orthographic: w is 1
        return V(c.x + n.x * radius, c.y - n.y * radius);
    };
    auto* marks = map.gameObject().GetComponent<MinimapMarks>();
    if (marks) DrawMinimapMarks(dl, marks->marks(), true, onMap, c, radius, scale);

    if (auto* routes = map.gameObject().GetComponent<MinimapRoutes>();
        routes && routes->isShown() && routes->route().size() >= 2) {
        std::vector<ImVec2> pts;
        for (const Vec3& w : routes->route()) pts.push_back(onMap(w));
        float width = std::max(2.0f, routes->routeWidth * scale);
        ImU32 col = Col(routes->routeColor);
        ImU32 edge = IM_COL32(40, 40, 40, 160);
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                ImVec2 p = pts[i], q = pts[i + 1];
                if (!ClipToCircle(p, q, c, radius - 2)) continue;
                dl.AddLine(p, q, pass == 0 ? edge : col, pass == 0 ? width + 3 * scale : width);
                if (pass == 1) fonts_.shapes().CircleFilled(dl, q, width * 0.5f, col, 12);
            }
    }
    if (marks) DrawMinimapMarks(dl, marks->marks(), false, onMap, c, radius, scale);
    // The vehicle: a white arrow in the middle (the map turns with it, or the arrow turns).
    float k = radius * 0.09f;
    float ang = cam->rotateWithTarget ? 0.0f : t.eulerAngles().y * kDeg2Rad;
    auto rot = [&](float x, float y) {
        return V(c.x + x * std::cos(ang) - y * std::sin(ang),
                 c.y + x * std::sin(ang) + y * std::cos(ang));
    };
    dl.AddTriangleFilled(rot(0, -k * 1.3f), rot(k, k), rot(-k, k), IM_COL32(255, 255, 255, 255));
    dl.AddTriangle(rot(0, -k * 1.3f), rot(k, k), rot(-k, k), IM_COL32(30, 30, 30, 200),
                   std::max(1.0f, 2 * scale));
    dl.AddCircle(c, radius, Col(map.borderColor), 64, borderPx);
}

template <class OnMap>
void UiPainter::DrawMinimapMarks(ImDrawList& dl, const std::vector<MinimapMark>& marks, bool ground,
                                 const OnMap& onMap, ImVec2 c, float radius, float scale) {
    const ImU32 edge = IM_COL32(25, 30, 36, 220);
    const float line = std::max(1.0f, 2 * scale);
    for (const MinimapMark& m : marks) {
        const bool footprint = m.shape == MinimapMark::Shape::Footprint;
        const bool square = m.shape == MinimapMark::Shape::Square || footprint;
        if (square != ground) continue;
        const ImU32 col = Col(m.color);
        const float yaw = m.yawDeg * kDeg2Rad;
        const Vec3 across{std::cos(yaw), 0, -std::sin(yaw)};  // the mark's own x axis
        const Vec3 along{std::sin(yaw), 0, std::cos(yaw)};
        ImVec2 at = onMap(m.position);
        const float dx = at.x - c.x, dy = at.y - c.y, away = std::sqrt(dx * dx + dy * dy);
        if (square) {
            if (away > radius) continue;
            const float h = m.size * 0.5f, l = (footprint ? m.length : m.size) * 0.5f;
            ImVec2 q[4];
            const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int i = 0; i < 4; ++i)
                q[i] = onMap(m.position + across * (corner[i][0] * h) + along * (corner[i][1] * l));
            dl.AddQuadFilled(q[0], q[1], q[2], q[3], col);
            continue;
        }
        const float rim = radius - 10 * scale;
        const bool off = away > rim;
        if (off && !m.pinToRim) continue;
        if (off) at = V(c.x + dx / away * rim, c.y + dy / away * rim);
        if (m.shape == MinimapMark::Shape::Bar && !off) {
            const Vec3 h = across * (m.size * 0.5f);
            const ImVec2 a = onMap(m.position - h), b = onMap(m.position + h);
            dl.AddLine(a, b, edge, 13 * scale);
            dl.AddLine(a, b, col, 8 * scale);
            continue;
        }
        const float r = radius * 0.075f;
        fonts_.shapes().CircleFilled(dl, at, r + line, edge, 20);
        fonts_.shapes().CircleFilled(dl, at, r, col, 20);
        fonts_.shapes().CircleFilled(dl, at, r * 0.4f, IM_COL32(255, 255, 255, 255), 12);
    }
}

}  // namespace furrow

#include "platform/window/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/i18n/Translator.h"
#include "platform/minimap/MinimapCamera.h"
#include "platform/minimap/MinimapMarks.h"
#include "platform/minimap/MinimapRenderer.h"
#include "platform/minimap/MinimapRoutes.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/ImGuiLayer.h"
#include "platform/window/TextHalos.h"
#include "platform/window/UiShapes.h"

namespace furrow {

namespace {

ImU32 Col(const Color& c, float alphaScale = 1) {
    auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a * alphaScale));
}

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Lighten(const Color& c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

ImVec2 V(float x, float y) { return ImVec2(x, y); }

float Radius(float r, float scale, const ScreenRect& rect) {
    return std::min(r * scale, std::min(rect.width, rect.height) * 0.5f);
}

/// The corners of a box to round: none that lies in a corner of the window, so a full-screen
/// dim or backdrop stays as square as the window it covers.
ImDrawFlags FreeCorners(const ScreenRect& r, float width, float height) {
    const bool left = r.x <= 0.5f, top = r.y <= 0.5f, right = r.right() >= width - 0.5f,
               bottom = r.bottom() >= height - 0.5f;
    ImDrawFlags flags = 0;
    if (!(top && left)) flags |= ImDrawFlags_RoundCornersTopLeft;
    if (!(top && right)) flags |= ImDrawFlags_RoundCornersTopRight;
    if (!(bottom && left)) flags |= ImDrawFlags_RoundCornersBottomLeft;
    if (!(bottom && right)) flags |= ImDrawFlags_RoundCornersBottomRight;
    return flags ? flags : ImDrawFlags_RoundCornersNone;
}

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

// Widgets drawn with the font atlas alone, which a skin can hold.
bool AtlasOnly(const UiElement& e) {
    if (auto* img = dynamic_cast<Image*>(e.widget)) return img->texture().empty();
    if (dynamic_cast<Button*>(e.widget)) {
        auto* img = e.object->GetComponent<Image>();
        return !img || img->texture().empty();
    }
    return true;
}

// A round wheel turned to the slider's angle: a rim in the slider's colour, three spokes and a
// hub, and a mark at the top of the rim in its fill colour that shows how far it is turned.
void PaintWheel(ImDrawList& dl, const UiShapes& shapes, const Slider& wheel, const ScreenRect& r,
                float scale) {
    const UiVec2 mid = r.center();
    const ImVec2 c = V(mid.x, mid.y);
    const float radius = std::min(r.width, r.height) * 0.5f;
    const float rimWidth = radius * 0.2f;
    const float rimMiddle = radius - rimWidth * 0.5f;
    const float turn = wheel.WheelAngleDegrees() * kPi / 180;
    // Screen angles run clockwise from the right; upright is a quarter turn back.
    auto at = [&](float screenRadians, float distance) {
        return V(c.x + std::cos(screenRadians) * distance,
                 c.y + std::sin(screenRadians) * distance);
    };
    const float up = -kPi / 2 + turn;
    const Color rim = wheel.color;
    const Color spokeColor = Lighten(rim, 0.25f);
    const int segments = 48;

    shapes.CircleFilled(dl, V(c.x, c.y + 4 * scale), radius, IM_COL32(0, 0, 0, 70), segments);
    dl.AddCircle(c, rimMiddle, Col(rim), segments, rimWidth);
    dl.AddCircle(c, radius - rimWidth * 0.25f, Col(Lighten(rim, 0.35f), 0.6f), segments,
                 std::max(1.0f, 2 * scale));
    // Two spokes out to the sides, drooping a little, and one down.
    for (float spoke : {-kPi / 2 - 0.2f, kPi / 2 + 0.2f, kPi})
        dl.AddLine(c, at(up + spoke, rimMiddle), Col(spokeColor), radius * 0.16f);
    shapes.CircleFilled(dl, c, radius * 0.26f, Col(spokeColor), segments);
    shapes.CircleFilled(dl, c, radius * 0.17f, Col(Shade(rim, 0.8f)), segments);
    const float markHalf = 0.16f;
    dl.PathArcTo(c, rimMiddle, up - markHalf, up + markHalf, 12);
    dl.PathStroke(Col(wheel.isHeld() ? Lighten(wheel.fillColor, 0.3f) : wheel.fillColor), 0,
                  rimWidth);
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

UiPainter::UiPainter(ImGuiLayer& imgui, GlRenderer& renderer)
    : imgui_(imgui), renderer_(renderer) {}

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
        if (!UiLayout::RectOf(*o, width, height, r)) continue;
        const Canvas* canvas = o->GetComponentInParent<Canvas>();
        float scale =
            canvas ? canvas->ScaleFactor(width, height) : Canvas::DefaultScaleFactor(width, height);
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
        const bool head = atlas && AtlasOnly(e) && !mapOn(e.object) &&
                          e.rect.width * e.rect.height <= kMaxSkinShare * width * height;
        if (head) {
            size_t end = i + 1;
            while (end < elements.size() && Below(elements[end].object, e.object) &&
                   AtlasOnly(elements[end]) && !mapOn(elements[end].object) &&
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
    const ScreenRect& r = e.rect;
    if (r.width <= 0 || r.height <= 0) return;
    const UiShapes& shapes = imgui_.shapes();
    ImVec2 p0 = V(r.x, r.y), p1 = V(r.right(), r.bottom());
    const float s = e.scale;

    if (auto* text = dynamic_cast<Text*>(e.widget)) {
        DrawText(dl, e);
        (void)text;
        return;
    }
    if (auto* panel = dynamic_cast<Panel*>(e.widget)) {
        float rad = Radius(panel->cornerRadius, s, r);
        if (panel->color.a <= 0) return;
        // A soft shadow under opaque boxes lifts them off the game behind.
        if (panel->color.a > 0.8f)
            shapes.RectFilled(dl, V(r.x, r.y + 6 * s), V(r.right(), r.bottom() + 6 * s),
                              IM_COL32(0, 0, 0, 50), rad);
        shapes.RectFilled(dl, p0, p1, Col(panel->color), rad,
                          FreeCorners(r, frameWidth_, frameHeight_));
        return;
    }
    if (auto* button = dynamic_cast<Button*>(e.widget)) {
        Color base = button->color;
        bool canPress = button->CanPress();
        if (!canPress)
            base = Mul(base, button->disabledColor);
        else if (button->isHeld())
            base = Mul(base, button->pressedColor);
        float rad = Radius(button->cornerRadius, s, r);
        float lip = std::max(2.0f, 7 * s);
        bool down = button->isHeld() && canPress;
        float sink = down ? lip * 0.7f : 0;
        if (base.a > 0) {
            // Three layers: the dark lip below, the face, and a gloss band on its upper half.
            ImVec2 b0 = V(r.x, r.y + sink), b1 = V(r.right(), r.bottom() - lip + sink);
            // The lip is the face moved down, so an opaque face hides all of it but the band
            // along the bottom: draw only that band (a software renderer pays for every pixel
            // drawn over). Its corners are rounded as the whole lip's would be.
            float lipRad = std::min(rad, std::min(r.width * 0.5f, (r.height - lip) * 0.5f) - 1);
            float bandTop = b1.y - rad - 1;
            if (base.a >= 0.999f && lipRad > 0 && bandTop >= r.y + lip + lipRad)
                shapes.RectFilled(dl, V(r.x, bandTop), V(r.right(), r.bottom()),
                                  Col(Shade(base, 0.62f)), lipRad, ImDrawFlags_RoundCornersBottom);
            else
                shapes.RectFilled(dl, V(r.x, r.y + lip), V(r.right(), r.bottom()),
                                  Col(Shade(base, 0.62f)), rad);
            shapes.RectFilled(dl, b0, b1, Col(base), rad);
            float mid = b0.y + (b1.y - b0.y) * 0.48f;
            shapes.RectFilled(dl, V(b0.x + 3 * s, b0.y + 3 * s), V(b1.x - 3 * s, mid),
                              Col(Lighten(base, 0.35f), 0.35f), std::max(0.0f, rad - 3 * s),
                              ImDrawFlags_RoundCornersTop);
        }
        if (button->focused) {
            // The keyboard and gamepad focus: a bright ring just outside the button.
            const float out = 5 * s;
            dl.AddRect(V(r.x - out, r.y - out), V(r.right() + out, r.bottom() + out),
                       IM_COL32(255, 255, 255, 255), rad + out, 0, std::max(2.0f, 5 * s));
        }
        if (auto* img = e.object->GetComponent<Image>(); img && !img->texture().empty()) {
            if (auto tex = MaterialLibrary::Of(world).FindTexture(img->texture())) {
                float pad = 8 * s;
                ImTextureID id = (ImTextureID)(intptr_t)renderer_.TextureHandle(*tex);
                UiShapes::ImageRounded(dl, id, V(r.x + pad, r.y + pad + sink),
                                       V(r.right() - pad, r.bottom() - lip - pad + sink), V(0, 0),
                                       V(1, 1), Col(img->color), std::max(0.0f, rad - pad));
            }
        }
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(e.widget)) {
        if (slider->shape == Slider::Shape::Wheel) {
            PaintWheel(dl, shapes, *slider, r, s);
            return;
        }
        float rad = Radius(slider->cornerRadius, s, r);
        shapes.RectFilled(dl, p0, p1, Col(slider->color), rad);
        float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
        float inset = std::min(4 * s, r.height * 0.2f);
        float fx = r.x + inset + (r.width - 2 * inset) * t;
        if (t > 0) {
            ImVec2 f0 = V(r.x + inset, r.y + inset),
                   f1 = V(std::max(fx, r.x + inset + 1), r.bottom() - inset);
            shapes.RectFilled(dl, f0, f1, Col(slider->fillColor), std::max(0.0f, rad - inset));
            shapes.RectFilled(dl, f0, V(f1.x, f0.y + (f1.y - f0.y) * 0.45f),
                              Col(Lighten(slider->fillColor, 0.4f), 0.35f),
                              std::max(0.0f, rad - inset), ImDrawFlags_RoundCornersTop);
        }
        if (slider->showHandle) {
            float hr = r.height * 0.75f;
            ImVec2 c = V(fx, r.y + r.height * 0.5f);
            shapes.CircleFilled(dl, V(c.x, c.y + 3 * s), hr, IM_COL32(0, 0, 0, 60), 24);
            shapes.CircleFilled(dl, c, hr, IM_COL32(255, 255, 255, 255), 24);
            dl.AddCircle(c, hr, Col(slider->fillColor), 24, std::max(1.0f, 3 * s));
        }
        return;
    }
    if (auto* img = dynamic_cast<Image*>(e.widget)) {
        float rad = Radius(img->cornerRadius, s, r);
        float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
        if (fill <= 0) return;
        std::shared_ptr<Texture> tex = img->texture().empty()
                                           ? nullptr
                                           : MaterialLibrary::Of(world).FindTexture(img->texture());
        if (!tex) {
            // No picture (or an unknown name): a plain shape in the image's colour.
            shapes.RectFilled(dl, p0, V(r.x + r.width * fill, r.bottom()), Col(img->color), rad);
            return;
        }
        ScreenRect box = r;
        if (img->preserveAspect && tex->height() > 0) {
            float aspect = float(tex->width()) / float(tex->height());
            if (box.width / box.height > aspect) {
                float w = box.height * aspect;
                box.x += (box.width - w) * 0.5f;
                box.width = w;
            } else {
                float h = box.width / aspect;
                box.y += (box.height - h) * 0.5f;
                box.height = h;
            }
        }
        ImTextureID id = (ImTextureID)(intptr_t)renderer_.TextureHandle(*tex);
        UiShapes::ImageRounded(dl, id, V(box.x, box.y), V(box.x + box.width * fill, box.bottom()),
                               V(0, 0), V(fill, 1), Col(img->color), rad);
        return;
    }
}

std::vector<std::string> UiPainter::Lines(const std::string& text, float fontPx, bool bold,
                                          bool wrap, float width) const {
    ImFont* font =
        imgui_.Font(bold ? ImGuiLayer::FontRole::Heading : ImGuiLayer::FontRole::Body, fontPx);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!wrap || !font) {
            lines.push_back(para);
        } else {
            const char* b = para.c_str();
            const char* e = b + para.size();
            if (b == e) lines.emplace_back();
            while (b < e) {
                const char* cut = font->CalcWordWrapPositionA(fontPx / font->FontSize, b, e, width);
                if (cut == b) cut = b + 1;  // a word wider than the box still moves on
                std::string line(b, cut);
                while (!line.empty() && line.back() == ' ') line.pop_back();
                lines.push_back(line);
                b = cut;
                while (b < e && *b == ' ') ++b;
            }
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

void UiPainter::DrawText(ImDrawList& dl, const UiElement& e) {
    auto* t = static_cast<Text*>(e.widget);
    if (t->text().empty() || t->color.a <= 0) return;
    const ScreenRect& r = e.rect;
    float px = std::max(6.0f, t->fontSize * e.scale);
    ImFont* font =
        imgui_.Font(t->bold ? ImGuiLayer::FontRole::Heading : ImGuiLayer::FontRole::Body, px);
    if (!font) return;
    std::vector<std::string> lines =
        Lines(Translator::Shown(t->text()), px, t->bold, t->wrap, r.width);
    float lineH = px * 1.15f;
    float total = lineH * float(lines.size());
    float y = r.y;
    if (t->verticalAlignment == TextVerticalAlign::Middle) y = r.y + (r.height - total) * 0.5f;
    if (t->verticalAlignment == TextVerticalAlign::Bottom) y = r.bottom() - total;
    // Light text gets a dark outline, dark text none: readable over a bright scene either way.
    float lum = 0.3f * t->color.r + 0.59f * t->color.g + 0.11f * t->color.b;
    bool outline = lum > 0.55f;
    float o = TextHalos::OutlinePx(px);
    for (const std::string& line : lines) {
        ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0, line.c_str());
        float x = r.x;
        if (t->alignment == TextAlign::Center) x = r.x + (r.width - size.x) * 0.5f;
        if (t->alignment == TextAlign::Right) x = r.right() - size.x;
        float ly = y + (lineH - px) * 0.5f;
        // The outline as one halo per glyph where the atlas has them, else as the copies the
        // halos stand for.
        if (outline && !imgui_.halos().AddText(dl, font, px, V(x, ly),
                                               IM_COL32(20, 28, 36, int(255 * t->color.a)),
                                               line.c_str(), line.c_str() + line.size())) {
            ImU32 shadow =
                IM_COL32(20, 28, 36, int(std::lround(255 * TextHalos::kShade * t->color.a)));
            // Four diagonal copies make the outline; one lower copy a drop shadow.
            for (int k = 0; k < 4; ++k) {
                float dx = (k & 1) ? o : -o, dy = (k & 2) ? o : -o;
                dl.AddText(font, px, V(x + dx, ly + dy), shadow, line.c_str());
            }
            dl.AddText(font, px, V(x, ly + o * TextHalos::kDrop), shadow, line.c_str());
        }
        dl.AddText(font, px, V(x, ly), Col(t->color), line.c_str());
        y += lineH;
    }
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
    GLuint tex = renderer_.MapView(&map, t.position(), yaw, cam->viewSize, cam->height, px);
    ImTextureID id = (ImTextureID)(intptr_t)tex;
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
        imgui_.shapes().CircleFilled(dl, shadowAt, shadowRadius, IM_COL32(0, 0, 0, 60), 64);
    // GL textures start at the bottom row.
    UiShapes::ImageRounded(dl, id, a, b, V(0, 1), V(1, 0), IM_COL32_WHITE, radius, 0, !rimHidden);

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
                if (pass == 1) imgui_.shapes().CircleFilled(dl, q, width * 0.5f, col, 12);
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
        const bool square = m.shape == MinimapMark::Shape::Square;
        if (square != ground) continue;
        const ImU32 col = Col(m.color);
        const float yaw = m.yawDeg * kDeg2Rad;
        const Vec3 across{std::cos(yaw), 0, -std::sin(yaw)};  // the mark's own x axis
        const Vec3 along{std::sin(yaw), 0, std::cos(yaw)};
        ImVec2 at = onMap(m.position);
        const float dx = at.x - c.x, dy = at.y - c.y, away = std::sqrt(dx * dx + dy * dy);
        if (square) {
            if (away > radius) continue;
            const float h = m.size * 0.5f;
            ImVec2 q[4];
            const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int i = 0; i < 4; ++i)
                q[i] = onMap(m.position + across * (corner[i][0] * h) + along * (corner[i][1] * h));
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
        imgui_.shapes().CircleFilled(dl, at, r + line, edge, 20);
        imgui_.shapes().CircleFilled(dl, at, r, col, 20);
        imgui_.shapes().CircleFilled(dl, at, r * 0.4f, IM_COL32(255, 255, 255, 255), 12);
    }
}

}  // namespace furrow

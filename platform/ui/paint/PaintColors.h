#pragma once
#include <imgui.h>

#include "platform/core/Color.h"
#include "platform/ui/UiTypes.h"

namespace furrow::paint {

/// A colour as ImGui packs it, its alpha scaled by `alphaScale`.
ImU32 Col(const Color& c, float alphaScale = 1);
/// `a` tinted by `b` (a pressed or disabled button's colour).
Color Mul(const Color& a, const Color& b);
/// Darker by the factor `k` (below 1).
Color Shade(const Color& c, float k);
/// `k` of the way to white.
Color Lighten(const Color& c, float k);
inline ImVec2 V(float x, float y) { return ImVec2(x, y); }
/// A corner radius in reference pixels on screen, never more than half the box's shorter side.
float Radius(float r, float scale, const ScreenRect& rect);

}  // namespace furrow::paint

#pragma once
#include <vector>

#include "platform/ui/UiTypes.h"

namespace furrow {

class World;
class GameObject;
class Widget;

/// One widget placed on the screen, in draw order.
struct UiElement {
    Widget* widget = nullptr;
    GameObject* object = nullptr;
    /// Screen rectangle in pixels (top-left origin), after canvas scaling and the local scales of
    /// the object and its parents.
    ScreenRect rect;
    /// Screen pixels per reference pixel for this widget (canvas scale times local scales, taken
    /// on the vertical axis): multiply font sizes and corner radii by it.
    float scale = 1;
    int sortOrder = 0;
};

/// Lays out every widget of the live scenes for a screen size. Hidden objects (and their children)
/// are left out; disabled widgets too.
class UiLayout {
  public:
    /// All visible widgets in draw order: by canvas sort order, then scene order.
    static std::vector<UiElement> Build(const World& world, float screenWidth, float screenHeight);
    /// The topmost raycast-target element under the point, or null.
    static const UiElement* HitTest(const std::vector<UiElement>& elements, float x, float y);
    /// The screen rectangle of one object (with or without widgets), or nothing when it is not a
    /// UI object. `scale`, when given, gets its scale as a widget there would have it (the
    /// canvas's, the player's UI scale and the local scales).
    static bool RectOf(const GameObject& object, float screenWidth, float screenHeight,
                       ScreenRect& out, float* scale = nullptr);
};

}  // namespace furrow

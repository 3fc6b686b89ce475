/*
 * Turns an anchor preset into stored anchors, pivot and size, and turns those fields into a
 * rectangle inside a given parent. Layout works from the parent passed in on each call, so a
 * resized parent needs no new Place.
 */
#include "platform/ui/UiRect.h"

namespace furrow {

void UiRect::Place(Anchor anchor, UiVec2 position, UiVec2 size) {
    UiVec2 a{0.5f, 0.5f};
    switch (anchor) {
        case Anchor::TopLeft:
            a = {0, 0};
            break;
        case Anchor::Top:
            a = {0.5f, 0};
            break;
        case Anchor::TopRight:
            a = {1, 0};
            break;
        case Anchor::Left:
            a = {0, 0.5f};
            break;
        case Anchor::Center:
            a = {0.5f, 0.5f};
            break;
        case Anchor::Right:
            a = {1, 0.5f};
            break;
        case Anchor::BottomLeft:
            a = {0, 1};
            break;
        case Anchor::Bottom:
            a = {0.5f, 1};
            break;
        case Anchor::BottomRight:
            a = {1, 1};
            break;
        case Anchor::Stretch:
            anchorMin = {0, 0};
            anchorMax = {1, 1};
            pivot = {0.5f, 0.5f};
            anchoredPosition = position;
            // Margins on each side shrink the box by twice their size.
            sizeDelta = {-2 * size.x, -2 * size.y};
            return;
    }
    // Sharing one point for anchor and pivot lines up matching corners. TopRight with position x
    // -20 and width 100 in a parent 1000 wide puts the pivot at 980 and the left edge at 880.
    anchorMin = anchorMax = pivot = a;
    anchoredPosition = position;
    sizeDelta = size;
}

ScreenRect UiRect::Layout(const ScreenRect& parent) const {
    const float ax0 = parent.x + anchorMin.x * parent.width;
    const float ax1 = parent.x + anchorMax.x * parent.width;
    const float ay0 = parent.y + anchorMin.y * parent.height;
    const float ay1 = parent.y + anchorMax.y * parent.height;
    ScreenRect r;
    // For Stretch with a margin of 10 in a parent 1000 wide, sizeDelta is -20, so the width is 980
    // and x comes out as 500 - 490 = 10.
    r.width = (ax1 - ax0) + sizeDelta.x;
    r.height = (ay1 - ay0) + sizeDelta.y;
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    r.x = px - pivot.x * r.width;
    r.y = py - pivot.y * r.height;
    return r;
}

}  // namespace furrow

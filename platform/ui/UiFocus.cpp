/*
 * Moves one highlight between buttons by comparing their centres on a fixed layout size. Move
 * first drops a stale focus, then gathers the pressable buttons, and either picks a starting one
 * or scores the others by direction. Focus changes go through Set, which keeps the buttons' own
 * flags in step with the stored pointer.
 */
#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"

namespace furrow {
namespace {

// Directions are judged on the reference layout; only the geometry between buttons matters.
constexpr float kWidth = 1920, kHeight = 1080;

bool Centre(const Button& b, float& x, float& y) {
    ScreenRect r;
    if (!UiLayout::RectOf(b.gameObject(), kWidth, kHeight, r)) return false;
    x = r.x + r.width / 2;
    y = r.y + r.height / 2;
    return true;
}

}  // namespace

std::vector<Button*> UiFocus::Candidates(GameObject& root) {
    std::vector<Button*> out;
    for (Button* b : root.GetComponentsInChildren<Button>())
        if (b->CanPress()) out.push_back(b);
    return out;
}

void UiFocus::Set(Button* b) {
    // Clearing the old flag before setting the new one leaves the flag true when the same button
    // is set again.
    if (focused_) focused_->focused = false;
    focused_ = b;
    if (focused_) focused_->focused = true;
}

void UiFocus::Clear() { Set(nullptr); }

void UiFocus::Validate(GameObject& root) {
    if (!focused_) return;
    if (!focused_->CanPress() || !focused_->gameObject().IsDescendantOf(&root)) Clear();
}

void UiFocus::Move(GameObject& root, Direction direction) {
    Validate(root);
    const std::vector<Button*> all = Candidates(root);
    if (all.empty()) return Clear();
    float fx = 0, fy = 0;
    if (!focused_ || !Centre(*focused_, fx, fy)) {
        // Start at the top-left button.
        Button* first = nullptr;
        float best = std::numeric_limits<float>::max();
        for (Button* b : all) {
            float x = 0, y = 0;
            // Height counts double, so a higher button tends to win: a centre at (500, 100) scores
            // 700 and beats one at (100, 400) with 900.
            if (Centre(*b, x, y) && x + y * 2 < best) best = x + y * 2, first = b;
        }
        return Set(first ? first : all.front());
    }
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : all) {
        if (b == focused_) continue;
        float x = 0, y = 0;
        if (!Centre(*b, x, y)) continue;
        const float dx = x - fx, dy = y - fy;
        float along = 0, across = 0;
        switch (direction) {
            case Direction::Up:
                along = -dy, across = dx;
                break;
            case Direction::Down:
                along = dy, across = dx;
                break;
            case Direction::Left:
                along = -dx, across = dy;
                break;
            case Direction::Right:
                along = dx, across = dy;
                break;
        }
        // Buttons behind, or no more than one pixel ahead, do not count as lying in this
        // direction.
        if (along <= 1) continue;
        // Going right, a button 300 ahead and level scores 300, which beats one 100 ahead but 120
        // off the line, at 340.
        const float score = along + 2 * std::fabs(across);
        if (score < bestScore) bestScore = score, best = b;
    }
    // With nothing in that direction the focus stays put; it does not wrap round.
    if (best) Set(best);
}

bool UiFocus::Press() { return focused_ && focused_->Press(); }

}  // namespace furrow

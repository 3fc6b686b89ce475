#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"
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

/// The pressable button of row `row` of `list` nearest across to `x` (the list scrolled to
/// show the row first), or null.
Button* InRow(ScrollList& list, int row, float x) {
    list.Reveal(row);
    GameObject* r = list.rows[size_t(row)];
    Button* best = nullptr;
    float bestGap = std::numeric_limits<float>::max();
    for (Button* b : r ? UiFocus::Candidates(*r) : std::vector<Button*>{}) {
        float bx = 0, by = 0;
        if (Centre(*b, bx, by) && std::fabs(bx - x) < bestGap)
            bestGap = std::fabs(bx - x), best = b;
    }
    return best;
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
    if (!focused_->gameObject().IsDescendantOf(&root)) return Clear();
    if (focused_->CanPress()) return;
    // A list scrolled by the wheel past the focused row: the focus stays with the nearest row in
    // view.
    ScrollList* list = ScrollList::Holding(focused_->gameObject());
    const int row = list ? list->RowOf(focused_->gameObject()) : -1;
    if (row >= 0 && list->isActiveAndEnabled() && !list->InView(row)) {
        float x = 0, y = 0;
        Centre(*focused_, x, y);
        const int near =
            row < list->first() ? list->first() : list->first() + list->visibleRows - 1;
        if (Button* b = near >= 0 && near < list->count() ? InRow(*list, near, x) : nullptr)
            return Set(b);
    }
    Clear();
}

void UiFocus::Move(GameObject& root, Direction direction) {
    Validate(root);
    const std::vector<Button*> all = Candidates(root);
    if (all.empty()) return Clear();
    float fx = 0, fy = 0;
    if (!focused_ || !Centre(*focused_, fx, fy)) {
        // Start at the top-left button; on a panel with a list, at the list's.
        const bool list = std::any_of(all.begin(), all.end(), [](const Button* b) {
            return ScrollList::Holding(b->gameObject()) != nullptr;
        });
        Button* first = nullptr;
        float best = std::numeric_limits<float>::max();
        for (Button* b : all) {
            float x = 0, y = 0;
            if (list && !ScrollList::Holding(b->gameObject())) continue;
            if (Centre(*b, x, y) && x + y * 2 < best) best = x + y * 2, first = b;
        }
        return Set(first ? first : all.front());
    }
    // Up and down in a list walk its rows, scrolling past the ends of the view; past the list's
    // own ends the focus leaves it as anywhere else.
    if (direction == Direction::Up || direction == Direction::Down)
        if (ScrollList* list = ScrollList::Holding(focused_->gameObject())) {
            const int next =
                list->RowOf(focused_->gameObject()) + (direction == Direction::Down ? 1 : -1);
            if (next >= 0 && next < list->count())
                if (Button* b = InRow(*list, next, fx)) return Set(b);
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
        if (along <= 1) continue;
        const float score = along + 2 * std::fabs(across);
        if (score < bestScore) bestScore = score, best = b;
    }
    if (best) Set(best);
}

bool UiFocus::Press() { return focused_ && focused_->Press(); }

}  // namespace furrow

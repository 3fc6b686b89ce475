/*
 * Shows a window of `visibleRows` rows over a longer list by switching row objects on and off and
 * moving those in view. Scrolling by wheel, by Reveal or at Awake ends in ScrollTo, which clamps
 * the first row and then places the rows and the thumb from it.
 */
#include "platform/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace furrow {

void ScrollList::ScrollTo(int row) {
    // Ten rows with four visible can start at 6 at the latest; a list shorter than its view gives
    // 0, which keeps the clamp's range valid.
    const int last = std::max(0, count() - std::max(1, visibleRows));
    first_ = std::clamp(row, 0, last);
    for (int i = 0; i < count(); ++i) {
        GameObject* r = rows[size_t(i)];
        if (!r) continue;
        const bool shown = InView(i);
        if (shown)
            if (auto* rect = r->GetComponent<UiRect>())
                rect->anchoredPosition.y = firstRowY + float(i - first_) * rowStep;
        if (r->activeSelf() != shown) r->SetActive(shown);
    }
    if (!thumb) return;
    auto* rect = thumb->GetComponent<UiRect>();
    const bool scrolls = count() > visibleRows && trackHeight > 0;
    thumb->SetActive(scrolls);
    if (!rect || !scrolls) return;
    const float share = float(visibleRows) / float(count());
    rect->sizeDelta.y = std::max(trackHeight * share, std::min(40.0f, trackHeight));
    // `scrolls` guarantees a divisor above zero. On a 400 track with ten rows, four visible, the
    // thumb is 160 tall and first row 3 puts it at 240 * 3 / 6 = 120.
    rect->anchoredPosition.y =
        (trackHeight - rect->sizeDelta.y) * float(first_) / float(count() - visibleRows);
}

void ScrollList::Reveal(int row) {
    if (row < 0 || row >= count() || InView(row)) return;
    // With rows 2 to 5 in view, revealing 7 starts the view at 4, making 7 its last row.
    ScrollTo(row < first_ ? row : row - visibleRows + 1);
}

int ScrollList::RowOf(const GameObject& object) const {
    for (int i = 0; i < count(); ++i) {
        const GameObject* r = rows[size_t(i)];
        if (r && (&object == r || object.IsDescendantOf(r))) return i;
    }
    return -1;
}

ScrollList* ScrollList::Holding(const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent())
        if (auto* list = o->GetComponent<ScrollList>(); list && list->RowOf(object) >= 0)
            return list;
    return nullptr;
}

void ScrollList::Update() {
    const Pointer& pointer = Pointer::Current();
    if (pointer.wheel() == 0) return;
    ScreenRect box;
    if (!UiLayout::RectOf(gameObject(), pointer.windowWidth(), pointer.windowHeight(), box) ||
        !box.Contains(pointer.x(), pointer.y())) {
        wheelCarry_ = 0;
        return;
    }
    // Turned away from the player the wheel shows the rows above, as in every list.
    wheelCarry_ += pointer.wheel();
    // Truncating toward zero keeps the carry's sign: -1.25 scrolls one row down and leaves -0.25.
    const float whole = std::trunc(wheelCarry_);
    wheelCarry_ -= whole;
    ScrollBy(-int(whole));
}

}  // namespace furrow

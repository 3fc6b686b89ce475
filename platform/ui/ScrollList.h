#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// A list longer than its box. The rows (UI objects anchored at the top of this object, in
/// order) are shown `visibleRows` at a time, one `rowStep` below the other from `firstRowY`;
/// the rows out of view are hidden, so they are neither drawn nor pressed. The mouse wheel over
/// the box scrolls it a row a notch, and the keyboard and gamepad focus scrolls it as it walks
/// past the first or last row in view (UiFocus), so the focused row is always in view. A thumb,
/// when given, shows which part of the list is in view along a track of `trackHeight`.
class ScrollList : public Component {
  public:
    std::vector<GameObject*> rows;
    int visibleRows = 4;
    float firstRowY = 0;
    float rowStep = 100;
    /// Anchored at the top of its track; its height and place follow the view.
    GameObject* thumb = nullptr;
    float trackHeight = 0;

    int count() const { return int(rows.size()); }
    /// The first row in view.
    int first() const { return first_; }
    bool InView(int row) const { return row >= first_ && row < first_ + visibleRows; }
    /// Scrolls so the view starts at `row`, as far as the list goes.
    void ScrollTo(int row);
    void ScrollBy(int rowCount) { ScrollTo(first_ + rowCount); }
    /// Scrolls as little as brings `row` into view.
    void Reveal(int row);

    /// The row holding `object` (the row itself or anything inside it), or -1.
    int RowOf(const GameObject& object) const;
    /// The list with a row holding `object`, or null.
    static ScrollList* Holding(const GameObject& object);

    void Awake() override { ScrollTo(first_); }
    void Update() override;

  private:
    int first_ = 0;
    float wheelCarry_ = 0;  // part notches of a smooth wheel, kept for the next frame
};

}  // namespace furrow

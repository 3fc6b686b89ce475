/*
 * Packs rectangles into shelves on a limited set of pages and takes them back for reuse. Allocate
 * tries the pages in order through Fit, which picks or makes a shelf and lets Take cut the place
 * from it; Free puts the span back and joins empty neighbours. Both rely on a page's shelves lying
 * in order without holes from row 0 to `top`. The sizes in a Place leave out the gap, which Take
 * and Free add themselves.
 */
#include "platform/ui/paint/SkinShelves.h"

#include <algorithm>

namespace furrow {

SkinShelves::SkinShelves(int side, int rowStep, size_t maxPages, int gap)
    : side_(side), rowStep_(rowStep), gap_(gap), maxPages_(maxPages) {}

std::optional<SkinShelves::Place> SkinShelves::Allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w + gap_ > side_ || h + gap_ > side_) return std::nullopt;
    Place at;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (Fit(int(i), w, h, at)) return at;
    if (pages_.size() >= maxPages_) return std::nullopt;
    pages_.emplace_back();
    // A fresh page can still fail, as rows grow in whole steps: with side 1000, step 300 and gap
    // 2, a height of 950 would need 1200 rows. The unused page is then removed.
    if (Fit(int(pages_.size() - 1), w, h, at)) return at;
    pages_.pop_back();
    return std::nullopt;
}

SkinShelves::Shelf& SkinShelves::NewShelf(Page& page, size_t index, int y, int height) {
    Shelf shelf;
    shelf.y = y;
    shelf.height = height;
    shelf.free.push_back({0, side_});
    return *page.shelves.insert(page.shelves.begin() + std::ptrdiff_t(index), std::move(shelf));
}

void SkinShelves::Take(Shelf& shelf, size_t span, int w, int pageIndex, int h, Place& at) {
    Span& s = shelf.free[span];
    at = {pageIndex, s.x, shelf.y, w, h};
    // A free span {0, 256} giving 30 columns with a gap of 2 becomes {32, 224}; one that is used
    // up is removed.
    s.x += w + gap_;
    s.width -= w + gap_;
    if (s.width == 0) shelf.free.erase(shelf.free.begin() + std::ptrdiff_t(span));
    ++pages_[size_t(pageIndex)].live;
}

bool SkinShelves::Fit(int pageIndex, int w, int h, Place& at) {
    Page& page = pages_[size_t(pageIndex)];
    const int need = h + gap_, wide = w + gap_;
    // A shelf in use that fits it without wasting more than half its height, the lowest such.
    Shelf* best = nullptr;
    size_t bestSpan = 0;
    for (Shelf& shelf : page.shelves) {
        // A skin 30 high with a gap of 2 takes shelves 32 to 64 high. Empty ones are left to the
        // next step, which can cut them to size.
        if (shelf.height < need || shelf.height > need * 2 || shelf.Empty(side_)) continue;
        if (best && shelf.height >= best->height) continue;
        for (size_t i = 0; i < shelf.free.size(); ++i)
            if (shelf.free[i].width >= wide) {
                best = &shelf;
                bestSpan = i;
                break;
            }
    }
    if (best) {
        Take(*best, bestSpan, w, pageIndex, h, at);
        return true;
    }
    // Else the smallest empty shelf it fits in, cut to its height (the rest stays empty).
    size_t empty = page.shelves.size();
    for (size_t i = 0; i < page.shelves.size(); ++i) {
        const Shelf& shelf = page.shelves[i];
        if (shelf.height >= need && shelf.Empty(side_) &&
            (empty == page.shelves.size() || shelf.height < page.shelves[empty].height))
            empty = i;
    }
    if (empty < page.shelves.size()) {
        Shelf& shelf = page.shelves[empty];
        if (shelf.height > need) {
            const int rest = shelf.height - need;
            shelf.height = need;
            // An empty shelf at row 100, 50 high, cut for 32 leaves a new one at row 132, 18 high.
            // The insertion can move the shelves in memory, so `shelf` is not used after it and
            // Take gets a fresh lookup.
            NewShelf(page, empty + 1, shelf.y + need, rest);
        }
        Take(page.shelves[empty], 0, w, pageIndex, h, at);
        return true;
    }
    // Else a new shelf on top, the page grown to hold it.
    if (page.top + need > page.rows) {
        int rows = std::max(page.rows, rowStep_);
        while (rows < page.top + need) rows += rowStep_;
        // Checked before the page is changed, so a failed Fit leaves it as it was.
        if (rows > side_) return false;
        page.rows = rows;
    }
    Shelf& shelf = NewShelf(page, page.shelves.size(), page.top, need);
    page.top += need;
    Take(shelf, 0, w, pageIndex, h, at);
    return true;
}

// `place` must be one still held: a second call, or one after its page was emptied, could free
// columns that now belong to another skin.
void SkinShelves::Free(const Place& place) {
    Page& page = pages_[size_t(place.page)];
    auto shelf = std::find_if(page.shelves.begin(), page.shelves.end(),
                              [&](const Shelf& s) { return s.y == place.y; });
    if (shelf == page.shelves.end()) return;
    --page.live;
    // The span back in x order, joined with the free spans it touches.
    const int end = place.x + place.width + gap_;
    auto& free = shelf->free;
    auto next = std::lower_bound(free.begin(), free.end(), place.x,
                                 [](const Span& s, int x) { return s.x < x; });
    next = free.insert(next, {place.x, end - place.x});
    // With gap 2, giving back x 32, width 30 between free spans {0, 32} and {64, 192} makes {32,
    // 224} here, then {0, 256} below.
    if (next + 1 != free.end() && next->x + next->width == (next + 1)->x) {
        next->width += (next + 1)->width;
        free.erase(next + 1);
    }
    if (next != free.begin() && (next - 1)->x + (next - 1)->width == next->x) {
        (next - 1)->width += next->width;
        free.erase(next);
    }
    if (!shelf->Empty(side_)) return;
    // An empty shelf joins the empty shelves round it; empty shelves on top give their rows back.
    size_t i = size_t(shelf - page.shelves.begin());
    if (i + 1 < page.shelves.size() && page.shelves[i + 1].Empty(side_)) {
        page.shelves[i].height += page.shelves[i + 1].height;
        page.shelves.erase(page.shelves.begin() + std::ptrdiff_t(i + 1));
    }
    if (i > 0 && page.shelves[i - 1].Empty(side_)) {
        page.shelves[i - 1].height += page.shelves[i].height;
        page.shelves.erase(page.shelves.begin() + std::ptrdiff_t(i));
        --i;
    }
    // One step is enough, as this shelf has already taken in an empty one below it. `rows` stays
    // as it is.
    if (i + 1 == page.shelves.size()) {
        page.top = page.shelves[i].y;
        page.shelves.pop_back();
    }
}

// Places handed out on this page are void afterwards; `rows` is kept.
void SkinShelves::Empty(int page) {
    Page& p = pages_[size_t(page)];
    p.shelves.clear();
    p.top = 0;
    p.live = 0;
}

void SkinShelves::Clear() { pages_.clear(); }

}  // namespace furrow

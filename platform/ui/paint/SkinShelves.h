#pragma once
#include <cstddef>
#include <optional>
#include <vector>

namespace furrow {

/// Places for widget skins on a few texture pages, kept apart from the textures themselves. A
/// page is filled in shelves: rows of one height, with skins side by side along them. A skin
/// that goes gives its span of the shelf back, and a shelf left empty joins the empty ones next
/// to it and can be cut again for skins of another height, so pieces that change now and then
/// (a clock, a coin counter) keep reusing the same few places instead of filling the pages.
/// Every place keeps a clear rim of `gap` pixels on its right and above, which it owns.
class SkinShelves {
  public:
    struct Place {
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };

    /// Pages are `side` columns wide and grow in steps of `rowStep` rows up to `side`.
    SkinShelves(int side, int rowStep, size_t maxPages, int gap);

    /// A place for a w x h skin: on a page as it is, on a page grown taller, or on a new page.
    /// None when every page is full.
    std::optional<Place> Allocate(int w, int h);
    /// Gives a place back.
    void Free(const Place& place);
    /// Empties one page, or every page (Clear also forgets the pages).
    void Empty(int page);
    void Clear();

    size_t pages() const { return pages_.size(); }
    /// Rows a page's texture needs; only ever grows while the page is there.
    int rows(int page) const { return pages_[size_t(page)].rows; }
    /// Rows under shelves, and skins held, on a page.
    int used(int page) const { return pages_[size_t(page)].top; }
    int live(int page) const { return pages_[size_t(page)].live; }

  private:
    struct Span {
        int x = 0, width = 0;
    };
    struct Shelf {
        int y = 0, height = 0;
        std::vector<Span> free;  // by x, never touching
        bool Empty(int side) const { return free.size() == 1 && free[0].width == side; }
    };
    struct Page {
        std::vector<Shelf> shelves;  // by y, packed from row 0 up to `top`
        int rows = 0, top = 0, live = 0;
    };
    bool Fit(int page, int w, int h, Place& at);
    Shelf& NewShelf(Page& page, size_t index, int y, int height);
    void Take(Shelf& shelf, size_t span, int w, int pageIndex, int h, Place& at);

    int side_, rowStep_, gap_;
    size_t maxPages_;
    std::vector<Page> pages_;
};

}  // namespace furrow

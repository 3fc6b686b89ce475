// Places for widget skins: a long session of changing pieces keeps reusing freed places, live
// places never overlap or touch, and a full set of pages says so and takes skins again once
// places are given back.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "platform/ui/paint/SkinShelves.h"

namespace furrow {
namespace {

constexpr int kSide = 2048, kStep = 256, kGap = 1;

// Two places with their rims: apart when one ends (rim included) before the other starts.
bool Apart(const SkinShelves::Place& a, const SkinShelves::Place& b) {
    return a.page != b.page || a.x + a.width + kGap <= b.x || b.x + b.width + kGap <= a.x ||
           a.y + a.height + kGap <= b.y || b.y + b.height + kGap <= a.y;
}

// Free mode's screen as the skins see it: a dozen widgets that stand still (the sizes the game
// asks for) and a clock whose text changes a little more than once a second, each new time a new
// skin; a skin not drawn for 300 frames is given back, as the cache does.
TEST(SkinShelves, ALongSessionOfChangingPiecesReusesTheFreedPlaces) {
    SkinShelves shelves(kSide, kStep, 4, kGap);
    const int still[][2] = {{130, 130}, {130, 130}, {130, 130}, {602, 85},  {602, 85}, {82, 66},
                            {316, 222}, {202, 39},  {149, 63},  {142, 170}, {122, 62}, {116, 49}};
    for (const auto& wh : still) ASSERT_TRUE(shelves.Allocate(wh[0], wh[1]));
    std::map<long, SkinShelves::Place> clocks;  // by the frame each was last drawn
    int rowsAtOneMinute = 0;
    for (long frame = 0; frame < 20L * 60 * 60; ++frame) {
        if (frame % 70 == 0) {
            auto place = shelves.Allocate(182, 52);
            ASSERT_TRUE(place) << "frame " << frame;
            clocks[frame] = *place;
        }
        for (auto it = clocks.begin(); it != clocks.end() && it->first + 70 + 300 < frame;) {
            shelves.Free(it->second);
            it = clocks.erase(it);
        }
        if (frame == 3600) rowsAtOneMinute = shelves.rows(0);
    }
    EXPECT_EQ(shelves.pages(), 1u);
    EXPECT_EQ(shelves.rows(0), rowsAtOneMinute) << "the page grew after the first minute";
    EXPECT_LE(shelves.rows(0), 1024);
}

// Random sizes come and go: every live place lies inside its page's rows and clear of every
// other with its rim, and a page whose skins all went is filled from the bottom again.
TEST(SkinShelves, LivePlacesStayApartAndInsideTheirPages) {
    SkinShelves shelves(kSide, kStep, 4, kGap);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> width(1, 700), height(1, 200), coin(0, 2);
    std::vector<SkinShelves::Place> live;
    for (int step = 0; step < 4000; ++step) {
        if (!live.empty() && (coin(random) == 0 || live.size() > 60)) {
            const size_t i = size_t(random() % live.size());
            shelves.Free(live[i]);
            live.erase(live.begin() + std::ptrdiff_t(i));
            continue;
        }
        auto place = shelves.Allocate(width(random), height(random));
        ASSERT_TRUE(place) << "step " << step << ", " << live.size() << " live";
        for (const auto& other : live) ASSERT_TRUE(Apart(*place, other)) << "step " << step;
        ASSERT_LE(place->x + place->width + kGap, kSide);
        ASSERT_LE(place->y + place->height + kGap, shelves.rows(place->page));
        live.push_back(*place);
    }
    for (const auto& p : live) shelves.Free(p);
    for (int page = 0; page < int(shelves.pages()); ++page) {
        EXPECT_EQ(shelves.used(page), 0) << "page " << page;
        EXPECT_EQ(shelves.live(page), 0) << "page " << page;
    }
    auto again = shelves.Allocate(2047, 2047);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->page, 0);
    EXPECT_EQ(again->y, 0);
}

// Short shelves given back join up and hold a taller skin; full pages refuse a skin until one
// is freed or emptied; sizes past a page never get a place.
TEST(SkinShelves, FullPagesAndJoinedShelves) {
    SkinShelves shelves(kSide, kStep, 1, kGap);
    std::vector<SkinShelves::Place> rows;
    for (int i = 0; i < 4; ++i) rows.push_back(*shelves.Allocate(2047, 99));
    shelves.Free(rows[1]);
    shelves.Free(rows[2]);
    auto tall = shelves.Allocate(2047, 199);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->y, 100) << "the two freed shelves in the middle, joined";
    EXPECT_EQ(shelves.rows(0), 512);

    auto whole = shelves.Allocate(2047, 1700);
    EXPECT_FALSE(whole) << "only 1648 rows are left above 400";
    shelves.Empty(0);
    whole = shelves.Allocate(2047, 1700);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->y, 0);
    EXPECT_FALSE(shelves.Allocate(10, 500)) << "one page, and 1701 + 501 rows > 2048";

    for (const auto& [w, h] :
         std::vector<std::pair<int, int>>{{0, 5}, {5, 0}, {2048, 5}, {5, 2048}})
        EXPECT_FALSE(shelves.Allocate(w, h)) << w << "x" << h;
}

}  // namespace
}  // namespace furrow

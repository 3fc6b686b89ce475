// The UI's cheap shapes must look like the ImGui shapes they replace: drawn both ways on the CPU
// and compared pixel by pixel, with and without the atlas's baked corners.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/paint/UiShapes.h"
#include "tests/platform/window/DrawListPicture.h"
#include "tests/platform/window/HeadlessImGui.h"

namespace furrow {
namespace {

using test::DrawListPicture;

float PolygonArea(const std::vector<ImVec2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const ImVec2 &u = p[i], &v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return float(std::fabs(a) * 0.5);
}

std::vector<ImVec2> Ngon(int n, float r) {
    std::vector<ImVec2> p;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * float(i) / float(n);
        p.emplace_back(100 + r * std::cos(a), 100 + r * std::sin(a));
    }
    return p;
}

TEST(UiShapesTriangulate, TrianglesTileTheConvexPolygon) {
    test::HeadlessImGui imgui;
    imgui.AddFont("DejaVuSans.ttf", 20);
    imgui.Build();
    auto dl = imgui.List();
    dl->PathRect(ImVec2(10, 10), ImVec2(210, 60), 14);
    std::vector<ImVec2> roundedBox(dl->_Path.Data, dl->_Path.Data + dl->_Path.Size);
    dl->PathClear();
    const std::vector<std::vector<ImVec2>> polygons = {
        {{0, 0}, {10, 0}, {10, 10}},
        {{0, 0}, {300, 0}, {300, 2}, {0, 2}},
        Ngon(64, 107),
        Ngon(7, 3),
        roundedBox,
    };
    for (const auto& p : polygons) {
        SCOPED_TRACE(p.size());
        std::vector<int> tris;
        UiShapes::Triangulate(p.data(), int(p.size()), tris);
        ASSERT_EQ(tris.size(), (p.size() - 2) * 3);
        // Inside a convex polygon, same-facing triangles whose areas add up to the polygon's
        // neither overlap nor leave a gap.
        double sum = 0;
        for (size_t t = 0; t < tris.size(); t += 3) {
            ASSERT_TRUE(tris[t] >= 0 && tris[t + 2] < int(p.size()));
            const ImVec2 a = p[size_t(tris[t])], b = p[size_t(tris[t + 1])],
                         c = p[size_t(tris[t + 2])];
            const double cross = double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x);
            EXPECT_GE(cross, -1e-3) << "triangle " << t / 3 << " faces the other way";
            sum += std::fabs(cross) * 0.5;
        }
        EXPECT_NEAR(sum, PolygonArea(p), 1e-3 * PolygonArea(p) + 1e-3);
    }
}

struct UiShapesLook : ::testing::Test {
    test::HeadlessImGui imgui;
    UiShapes baked, plain;  // with the atlas's corners, and without (ImGui-style geometry)

    void SetUp() override {
        imgui.AddFont("DejaVuSans.ttf", 20);
        baked.Reserve(imgui.atlas(), 120);
        imgui.Build();
        baked.Bake(imgui.atlas());
    }
    DrawListPicture Picture(const ImDrawList& dl) {
        DrawListPicture p(320, 240);
        p.Draw(dl, imgui.atlas().TexPixelsAlpha8, imgui.atlas().TexWidth, imgui.atlas().TexHeight);
        return p;
    }
    // The same thing drawn two ways: rim pixels of a round corner may differ a little (ImGui
    // cuts the curve into straight pieces, the baked corners are true circles); a seam drawn
    // twice or a gap would differ by far more.
    void ExpectAlike(const ImDrawList& mine, const ImDrawList& imguis, float meanLimit) {
        DrawListPicture a = Picture(mine), b = Picture(imguis);
        EXPECT_LT(DrawListPicture::MaxDifference(a, b), 0.2f);
        EXPECT_LT(DrawListPicture::MeanAlphaDifference(a, b), meanLimit);
    }
};

TEST_F(UiShapesLook, RoundedBoxesMatchImGuisBoxes) {
    struct Case {
        ImVec2 min, max;
        float rounding;
        ImDrawFlags flags;
    };
    const Case cases[] = {
        {{10.3f, 20.7f}, {140.1f, 98.2f}, 12, 0},
        {{10, 20}, {140, 98}, 12, 0},  // on whole pixels
        {{20.5f, 30.25f}, {300.5f, 90.75f}, 9.4f, ImDrawFlags_RoundCornersTop},
        {{20.5f, 30.25f}, {300.5f, 52.75f}, 6, ImDrawFlags_RoundCornersBottom},
        {{40.2f, 40.6f}, {200.9f, 72.1f}, 30, 0},   // a pill (rounding capped)
        {{15.5f, 15.5f}, {235.5f, 215.5f}, 90, 0},  // big corners, 5 % steps
        {{50.1f, 60.1f}, {90.3f, 85.9f}, 0.8f, 0},  // barely rounded
        {{50.1f, 60.1f}, {90.3f, 85.9f}, 7, ImDrawFlags_RoundCornersTopLeft},  // one corner
    };
    const ImU32 col = IM_COL32(200, 120, 40, 128);  // half clear: a seam drawn twice would show
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min.x << "," << c.min.y << " r " << c.rounding);
        auto ref = imgui.List();
        ref->AddRectFilled(c.min, c.max, col, c.rounding, c.flags);
        for (const UiShapes* shapes : {&baked, &plain}) {
            auto mine = imgui.List();
            shapes->RectFilled(*mine, c.min, c.max, col, c.rounding, c.flags);
            ExpectAlike(*mine, *ref, 0.01f);
        }
    }
    // Nine quads, not a fan of slivers.
    auto mine = imgui.List();
    baked.RectFilled(*mine, ImVec2(10.3f, 20.7f), ImVec2(140.1f, 98.2f), col, 12);
    EXPECT_EQ(mine->IdxBuffer.Size, 9 * 6);
}

TEST_F(UiShapesLook, DiscsMatchImGuisDiscs) {
    const ImU32 col = IM_COL32(20, 30, 40, 128);
    for (float r : {2.5f, 11.3f, 107.0f}) {
        SCOPED_TRACE(r);
        auto ref = imgui.List();
        ref->AddCircleFilled(ImVec2(160.4f, 120.7f), r, col, 64);
        for (const UiShapes* shapes : {&baked, &plain}) {
            auto mine = imgui.List();
            shapes->CircleFilled(*mine, ImVec2(160.4f, 120.7f), r, col, 64);
            ExpectAlike(*mine, *ref, 0.03f);
        }
    }
}

// A round picture's shadow under an opaque rim: only the part of the shadow outside the rim is
// drawn, and the result is the same as with the whole shadow disc underneath.
TEST_F(UiShapesLook, AShadowRimLooksLikeTheWholeShadowUnderACover) {
    const ImVec2 c(160.3f, 110.6f);
    const float r = 90, border = 4;
    auto cover = [&](ImDrawList& dl) {
        dl.AddCircleFilled(c, r, IM_COL32(90, 160, 60, 255), 64);
        dl.AddCircle(c, r, IM_COL32_WHITE, 64, border);
    };
    auto ref = imgui.List();
    ref->AddCircleFilled(ImVec2(c.x, c.y + 3.3f), r + border, IM_COL32(0, 0, 0, 60), 64);
    cover(*ref);
    auto mine = imgui.List();
    UiShapes::Crescent(*mine, ImVec2(c.x, c.y + 3.3f), r + border, c, r - 1,
                       r + border * 0.5f - 0.5f, IM_COL32(0, 0, 0, 60), 64);
    cover(*mine);
    DrawListPicture a = Picture(*mine), b = Picture(*ref);
    EXPECT_LT(DrawListPicture::MaxDifference(a, b), 0.03f);
}

}  // namespace
}  // namespace furrow

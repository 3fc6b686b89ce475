// The screenshot comparison lets the software rasteriser's noise pass and fails a wrong picture.
#include <gtest/gtest.h>

#include <random>

#include "tests/platform/window/ReferencePicture.h"

namespace furrow {
namespace {

struct Box {
    int x, y, w, h;
    float r, g, b;
};

/// A 320x180 scene: a sky-to-grass gradient with boxes over it (a tractor, HUD buttons).
RgbPicture Scene(const std::vector<Box>& boxes) {
    RgbPicture p{320, 180, std::vector<float>(320 * 180 * 3)};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            float* px = &p.rgb[size_t(y * p.width + x) * 3];
            const float t = float(y) / float(p.height);
            px[0] = 120 * (1 - t) + 60 * t;
            px[1] = 170 * (1 - t) + 150 * t;
            px[2] = 230 * (1 - t) + 50 * t;
            for (const Box& b : boxes)
                if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) {
                    px[0] = b.r;
                    px[1] = b.g;
                    px[2] = b.b;
                }
        }
    return p;
}

const Box kTractor{140, 80, 40, 50, 210, 40, 30};
const Box kPauseButton{8, 8, 24, 24, 250, 250, 250};
const Box kAccelerator{280, 140, 32, 32, 60, 200, 60};

TEST(ReferencePicture, SlightShadingAndStrayEdgePixelsStillMatch) {
    const RgbPicture ref = Scene({kTractor, kPauseButton, kAccelerator}).Shrunk(160, 90);
    RgbPicture shot = Scene({kTractor, kPauseButton, kAccelerator});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> noise(-4, 4);
    for (float& c : shot.rgb) c = std::clamp(c + noise(rng), 0.f, 255.f);
    // A few hundred pixels drawn quite differently, as edges are from one thread count to the next.
    std::uniform_int_distribution<int> at(0, 320 * 180 - 1);
    for (int i = 0; i < 300; ++i) shot.rgb[size_t(at(rng)) * 3 + 1] = 255;
    const ReferenceMatch m = ComparePictures(shot, ref);
    EXPECT_TRUE(m.matches()) << m.problem;
}

TEST(ReferencePicture, AWrongPictureFails) {
    const RgbPicture ref = Scene({kTractor, kPauseButton, kAccelerator}).Shrunk(160, 90);
    Box moved = kTractor, blue = kTractor;
    moved.x += 40;
    blue.r = 30;
    blue.b = 210;
    const struct {
        const char* what;
        RgbPicture shot;
    } cases[] = {
        {"the tractor moved", Scene({moved, kPauseButton, kAccelerator})},
        {"the tractor painted blue", Scene({blue, kPauseButton, kAccelerator})},
        {"the pause button missing", Scene({kTractor, kAccelerator})},
        {"a flat picture", Scene({{0, 0, 320, 180, 90, 90, 90}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ComparePictures(c.shot, ref).matches());
    }
}

TEST(ReferencePicture, ShrinkingAveragesTheAreaEachPixelCovers) {
    RgbPicture p{3, 1, {0, 0, 0, 90, 90, 90, 180, 180, 180}};
    const RgbPicture one = p.Shrunk(1, 1);
    EXPECT_FLOAT_EQ(one.rgb[0], 90.f);
    const RgbPicture two = p.Shrunk(2, 1);  // each half covers one and a half pixels
    EXPECT_FLOAT_EQ(two.rgb[0], 30.f);
    EXPECT_FLOAT_EQ(two.rgb[3], 150.f);
}

}  // namespace
}  // namespace furrow

// Renders the showcase farm in a real window and checks the pictures are pictures, and the
// pictures they should be. Needs a display (run under xvfb-run); without one the tests skip.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/WindowBackend.h"
#include "scenes/showcase/RenderShowcase.h"
#include "tests/platform/window/ReferencePicture.h"

namespace furrow {
namespace {

/// Asks the window for a screenshot of one frame.
class ShotAt : public Component {
  public:
    int64_t frame = 0;
    std::string path;
    bool* written = nullptr;
    void Update() override {
        if (world().clock().frameCount() != frame) return;
        WindowBackend::Current()->RequestScreenshot(path, [this](bool ok) { *written = ok; });
    }
};

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

std::string ShotDir() {
    const char* dir = std::getenv("FURROW_SHOT_DIR");
    std::string out =
        dir && *dir ? dir : (std::filesystem::temp_directory_path() / "furrow-shots").string();
    std::filesystem::create_directories(out);
    return out;
}

/// Distinct colours in a coarse 4-bit-per-channel histogram, and the share of the most common.
void ColourSpread(const std::string& path, int& distinct, double& topShare, int& w, int& h) {
    int n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << path;
    std::vector<int> hist(4096, 0);
    for (int i = 0; i < w * h; ++i)
        hist[(px[i * 3] >> 4) << 8 | (px[i * 3 + 1] >> 4) << 4 | (px[i * 3 + 2] >> 4)]++;
    stbi_image_free(px);
    distinct = 0;
    int top = 0;
    for (int c : hist) {
        if (c > 0) ++distinct;
        top = std::max(top, c);
    }
    topShare = double(top) / double(w * h);
}

struct ShotCase {
    const char* name;
    ShowcaseOptions::Weather weather;
    int view;
};

class ShowcaseScreenshot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ShowcaseScreenshot, FrameIsAPictureNotAFlatColour) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    const ShotCase& c = GetParam();
    World world;
    ShowcaseOptions o;
    o.weather = c.weather;
    o.view = c.view;
    BuildRenderShowcase(world, o);
    std::string path = ShotDir() + "/showcase-" + c.name + ".png";
    std::filesystem::remove(path);
    bool written = false;
    auto* shot = world.CreateObject("Shot")->AddComponent<ShotAt>();
    shot->frame = 40;
    shot->path = path;
    shot->written = &written;

    WindowOptions wo;
    wo.width = 1280;
    wo.height = 720;
    if (const char* big = std::getenv("FURROW_SHOT_4K"); big && *big) {
        wo.width = 3840;
        wo.height = 2160;
    }
    wo.vsync = false;
    wo.fixedFrameDelta = 1.0 / 60.0;
    wo.audio = false;  // no sound card on a test machine, and nothing to hear
    wo.maxFrames = 45;
    WindowBackend backend(wo);
    int drawCalls = 0;
    backend.onDrawOverlay = [&](ImGuiLayer&) { drawCalls = backend.renderer()->stats().drawCalls; };
    int rc = backend.Run(world);
    if (rc != 0) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    ASSERT_TRUE(written) << path;

    int distinct = 0, w = 0, h = 0;
    double top = 1;
    ColourSpread(path, distinct, top, w, h);
    EXPECT_EQ(w, wo.width);
    EXPECT_EQ(h, wo.height);
    EXPECT_GT(distinct, 60) << "a farm has more than a few colours";
    EXPECT_LT(top, 0.5) << "no single colour should fill half the frame";
    // 1,600 crop cells and the rest of the farm are drawn in a few dozen instanced calls.
    EXPECT_GT(drawCalls, 5);
    EXPECT_LT(drawCalls, 150);
    const ReferenceMatch m = CompareWithReference(path, std::string("showcase-") + c.name);
    EXPECT_TRUE(m.matches()) << m.problem;
}

INSTANTIATE_TEST_SUITE_P(Weathers, ShowcaseScreenshot,
                         ::testing::Values(ShotCase{"clear", ShowcaseOptions::Weather::Clear, 0},
                                           ShotCase{"rain", ShowcaseOptions::Weather::Rain, 1},
                                           ShotCase{"snow", ShowcaseOptions::Weather::Snow, 2}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace furrow

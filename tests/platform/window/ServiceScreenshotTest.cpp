// The ad and consent stand-ins in a real window: drawn over the game where the layout says, and
// answered by clicks that arrive as window events. Needs a display (run under xvfb-run); without
// one the tests skip.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/ads_sdk/RewardedAd.h"
#include "platform/consent_sdk/ConsentInformation.h"
#include "platform/core/World.h"
#include "platform/ui/ServiceLayout.h"
#include "platform/window/WindowBackend.h"
#include "tests/platform/window/TestDisplay.h"

namespace furrow {
namespace {

// The window is opened at this size and the same pair goes into each layout call, so a layout
// rectangle serves directly as pixel coordinates in the screenshot and as a click position.
constexpr int kShotWidth = 1280, kShotHeight = 720;

// An unset or empty FURROW_SHOT_DIR falls back to a folder under the system's temporary directory.
// The folder is created if needed, and one that already exists is no error.
std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("FURROW_SHOT_DIR");
    std::filesystem::path out =
        dir && *dir ? dir : std::filesystem::temp_directory_path() / "furrow-shots";
    std::filesystem::create_directories(out);
    return (out / name).string();
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Decodes the file anew on each call, forced to three channels, so the pixel at column x, row y
// starts at byte (y * w + x) * 3. A point outside the picture is clamped to its edge. A picture
// that can't be loaded gives -1 in each channel, too far from the colours expected below to pass
// for one of them.
Rgb PixelAt(const std::string& path, UiVec2 at) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!px) return {-1, -1, -1};
    const int x = std::clamp(int(at.x), 0, w - 1), y = std::clamp(int(at.y), 0, h - 1);
    const unsigned char* p = px + (y * w + x) * 3;
    Rgb c{p[0], p[1], p[2]};
    stbi_image_free(px);
    return c;
}

// Each channel may be off by at most 23: an expected 0xFA (250) accepts 227 and up.
bool Near(Rgb c, int r, int g, int b) {
    return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
}

// A left click as the window receives it (mouse and touch both arrive as these).
void Click(UiVec2 at) {
    // The press must come before the release. Pushing only queues the events, so the callers run a
    // few frames before they look at the result.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = int(at.x);
        e.button.y = int(at.y);
        SDL_PushEvent(&e);
    }
}

// The world is declared first and so outlives the backend that was opened on it. Tests add their
// systems to the world before calling Open.
struct ServiceWindow : ::testing::Test {
    World world;
    std::unique_ptr<WindowBackend> backend;

    bool Open() {
        WindowOptions o;
        o.width = kShotWidth;
        o.height = kShotHeight;
        o.vsync = false;
        o.resizable = false;
        o.audio = false;
        o.shadows = false;
        backend = std::make_unique<WindowBackend>(o);
        return backend->Open(world);
    }
    // Advances the game by n / 60 seconds in fixed steps, whatever the real time taken: 60 frames
    // are one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) backend->Step(world, 1.0 / 60.0);
    }
    void TearDown() override {
        // The backend is still null when a test skips before Open.
        if (backend) backend->Close();
    }
};

TEST_F(ServiceWindow, RewardedAdvertAndBannersAreDrawnAndTheCloseButtonWorks) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    AdNetworkSettings s = AdNetworkSettings::Defaults();
    for (AdFormat f : {AdFormat::Banner, AdFormat::Rewarded}) s.format(f).latency = {1, 0};
    s.rewarded.watchSeconds = 5;
    // The advert must still be up when the click comes, or the null overlay at the end would say
    // nothing about the button.
    s.autoCloseSeconds = -1;
    auto* net = world.AddSystem<AdNetwork>(s);
    if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 window on this display";

    auto top = BannerView::Create(*net, "b1", AdSize::Banner, AdPosition::TopLeft);
    auto bottom = BannerView::Create(*net, "b2", AdSize::Banner, AdPosition::Bottom);
    top->LoadAd({});
    bottom->LoadAd({});
    Frames(3);
    const std::string banners = ShotPath("services-banners.png");
    ASSERT_TRUE(backend->SaveScreenshot(banners));
    ServiceWidgets::Strip strip;  // a 320 x 50 banner at the bottom
    const ScreenRect b = ServiceLayout::Strip(strip, kShotWidth, kShotHeight);
    EXPECT_TRUE(
        Near(PixelAt(banners, {b.x + b.width * 0.9f, b.y + b.height * 0.5f}), 0xFA, 0xF6, 0xEC))
        << "the banner strip is drawn where the layout puts it";

    std::shared_ptr<RewardedAd> ad;
    // The second callback argument is ignored; a load that brings no advert shows up as the null
    // pointer asserted below.
    RewardedAd::Load(*net, "r", {}, [&](auto a, auto) { ad = a; });
    Frames(3);
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->Show([&](const Reward&) { ++rewards; });
    // One second into a five-second advert, so this picture shows it before the reward is due.
    Frames(60);
    ASSERT_TRUE(net->overlay());
    const std::string shot = ShotPath("services-rewarded.png");
    ASSERT_TRUE(backend->SaveScreenshot(shot));
    const ServiceWidgets shown = ServiceLayout::Collect(world);
    ASSERT_TRUE(shown.top());
    const ScreenRect close = ServiceLayout::Answers(*shown.top(), kShotWidth, kShotHeight)[0];
    EXPECT_TRUE(Near(PixelAt(shot, {close.x + close.width * 0.1f, close.y + close.height * 0.6f}),
                     0x5C, 0x9E, 0x31))
        << "the green close button";
    const ScreenRect card = ServiceLayout::Card(*shown.top(), kShotWidth, kShotHeight);
    EXPECT_TRUE(Near(PixelAt(shot, {card.x + 10, card.y + card.height * 0.5f}), 0xF4, 0xE9, 0xD0))
        << "the cream card";

    // With the second already run this makes seven, past the five to be watched. The counter also
    // catches a reward paid twice.
    Frames(6 * 60);  // watched to the end
    EXPECT_EQ(rewards, 1);
    ASSERT_TRUE(backend->SaveScreenshot(ShotPath("services-reward-earned.png")));
    // Uses the rectangle worked out before the reward, so the button has to stay in the same
    // place.
    Click(close.center());
    Frames(3);
    EXPECT_EQ(net->overlay(), nullptr) << "a click on the close button closes the advert";
}

TEST_F(ServiceWindow, ConsentFormIsDrawnAndAnsweredByAClick) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    auto* consent = world.AddSystem<ConsentInformation>();
    if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    bool done = false;
    consent->Update({}, [](const FormError*) {});
    Frames(3);
    // Set only by a callback without an error; a failure, or no callback at all, leaves it false.
    consent->LoadAndShowConsentFormIfRequired([&](const FormError* e) { done = !e; });
    Frames(3);
    ASSERT_TRUE(consent->form());
    const std::string shot = ShotPath("services-consent.png");
    ASSERT_TRUE(backend->SaveScreenshot(shot));
    const ServiceWidgets shown = ServiceLayout::Collect(world);
    ASSERT_TRUE(shown.top());
    // The second answer is the one that refuses personalised adverts, as the last check shows.
    const ScreenRect no = ServiceLayout::Answers(*shown.top(), kShotWidth, kShotHeight)[1];
    EXPECT_TRUE(
        Near(PixelAt(shot, {no.x + no.width * 0.06f, no.y + no.height * 0.6f}), 0x4F, 0x7C, 0xA8));
    Click(no.center());
    Frames(3);
    // Shows that the form really finished, so the refusal below isn't just the state of a form
    // nobody answered.
    EXPECT_TRUE(done);
    EXPECT_FALSE(consent->personalisedAdsAllowed());
}

}  // namespace
}  // namespace furrow

// Presses on the ad and consent stand-ins in the window: what each press does, without a display
// (the painter's pointer handling needs no ImGui frame).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/ads_sdk/InterstitialAd.h"
#include "platform/ads_sdk/RewardedAd.h"
#include "platform/consent_sdk/ConsentInformation.h"
#include "platform/core/World.h"
#include "platform/ui/paint/ServicePainter.h"
#include "platform/window/ImGuiLayer.h"

namespace furrow {
namespace {

// Presses go to the painter as plain coordinates in a fixed 1280 x 720 window, and the tests check
// both whether the press was taken from the game and what it did to the advert or form. The
// fixture puts adverts and consent forms into a world, finds their rectangles through
// ServiceLayout, and sends a down, a move and an up at points in them. Effects are read after
// running some frames, from the network's overlay, the consent state and the callbacks. The last
// test also presses by name, without coordinates.
constexpr float W = 1280, H = 720;

// Gives the formats listed here the same short latency, so that the two frames the tests run after
// a load are enough for the advert to arrive.
AdNetworkSettings QuickNetwork() {
    AdNetworkSettings s = AdNetworkSettings::Defaults();
    s.initLatency = {1, 0};
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                       AdFormat::RewardedInterstitial, AdFormat::AppOpen})
        s.format(f).latency = {1, 0};
    s.autoCloseSeconds = -1;  // the player closes adverts, as in the window
    return s;
}

UiVec2 Mid(const ScreenRect& r) { return r.center(); }

// Member order matters: net is created inside world, and painter is built on imgui, so world and
// imgui have to be declared before them.
struct Services : ::testing::Test {
    World world;
    AdNetwork* net = world.AddSystem<AdNetwork>(QuickNetwork());
    ImGuiLayer imgui;  // never started: the pointer side does not draw
    ServicePainter painter{imgui};

    // True only when the painter took both the press and the release. Up stands before took in the
    // last line because && would otherwise skip it after a refused Down, and the painter would
    // never hear of the release.
    bool Press(UiVec2 down, UiVec2 up) {
        bool took = painter.Down(world, W, H, down.x, down.y);
        painter.Move(world, W, H, up.x, up.y);
        return painter.Up(world, W, H, up.x, up.y) && took;
    }
    bool Tap(UiVec2 at) { return Press(at, at); }

    /// The card on screen and its answers.
    ScreenRect CardRect() {
        // Collected afresh on each call, so the rectangle belongs to the card that is on top at
        // that moment.
        const ServiceWidgets shown = ServiceLayout::Collect(world);
        EXPECT_TRUE(shown.top()) << "no card on screen";
        return shown.top() ? ServiceLayout::Card(*shown.top(), W, H) : ScreenRect{};
    }
    // Index 0 is an advert's close button or a form's consenting answer, and index 1 is the form's
    // refusal. A missing answer fails the test and yields an empty rectangle, so nothing is read
    // past the end.
    ScreenRect AnswerRect(size_t i) {
        const ServiceWidgets shown = ServiceLayout::Collect(world);
        const auto answers =
            shown.top() ? ServiceLayout::Answers(*shown.top(), W, H) : std::vector<ScreenRect>{};
        EXPECT_LT(i, answers.size()) << "no such answer on screen";
        return i < answers.size() ? answers[i] : ScreenRect{};
    }

    // The advert stays up even if the caller drops the returned pointer, as two tests do. The
    // counter behind closed must live for as long as the advert can still close.
    std::shared_ptr<InterstitialAd> ShowInterstitial(int* closed) {
        std::shared_ptr<InterstitialAd> ad;
        // The callback fills the local ad by reference, so it has to run within the two frames
        // that follow.
        InterstitialAd::Load(*net, "u", {}, [&](auto a, auto) { ad = a; });
        world.RunFrames(2);
        EXPECT_TRUE(ad);
        if (!ad) return ad;
        ad->OnAdFullScreenContentClosed.Add([closed] { ++*closed; });
        ad->Show();
        world.RunFrames(1);
        EXPECT_TRUE(net->overlay());
        return ad;
    }

    // Sets done only when the form finishes without an error; a null result means no form came up.
    // The update needs its frames before the form is asked for, and the form needs more to appear.
    ConsentForm* ShowForm(ConsentInformation& consent, bool* done) {
        consent.Update({}, [](const FormError*) {});
        world.RunFrames(3);
        consent.LoadAndShowConsentFormIfRequired([done](const FormError* e) { *done = !e; });
        world.RunFrames(3);
        return consent.form();
    }
};

TEST_F(Services, CloseButtonClosesTheAdvertOnlyWhenReleasedOnIt) {
    int closed = 0;
    auto ad = ShowInterstitial(&closed);
    ASSERT_TRUE(ad);
    const ScreenRect close = AnswerRect(0);
    const ScreenRect card = CardRect();
    // The close button sits inside the card, which fits the screen.
    EXPECT_GE(close.x, card.x);
    EXPECT_LE(close.bottom(), card.bottom());
    EXPECT_GE(card.x, 0);
    EXPECT_LE(card.bottom(), H);

    EXPECT_TRUE(Press(Mid(close), {5, 5})) << "sliding off the button lets go";
    EXPECT_TRUE(Tap({5, 5})) << "the backdrop takes presses away from the game";
    EXPECT_TRUE(Tap(Mid(card))) << "so does the card";
    // Frames run before the checks, so that a close wrongly started by one of the three presses
    // would show.
    world.RunFrames(2);
    EXPECT_TRUE(net->overlay());
    EXPECT_EQ(closed, 0);

    EXPECT_TRUE(Tap(Mid(close)));
    world.RunFrames(2);
    EXPECT_EQ(net->overlay(), nullptr);
    EXPECT_EQ(closed, 1);
    // Uses the rectangle measured earlier, since AnswerRect would fail with no card left.
    EXPECT_FALSE(Tap(Mid(close))) << "with nothing on screen presses go to the game";
}

TEST_F(Services, ARewardedAdvertCanBeClosedEarlyAndThenEarnsNothing) {
    net->settings().rewarded.watchSeconds = 5;
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::Load(*net, "u", {}, [&](auto a, auto) { ad = a; });
    world.RunFrames(2);
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->Show([&](const Reward&) { ++rewards; });
    world.RunFrames(30);
    ASSERT_TRUE(net->overlay());
    EXPECT_GT(net->overlay()->secondsLeft(), 0);
    EXPECT_TRUE(Tap(Mid(AnswerRect(0))));
    // The long run after the close gives a late reward time to turn up.
    world.RunFrames(400);
    EXPECT_EQ(net->overlay(), nullptr);
    EXPECT_EQ(rewards, 0);
}

struct ConsentAnswers : Services, ::testing::WithParamInterface<bool> {};

TEST_P(ConsentAnswers, ButtonsAnswerTheForm) {
    const bool agree = GetParam();
    auto* info = world.AddSystem<ConsentInformation>();  // answer "wait": only the player answers
    bool done = false;
    ASSERT_TRUE(ShowForm(*info, &done));
    const ScreenRect yes = AnswerRect(0);
    const ScreenRect no = AnswerRect(1);
    EXPECT_LE(yes.right(), no.x) << "the answers do not overlap";
    EXPECT_LE(no.right(), CardRect().right());
    // The corner point (1277, 717) lies on the backdrop: the press is taken but answers nothing.
    EXPECT_TRUE(Tap({W - 3, H - 3}));
    EXPECT_TRUE(Press(Mid(yes), Mid(no))) << "down on one answer, up on the other: neither";
    world.RunFrames(2);
    EXPECT_FALSE(done);
    EXPECT_TRUE(Tap(Mid(agree ? yes : no)));
    world.RunFrames(3);
    EXPECT_TRUE(done);
    // Refusing also counts as an answer, so the status is the same for both parameters and only
    // the personalised flag differs.
    EXPECT_EQ(info->consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(info->personalisedAdsAllowed(), agree);
}

INSTANTIATE_TEST_SUITE_P(Services, ConsentAnswers, ::testing::Bool());

TEST_F(Services, TappingALoadedVisibleBannerOpensItsPage) {
    auto banner = BannerView::Create(*net, "b", AdSize::Banner, AdPosition::BottomRight);
    ServiceWidgets::Strip strip;
    strip.anchor =
        ServiceWidgets::Anchor::BottomRight;  // where a 320 x 50 banner at BottomRight goes
    // Worked out from a hand-made strip, because the place is needed before the banner has loaded.
    const ScreenRect r = ServiceLayout::Strip(strip, W, H);
    EXPECT_FALSE(Tap(Mid(r))) << "nothing is drawn before the advert loaded";
    banner->LoadAd({});
    world.RunFrames(2);
    ASSERT_TRUE(banner->loaded());
    EXPECT_LE(r.right(), W);
    EXPECT_LE(r.bottom(), H);
    EXPECT_NEAR(r.width / r.height, 320.0 / 50.0, 0.01);
    EXPECT_FALSE(Tap({W * 0.5f, H * 0.5f})) << "away from the banner the game has the press";
    // Hiding keeps the loaded advert: Show brings it back to take presses with no second load.
    banner->Hide();
    EXPECT_FALSE(Tap(Mid(r)));
    banner->Show();
    EXPECT_TRUE(Tap(Mid(r)));
    world.RunFrames(2);
    ASSERT_TRUE(net->overlay());
    EXPECT_EQ(net->overlay()->format(), AdFormat::Banner);
}

TEST_F(Services, AnAdvertOverTheConsentFormTakesThePressesFirst) {
    auto* info = world.AddSystem<ConsentInformation>();
    bool answered = false;
    ASSERT_TRUE(ShowForm(*info, &answered));
    int closed = 0;
    ASSERT_TRUE(ShowInterstitial(&closed));
    const ServiceWidgets shown = ServiceLayout::Collect(world);
    ASSERT_EQ(shown.cards.size(), 2u);
    EXPECT_EQ(shown.top()->answers.size(), 1u) << "the advert's close button is on top";
    EXPECT_TRUE(Tap(Mid(AnswerRect(0))));
    world.RunFrames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(answered) << "the form underneath saw nothing";
    // Collected again, because shown dates from before the advert closed.
    EXPECT_EQ(ServiceLayout::Collect(world).top()->answers.size(), 2u) << "now the form is on top";
}

TEST_F(Services, APressFromTheGameReleasedOverAnAdvertIsSwallowed) {
    // Down is called by itself because the advert has to appear between the press and its release.
    EXPECT_FALSE(painter.Down(world, W, H, 10, 10));
    int closed = 0;
    ASSERT_TRUE(ShowInterstitial(&closed));
    const UiVec2 c = Mid(AnswerRect(0));
    EXPECT_TRUE(painter.Up(world, W, H, c.x, c.y)) << "the game must not click beneath it";
    world.RunFrames(2);
    EXPECT_TRUE(net->overlay()) << "nor does the advert close from a press it never saw begin";
}

// Every press the window runs is told by name, and the name alone runs the same press again (a
// replay does so): an answer of the top card, a banner while no card covers it.
TEST_F(Services, PressesAreToldByNameAndRunAgainByIt) {
    std::vector<std::string> told;
    ServiceLayout::pressObserver = [&told](const std::string& name) { told.push_back(name); };
    auto banner = BannerView::Create(*net, "b", AdSize::Banner, AdPosition::BottomRight);
    banner->LoadAd({});
    world.RunFrames(2);
    const ServiceWidgets strips = ServiceLayout::Collect(world);
    ASSERT_EQ(strips.strips.size(), 1u);
    const std::string bannerName = "strip:0:" + strips.strips[0].label;
    EXPECT_TRUE(Tap(Mid(ServiceLayout::Strip(strips.strips[0], W, H))));
    world.RunFrames(2);
    ASSERT_TRUE(net->overlay());
    // The page opened by the tap is closed first, so that the form is the only card when the names
    // are tried.
    net->overlay()->Close();
    world.RunFrames(2);

    auto* info = world.AddSystem<ConsentInformation>();
    bool done = false;
    ASSERT_TRUE(ShowForm(*info, &done));
    EXPECT_FALSE(ServiceLayout::Press(world, bannerName)) << "the form covers the banner";
    EXPECT_FALSE(ServiceLayout::Press(world, "answer:Maybe"));
    EXPECT_TRUE(ServiceLayout::Press(world, "answer:Do not consent"));
    world.RunFrames(3);
    EXPECT_TRUE(done);
    EXPECT_FALSE(info->personalisedAdsAllowed());
    EXPECT_TRUE(ServiceLayout::Press(world, bannerName));
    world.RunFrames(2);
    EXPECT_TRUE(net->overlay()) << "by name, the banner opens its page again";
    // The observer is static and refers to the local told, so it must not outlive this test.
    ServiceLayout::pressObserver = nullptr;
    // The two refused names are missing from the list: a press is told only when it runs, whether
    // by pointer or by name.
    EXPECT_EQ(told, (std::vector<std::string>{bannerName, "answer:Do not consent", bannerName}));
}

}  // namespace
}  // namespace furrow

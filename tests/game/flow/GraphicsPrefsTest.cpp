/*
 * Checks how graphics options travel between the GraphicsOptions struct, the stored keys and the
 * text form of a setting. Two tests run on the fixture, which puts a fresh in-memory store behind
 * Prefs, so they can write raw values with the store and read them back through Load, or the
 * reverse. The last test needs no store, since Set and StoredForm work on text and on an options
 * struct passed in.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/flow/GraphicsPrefs.h"
#include "game/flow/SaveKeys.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {

// Prefs is handed a raw pointer while the fixture keeps ownership. The destructor body runs before
// the members are destroyed, so Prefs lets go of the store while it still exists.
struct GraphicsPrefsStore : ::testing::Test {
    std::unique_ptr<Store> store = Store::InMemory();
    GraphicsPrefsStore() { Prefs::Use(store.get()); }
    ~GraphicsPrefsStore() override { Prefs::Use(nullptr); }
};

TEST_F(GraphicsPrefsStore, EveryOptionRoundTripsUnderItsKey) {
    EXPECT_FALSE(GraphicsPrefs::HasChoice());
    EXPECT_EQ(GraphicsPrefs::Load(), GraphicsOptions{}) << "nothing stored: High, vsync, 60";
    GraphicsOptions o;
    o.shadows = ShadowQuality::Low;
    o.renderScalePercent = 70;
    o.particlePercent = 40;
    o.viewDistancePercent = 60;
    o.vsync = false;
    o.frameRateCap = 0;
    o.fullscreen = true;
    o.showFrameTime = true;
    GraphicsPrefs::Save(o);
    EXPECT_TRUE(GraphicsPrefs::HasChoice());
    // The test never sets o.preset, so the 3 is worked out from parts that match no preset.
    EXPECT_EQ(store->GetInt(keys::kGraphicsQuality), 3) << "custom";
    EXPECT_EQ(store->GetInt(keys::kGraphicsShadows), 1) << "low";
    EXPECT_EQ(store->GetInt(keys::kGraphicsRenderScale), 70);
    EXPECT_EQ(store->GetInt(keys::kWindowFullscreen), 1) << "fullscreen is the window's own key";
    // The key holds the position of the choice, not the rate: a cap of 0 is stored as 2.
    EXPECT_EQ(store->GetInt(keys::kFrameRateCap), 2) << "none, the third choice";
    EXPECT_EQ(GraphicsPrefs::Load(), o.Clamped());
}

TEST_F(GraphicsPrefsStore, APresetAloneBringsItsPartsAndBadValuesAreIgnored) {
    store->SetInt(keys::kGraphicsQuality, 0);  // low
    EXPECT_EQ(GraphicsPrefs::Load(), GraphicsOptions::ForPreset(QualityPreset::Low));
    // A part stored by itself wins over the preset's; wrong kinds and names keep the preset's.
    store->SetInt(keys::kGraphicsRenderScale, 90);
    // A text under a number key is dropped, so shadows stay Off as the Low preset has them.
    store->SetString(keys::kGraphicsShadows, "high");
    store->SetString(keys::kVsync, "no");
    store->SetInt(keys::kShowFrameTime, 7);
    // A number out of range is treated differently from a wrong kind: 300 is pulled to 100, not
    // dropped.
    store->SetInt(keys::kGraphicsViewDistance, 300);
    const GraphicsOptions o = GraphicsPrefs::Load();
    EXPECT_EQ(o.renderScalePercent, 90);
    // The store still says 0 for Low, but a render scale of 90 no longer matches that preset.
    EXPECT_EQ(o.preset, QualityPreset::Custom);
    EXPECT_EQ(o.shadows, ShadowQuality::Off);
    EXPECT_TRUE(o.vsync);
    EXPECT_FALSE(o.showFrameTime);
    EXPECT_EQ(o.viewDistancePercent, 100) << "brought into range";
    store->SetInt(keys::kGraphicsQuality, 9);
    store->SetInt(keys::kGraphicsRenderScale, 100);
    EXPECT_EQ(GraphicsPrefs::Load().shadows, ShadowQuality::High) << "an unknown preset is High";
}

TEST(GraphicsPrefs, SetTakesTheStoredFormsAndRefusesTheRest) {
    GraphicsOptions o;
    std::string error;
    EXPECT_TRUE(GraphicsPrefs::Set(o, keys::kGraphicsQuality, "medium", error));
    EXPECT_EQ(o, GraphicsOptions::ForPreset(QualityPreset::Medium));
    EXPECT_EQ(GraphicsPrefs::NameOf(o, keys::kGraphicsShadows), "low");
    std::string stored;
    // StoredForm sees no options, so "custom" gives 3 even though o holds the Medium parts.
    EXPECT_TRUE(GraphicsPrefs::StoredForm(keys::kGraphicsQuality, "custom", stored, error));
    EXPECT_EQ(stored, "3") << "the preset named, not the one its parts make";
    for (const std::string& key : GraphicsPrefs::Keys()) {
        const std::string value = GraphicsPrefs::ValueOf(o, key);
        EXPECT_FALSE(value.empty()) << key;
        // Each key starts from its own copy, so one key's change cannot hide another's.
        GraphicsOptions again = o;
        EXPECT_TRUE(GraphicsPrefs::Set(again, key, value, error)) << key << ": " << error;
        EXPECT_EQ(again, o) << key;
    }
    struct Case {
        const char *key, *value;
    };
    // The cap's choices end at 2, so "3" is one past the last.
    const Case refused[] = {{keys::kGraphicsQuality, "ultra"}, {keys::kGraphicsShadows, "soft"},
                            {keys::kGraphicsShadows, "3"},     {keys::kVsync, "2"},
                            {keys::kShowFrameTime, "yes"},     {keys::kFrameRateCap, "60fps"},
                            {keys::kFrameRateCap, "3"},        {"Nothing", "1"}};
    for (const Case& c : refused) {
        // Emptied first, or the message of the case before would satisfy the check below.
        error.clear();
        GraphicsOptions before = o;
        EXPECT_FALSE(GraphicsPrefs::Set(o, c.key, c.value, error)) << c.key;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(o, before);
    }
}

}  // namespace
}  // namespace furrow

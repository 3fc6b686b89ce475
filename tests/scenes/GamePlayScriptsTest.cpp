/*
 * Plays each .txt driver script in the gameplay script folder through the whole game. For each one
 * an in-memory store becomes the preferences, a World gets its scenes registered, and ScriptDriver
 * reads the script and acts on that world, with the hooks reaching its autopilot and the objects
 * it places. A non-zero status fails the test with the driver's error text, and the loop still
 * goes on to the next script.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ScriptDriver.h"
#include "game/autopilot/Autopilot.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/Store.h"
#include "scenes/GamePlayScene.h"

namespace furrow {
namespace {

std::vector<std::filesystem::path> Scripts() {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(
             std::filesystem::path(FURROW_TESTS_DIR) / "scripts" / "gameplay"))
        if (e.path().extension() == ".txt") out.push_back(e.path());
    // directory_iterator promises no order; sorting keeps the run order the same everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

// Each driver script plays against a fresh game with a fresh saved game, the way
// `furrow --headless --script` plays it.
TEST(GamePlayScripts, EveryScriptPasses) {
    const auto scripts = Scripts();
    // Without this, an empty folder would pass with nothing played.
    ASSERT_GE(scripts.size(), 4u);
    Log::SetQuiet(true);
    for (const auto& path : scripts) {
        auto store = Store::InMemory();
        Prefs::Use(store.get());
        World world(1);
        world.scenes().Register("Consent", nullptr);
        world.scenes().Register("Services", nullptr);
        world.scenes().Register("MainMenu", [](World& w) { w.CreateObject("MenuRoot"); });
        world.scenes().Register("GamePlay", [](World& w) { BuildGamePlayScene(w); });
        ScriptHooks hooks;
        hooks.autopilot = [&world](bool on, bool keyboard) {
            Autopilot::Of(world).SetOn(
                on, keyboard ? Autopilot::Driver::Keyboard : Autopilot::Driver::Exact);
        };
        hooks.placed = [](GameObject& o) {
            if (auto* body = o.GetComponent<RigidBody>()) body->SetVelocity({});
        };
        std::ostringstream out, err;
        ScriptDriver driver(world, hooks, out, err);
        std::ifstream in(path);
        const int status = driver.Run(in, path.filename().string());
        EXPECT_EQ(status, 0) << path.filename() << ": " << err.str();
        // The store dies at the end of this pass, so Prefs drops its pointer first.
        Prefs::Use(nullptr);
    }
}

}  // namespace
}  // namespace furrow

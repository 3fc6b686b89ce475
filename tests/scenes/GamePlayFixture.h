#pragma once
// A gameplay scene built by the real builder in a world of its own, with an in-memory saved game.
#include <memory>
#include <string>

#include "game/gameplay/GameController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Keys.h"
#include "platform/store/Store.h"
#include "scenes/GamePlayScene.h"

namespace furrow::test {

struct GamePlayFixture {
    std::unique_ptr<Store> store = Store::InMemory();
    std::unique_ptr<World> world;

    /// Selects mode and level in the saved game, registers the scenes and loads "GamePlay".
    GamePlayFixture(const std::string& mode, int level, int tractor = 0,
                    GamePlayAssets assets = GamePlayAssets::Shipped()) {
        Prefs::Use(store.get());
        Prefs::SetString("SelectedMode", mode);
        Prefs::SetInt("SelectedLevel", level);
        Prefs::SetInt("SelectedTractor", tractor);
        world = std::make_unique<World>(7);
        world->scenes().Register("MainMenu", [](World& w) { w.CreateObject("MenuRoot"); });
        world->scenes().Register("GamePlay", [assets](World& w) { BuildGamePlayScene(w, assets); });
        world->scenes().LoadScene("GamePlay");
    }
    ~GamePlayFixture() {
        world.reset();
        Prefs::Use(nullptr);
    }
    GameController& gc() const { return *GameController::instance; }
    /// Runs frames of 1/60 s for `seconds` of real time.
    void Run(double seconds) { world->RunFrames(int(seconds * 60 + 0.5)); }
    /// A key pressed for one frame: skips the intro flight (or closes what a key closes).
    void PressAnyKey() {
        Keys::Current().Press(Key::Enter);
        world->Frame(1.0 / 60);
        Keys::Current().ReleaseAll();
        Keys::Current().BeginFrame();
    }
};

}  // namespace furrow::test

#pragma once
// The real menu scene over the real services scene, with a local ad network that answers
// within a frame, and a fresh saved game per test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/menu/MainMenuPopUp.h"
#include "game/menu/MenuController.h"
#include "platform/ads_sdk/AdOverlay.h"
#include "platform/core/World.h"
#include "platform/input/Keys.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuScene.h"
#include "tests/scenes/ads/AdsTestWorld.h"

namespace furrow::test {

/// One frame with `key` gone down (and let go after it).
inline void TapKey(World& world, Key key) {
    Keys& keys = Keys::Current();
    keys.BeginFrame();
    keys.Press(key);
    world.RunFrames(1);
    keys.Release(key);
    keys.BeginFrame();
}

class MainMenuFixture {
  public:
    explicit MainMenuFixture(AdNetworkSettings network = FastNetwork()) : ads(std::move(network)) {
        Prefs::Use(store.get());
        MainMenuPopUp::instance = nullptr;
        ads.world().scenes().Register("MainMenu", BuildMainMenuScene);
    }
    ~MainMenuFixture() { Prefs::Use(nullptr); }

    /// Services ready (adverts loaded), then the menu, run to its first frames.
    void Open() {
        AdsManager* m = ads.StartServices();
        m->loadScene = false;  // the test opens the menu itself, and only once
        ads.RunSeconds(1.2);
        Reload();
    }
    void Reload() {
        world().scenes().LoadScene("MainMenu");
        world().RunFrames(2);
        menu = MenuController::instance;
        ASSERT_NE(menu, nullptr);
    }

    World& world() { return ads.world(); }
    GameObject* Find(const std::string& name) {
        GameObject* o = world().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    /// Presses the shown button, as a click would.
    bool Press(const std::string& name) {
        GameObject* o = Find(name);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        EXPECT_NE(b, nullptr) << name;
        const bool pressed = b && b->Press();
        world().RunFrames(1);
        return pressed;
    }
    bool Shown(const std::string& name) {
        GameObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) {
        GameObject* o = Find(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        if (!t && o) t = o->GetComponentInChildren<Text>();
        return t ? t->text() : "";
    }
    bool DialogShown() const {
        return MainMenuPopUp::instance && MainMenuPopUp::instance->Dialog->activeSelf();
    }
    /// The question's Yes, then the advert watched to the end and closed.
    void WatchAdvertFromQuestion() {
        MainMenuPopUp::instance->positiveButton->Press();
        ads.RunSeconds(0.1);
        ASSERT_NE(ads.net->overlay(), nullptr) << "an advert opens";
        ads.RunSeconds(5.1);
        ads.net->overlay()->Close();
        ads.RunSeconds(0.5);
    }

    std::unique_ptr<Store> store = Store::InMemory();
    AdsTestWorld ads;
    MenuController* menu = nullptr;
};

}  // namespace furrow::test

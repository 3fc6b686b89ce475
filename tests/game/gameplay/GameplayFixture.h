#pragma once
// Small fixture scenes for the gameplay components: only the objects a case needs.
#include <memory>

#include "game/gameplay/GameController.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"

namespace furrow::test {

struct GameplayFixture {
    std::unique_ptr<Store> store = Store::InMemory();
    World world;
    GameController* gc = nullptr;

    /// A controller with the labels and screens the route and result code writes to. With no
    /// mode stored its set-up does nothing.
    GameplayFixture() {
        Prefs::Use(store.get());
        GameObject* o = world.CreateObject("GameController");
        gc = o->AddComponent<GameController>();
        gc->checkpointText = Label("checkpointText");
        gc->coinsRewardTxt = Label("coinsRewardTxt");
        gc->timeRewardTxt = Label("timeRewardTxt");
        gc->totalRewardTxt = Label("totalRewardTxt");
        gc->resetPosBtn = world.CreateObject("ResetPositionBtn");
        gc->resetPosBtn->SetActive(false);
        gc->arrowDir = world.CreateObject("arrowDir");
        for (int i = 0; i < 2; ++i) {
            gc->confettiFx.push_back(world.CreateObject("confettiFx." + std::to_string(i)));
            gc->confettiFx.back()->SetActive(false);
        }
    }
    ~GameplayFixture() { Prefs::Use(nullptr); }

    Text* Label(const std::string& name) { return world.CreateObject(name)->AddComponent<Text>(); }
    /// An object with a solid collider and this tag, to hand to trigger hooks.
    Collider& Other(const std::string& tag) {
        GameObject* o = world.CreateObject("other-" + tag);
        o->SetTag(tag);
        return *o->AddComponent<BoxCollider>();
    }
};

}  // namespace furrow::test

#include "scenes/BuildList.h"

#include "platform/core/World.h"

namespace furrow {

void RegisterScenes(World& world) {
    auto& scenes = world.scenes();
    scenes.Register("Consent", nullptr);
    scenes.Register("Services", nullptr);
    scenes.Register("MainMenu", nullptr);
    scenes.Register("GamePlay", nullptr);
}

}  // namespace furrow

#pragma once

namespace furrow {
class World;

/// Scene 0: the consent gate and what the player sees while it waits.
void BuildConsentScene(World& world);

}  // namespace furrow

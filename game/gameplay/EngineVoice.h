#pragma once
#include "platform/audio/DroneSound.h"
#include "platform/core/Component.h"

namespace furrow {

/// A vehicle's own engine sound (a pack tractor's), heard in place of the game's while that
/// vehicle is the one driven.
class EngineVoice : public Component {
  public:
    DroneSound sound;
};

}  // namespace furrow

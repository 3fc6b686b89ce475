#pragma once
#include <string>

#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// The settings panel: sound on or off (the button's picture shows which) and the driving
/// control scheme the gameplay scene uses.
class Settings : public Component {
  public:
    GameObject* muteBtn = nullptr;
    /// Texture names of the sound button's pictures: sound off, sound on.
    std::string muteImage;
    std::string unMuteImage;
    GameObject* highlighterSteering = nullptr;
    GameObject* highlighterDirectional = nullptr;

    void OnClickMuteBtn();
    void OnClickSteeringBtn();
    void OnClickDirectionalBtn();

    /// Sets the sound volume from the stored "isMuted" ("true" silences, "false" plays at the
    /// master volume, anything else leaves it); the game calls it at start so a muted game
    /// starts muted.
    static void ApplyStoredVolume();

    void OnEnable() override;

  private:
    void ShowPicture(const std::string& texture);
};

}  // namespace furrow

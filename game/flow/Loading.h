#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace furrow {

class AsyncOperation;
class GameObject;
class Slider;

/// The loading screen between the menu and the gameplay scene. A caller writes the target into
/// `sceneName` and shows the object; showing it loads the scene in the background while the bar
/// fills over 5 s of game time, and the new scene replaces the old one once both are done.
class Loading : public Component {
  public:
    /// Name of the scene to load; written by the caller just before it shows the screen.
    std::string sceneName;
    /// Optional visual panel, shown when loading starts.
    GameObject* panel = nullptr;
    /// The progress bar (0 in the scene data).
    Slider* loadingSlider = nullptr;
    /// True once the bar has finished its fill.
    bool isDelay_Com = false;

    /// Seconds the bar takes to fill.
    static constexpr float kFillSeconds = 5.0f;

    void OnEnable() override;

  private:
    Routine LoadRoutine();
    std::shared_ptr<AsyncOperation> operation_;
};

}  // namespace furrow

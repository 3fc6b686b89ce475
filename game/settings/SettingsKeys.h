#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/UiFocus.h"

namespace furrow {

class KeyBindingRows;
class SettingsPanel;

/// Keyboard and gamepad over the settings panel, wherever it is open: the arrows or the d-pad
/// move the focus over its tabs and rows, Left and Right on a value row change the value by a
/// step, Enter or A presses, Escape or B goes back. While the panel is open (and in the frame
/// it closes) the menu's and the pause screen's own keys stand aside.
class SettingsKeys : public Component {
  public:
    SettingsPanel* panel = nullptr;
    KeyBindingRows* bindings = nullptr;
    UiFocus focus;

    /// Whether a settings panel is open, or took this frame's keys.
    static bool Busy(int64_t frame);

    void OnEnable() override;
    void OnDisable() override;
    /// A panel destroyed while open (its scene unloaded) is closed too.
    void OnDestroy() override;
    void Update() override;

  private:
    int64_t Frame() const;
    int64_t shownFrame_ = -1;
    bool shown_ = false;
    static inline int openPanels_ = 0;
    static inline int64_t lastFrame_ = -1;
};

}  // namespace furrow

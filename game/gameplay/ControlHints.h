#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace furrow {

class GameObject;
class Text;

/// The key controls a first-time player needs, shown once: when the first farming level, the
/// first transport level or free mode hands over control, its hints show for a while, and the
/// saved game remembers that they were shown, so they never come again for that mode.
class ControlHints : public Component {
  public:
    GameObject* panel = nullptr;
    Text* hintText = nullptr;

    /// The hints for a mode and level, or empty when that level shows none.
    static std::string HintsFor(const std::string& mode, int level);
    /// The bit of the mode in the stored key (0 for a mode without hints).
    static int32_t BitOf(const std::string& mode);

    void Update() override;

  private:
    bool decided_ = false;
};

}  // namespace furrow

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace furrow {

class Button;
class Text;

/// The Controls page's key bindings: a button per action and slot shows its key; pressing one
/// waits for the new key or pad button (Escape, or 8 s without one, keeps the old). A key
/// bound elsewhere is swapped, and the notice says so; a keyboard key for a pad slot (or the
/// other way round) and the keys never bound are refused with a word why.
class KeyBindingRows : public Component {
  public:
    struct SlotButton {
        std::string action;
        int slot = 0;
        Button* button = nullptr;
    };
    std::vector<SlotButton> slots;
    /// One line under the table: what to press, what was swapped, what was refused.
    Text* noticeText = nullptr;

    static constexpr float kWaitSeconds = 8;

    void OnClickBindBtn(const std::string& action, int slot);
    void OnClickRestoreDefaultsBtn();
    bool capturing() const { return capturing_; }
    /// Waiting for a key, or started or finished waiting this frame: the panel's navigation
    /// leaves that frame's keys alone.
    bool Busy() const;
    /// Shows the keys in use on every button.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Finish(const std::string& notice);
    void Take(int key);
    int64_t Frame() const;
    bool capturing_ = false;
    std::string action_;
    int slot_ = 0;
    float waited_ = 0;
    int64_t startFrame_ = -1;
    int64_t endFrame_ = -1;
};

}  // namespace furrow

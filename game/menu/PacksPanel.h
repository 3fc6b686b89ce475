#pragma once
// The packs panel of the main menu: one row per pack found (name, author, version, on/off and a
// refused pack's message). Turning a pack on or off is stored at once; the menu is built again
// on leaving the panel, so its levels and skins follow.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace furrow {

class Button;
class Text;

class PacksPanel : public Component {
  public:
    struct Row {
        std::string pack;
        Button* toggle = nullptr;
        Text* state = nullptr;  // the toggle's caption
        /// The pack turned itself off for a fault: on, it shows so in red.
        bool refused = false;
    };
    std::vector<Row> rows;

    /// Turns pack `name` on or off and shows it.
    void OnClickPackToggle(const std::string& name);
    /// True when a pack was turned on or off since the panel was built.
    bool changed() const { return changed_; }

    void Awake() override;

  private:
    void Show(const Row& row) const;
    bool changed_ = false;
};

}  // namespace furrow

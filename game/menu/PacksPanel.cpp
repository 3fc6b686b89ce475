/*
 * Shows whether each pack is on and flips it on a tap. The state is read from PackCatalog on each
 * redraw, so a row holds no copy that could go stale.
 */
#include "game/menu/PacksPanel.h"

#include "game/menu/MenuController.h"
#include "game/packs/PackCatalog.h"
#include "platform/i18n/Phrase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace furrow {
namespace {
constexpr const char* kOn = ShownText("ON");
constexpr const char* kOff = ShownText("OFF");
constexpr Color kOnColor = Color(0.2f, 0.62f, 0.27f, 1);
constexpr Color kOffColor = Color(0.42f, 0.45f, 0.48f, 1);
constexpr Color kRefusedColor = Color(0.75f, 0.25f, 0.2f, 1);
}  // namespace

void PacksPanel::Awake() {
    for (const Row& row : rows) Show(row);
}

void PacksPanel::Show(const Row& row) const {
    const bool on = PackCatalog::IsEnabled(row.pack);
    if (row.state) row.state->SetText(on ? kOn : kOff);
    // Off comes before refused: a refused pack is red only while it is on.
    if (row.toggle) row.toggle->color = !on ? kOffColor : row.refused ? kRefusedColor : kOnColor;
}

void PacksPanel::OnClickPackToggle(const std::string& name) {
    PackCatalog::SetEnabled(name, !PackCatalog::IsEnabled(name));
    // Stays set when a pack is switched off and on again, although the result is then the same.
    changed_ = true;
    for (const Row& row : rows)
        if (row.pack == name) Show(row);
    MenuController::ClickSound();
}

}  // namespace furrow

/*
 * Puts the driving keys on screen once per mode and records that in the saved game. Update polls
 * until the level has started, then decides a single time: HintsFor gives the text, BitOf the
 * mode's flag, and the panel opens only if there is text and the flag is not yet stored.
 */
#include "game/gameplay/ControlHints.h"

#include "game/flow/SaveKeys.h"
#include "game/gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/i18n/Phrase.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"

namespace furrow {
namespace {

// One entry a line: a hint is drawn, and translated, line by line.
const std::string kDrive = std::string(ShownText("Up / Down or W / S: drive")) + "\n" +
                           ShownText("Left / Right or A / D: steer") + "\n" +
                           ShownText("Space: brake");
constexpr const char* kTurn = ShownText("Lift off the throttle to turn tight");
constexpr const char* kReset = ShownText("Stuck? Press RESET");
constexpr const char* kHitchTool = ShownText("Hitch: drive into the glowing tool");
constexpr const char* kHitchTrolley = ShownText("Hitch: drive into the glowing trolley");
constexpr const char* kUnhitch = ShownText("UNHITCH drops it again");

}  // namespace

// Each value is a separate bit, so one stored integer covers the modes: 1 | 4 = 5 means farming
// and free mode are done and transport (2) is still due. Changing a value would misread existing
// saves.
int32_t ControlHints::BitOf(const std::string& mode) {
    if (mode == keys::kFarming) return 1;
    if (mode == keys::kTransport) return 2;
    if (mode == keys::kFreeMode) return 4;
    return 0;
}

// Levels count from 0; free mode ignores the number.
std::string ControlHints::HintsFor(const std::string& mode, int level) {
    const std::string common = std::string(kTurn) + "\n" + kReset;
    if (mode == keys::kFarming && level == 0) return kDrive + "\n" + kHitchTool + "\n" + common;
    if (mode == keys::kTransport && level == 0)
        return kDrive + "\n" + kHitchTrolley + "\n" + common;
    if (mode == keys::kFreeMode)
        return kDrive + "\n" + kHitchTool + "\n" + kUnhitch + "\n" + common;
    return {};
}

void ControlHints::Update() {
    if (decided_) return;
    GameController* gc = GameController::instance;
    if (!gc || !gc->levelStarted) return;  // hints are for driving, not for the intro
    // Set before the checks below, so a level without hints is settled too and the saved values
    // are read in one frame only.
    decided_ = true;
    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    const std::string hints = HintsFor(mode, Prefs::GetInt(keys::kSelectedLevel));
    const int32_t bit = BitOf(mode);
    const int32_t shown = Prefs::GetInt(keys::kControlHintsShown);
    // Leaving here stores nothing: farming level 3 gives no text, so level 0 can still show its
    // hints later.
    if (hints.empty() || bit == 0 || (shown & bit) != 0) return;
    if (hintText) hintText->SetText(hints);
    if (panel) panel->SetActive(true);
    // Stored at once: a restart or a quit in the middle does not bring them back.
    Prefs::SetInt(keys::kControlHintsShown, shown | bit);
}

}  // namespace furrow

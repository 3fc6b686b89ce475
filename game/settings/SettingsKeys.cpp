#include "game/settings/SettingsKeys.h"

#include <limits>

#include "game/settings/KeyBindingRows.h"
#include "game/settings/SettingOption.h"
#include "game/settings/SettingsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Keys.h"
#include "platform/input/NavigationKeys.h"
#include "platform/ui/Button.h"

namespace furrow {
namespace {
using Nav = NavigationKeys::Key;
}

int64_t SettingsKeys::Frame() const { return world().clock().frameCount(); }

bool SettingsKeys::Busy(int64_t frame) { return openPanels_ > 0 || lastFrame_ == frame; }

void SettingsKeys::OnEnable() {
    if (!shown_) ++openPanels_;
    shown_ = true;
    shownFrame_ = Frame();
    focus.Clear();
    // Pad presses recorded while driving (A and B brake, the d-pad steers) are not meant for
    // the panel.
    NavigationKeys::Current().Clear();
}

void SettingsKeys::OnDisable() {
    if (shown_) --openPanels_;
    shown_ = false;
    lastFrame_ = Frame();
    focus.Clear();
}

void SettingsKeys::OnDestroy() {
    if (shown_) --openPanels_;
    shown_ = false;
    // The frame it last took keys in is a frame of its own scene: a later scene or world counts
    // its frames afresh and must not find its keys taken on that number.
    lastFrame_ = std::numeric_limits<int64_t>::min();
}

void SettingsKeys::Update() {
    const int64_t now = Frame();
    lastFrame_ = now;
    // The press that opened the panel is spent; a key being bound is not a move.
    if (now == shownFrame_ || (bindings && bindings->Busy())) return;
    auto& nav = NavigationKeys::Current();
    const Keys& keys = Keys::Current();
    auto asked = [&](Nav padWay, Key key) {
        const bool pad = nav.Take(padWay);
        return keys.WentDown(key) || pad;
    };
    if (asked(Nav::Back, Key::Escape)) {
        if (panel) panel->OnClickBackBtn();
        return;
    }
    GameObject& root = gameObject();
    focus.Validate(root);
    const SettingsPanel::Row* row = panel ? panel->RowOf(focus.focused()) : nullptr;
    struct Move {
        Nav pad;
        Key key;
        UiFocus::Direction direction;
        int step;
    };
    const Move moves[] = {{Nav::Up, Key::Up, UiFocus::Direction::Up, 0},
                          {Nav::Down, Key::Down, UiFocus::Direction::Down, 0},
                          {Nav::Left, Key::Left, UiFocus::Direction::Left, -1},
                          {Nav::Right, Key::Right, UiFocus::Direction::Right, +1}};
    for (const Move& m : moves) {
        if (!asked(m.pad, m.key)) continue;
        if (row && m.step != 0)
            panel->Step(row->option->name, m.step);
        else
            focus.Move(root, m.direction);
    }
    if (asked(Nav::Submit, Key::Enter)) focus.Press();
}

}  // namespace furrow

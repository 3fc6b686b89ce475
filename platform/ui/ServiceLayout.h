#pragma once
// Where the services' widgets sit on the screen, and what a press at a point lands on. Kept
// apart from the drawing so the painter, the pointer handling and tests (without a display) use
// one set of rectangles.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ServiceWidgets.h"
#include "platform/ui/UiTypes.h"

namespace furrow {

class World;

class ServiceLayout {
  public:
    /// What a press at a point lands on. `Blocked`: a card covers the point, so the press
    /// belongs to it but does nothing.
    struct Hit {
        enum class Kind { None, Blocked, Answer, Strip };
        Kind kind = Kind::None;
        const void* target = nullptr;  // the card's or the strip's id
        size_t index = 0;              // the answer of the card, or the strip's place in the list
        bool operator==(const Hit&) const = default;
    };

    /// What every service of the world shows right now.
    static ServiceWidgets Collect(const World& world);

    /// Screen pixels per reference pixel (the 1920x1080 reference, scaled like the game's UI).
    static float Scale(float width, float height);

    /// Screen pixels per reference pixel of a card: Scale times the player's UI scale, grown
    /// only as far as the whole card stays inside the window (shrinking always applies).
    static float CardScale(const ServiceWidgets::Card& card, float width, float height);

    /// A card, centred, and its answers at its foot (one centred, two side by side).
    static ScreenRect Card(const ServiceWidgets::Card& card, float width, float height);
    static std::vector<ScreenRect> Answers(const ServiceWidgets::Card& card, float width,
                                           float height);
    /// A strip at its anchor, a small margin in from the screen's edges.
    static ScreenRect Strip(const ServiceWidgets::Strip& strip, float width, float height);

    /// What a press at (x, y) hits: the top card first (it covers the whole screen), then the
    /// strips from the newest down.
    static Hit HitTest(const ServiceWidgets& widgets, float width, float height, float x, float y);

    /// A press by name, as a replay or a script gives it: "answer:LABEL" for an answer of the
    /// top card, "strip:INDEX:LABEL" for a strip (its place in the list, and its label). Empty
    /// for a hit on nothing pressable.
    static std::string NameOf(const ServiceWidgets& widgets, const Hit& hit);
    /// Runs the named press on what the services show now (telling `pressObserver`); false
    /// when nothing shown answers to the name.
    static bool Press(World& world, const std::string& name);
    /// Told of every press run through Press (a replay recorder keeps them).
    static inline std::function<void(const std::string&)> pressObserver;
};

}  // namespace furrow

#pragma once
// What outside services (an advert network, a consent form) show over the game, as plain
// widgets. The services fill them in; the window lays them out, paints them and runs their
// presses, knowing nothing of the services themselves.
#include <functional>
#include <string>
#include <vector>

namespace furrow {

struct ServiceWidgets {
    /// Where a strip sits, a small margin in from the screen's edges.
    enum class Anchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

    /// A small strip over the game (a banner). Pressing it runs `press`.
    struct Strip {
        const void* id = nullptr;  // the same from frame to frame, so a press can follow it
        Anchor anchor = Anchor::Bottom;
        float width = 320, height = 50;  // reference pixels (a 1920 x 1080 screen)
        std::string label;               // across the middle
        std::string tag;                 // in a corner
        std::function<void()> press;
    };

    /// A button at the foot of a card.
    struct Answer {
        std::string label;
        bool primary = true;  // the way on (green), or the other answer (blue)
        std::function<void()> press;
    };

    /// A card over a dimmed game (a full-screen advert, the consent form). It takes every
    /// press; only its answers do something.
    struct Card {
        const void* id = nullptr;          // the same from frame to frame
        int layer = 0;                     // cards of higher layers lie on top
        float width = 1200, height = 700;  // reference pixels
        float padding = 60;                // reference pixels inside the edge
        std::string title;
        std::string body;             // wrapped below the title
        std::string picture;          // caption of a stand-in picture below the title; empty: none
        std::string status;           // a line above the answers; empty: none
        bool statusDone = false;      // the status is good news (drawn green)
        float progress = -1;          // 0..1, a bar under the status; negative: no bar
        std::vector<Answer> answers;  // one centred, or two side by side
    };

    std::vector<Strip> strips;  // drawn in order, so later strips lie on top
    std::vector<Card> cards;

    /// The card on top, or null.
    const Card* top() const {
        const Card* best = nullptr;
        for (const Card& c : cards)
            if (!best || c.layer >= best->layer) best = &c;
        return best;
    }
};

/// An engine system that shows widgets over the game implements this; the window asks every
/// such system of the world each frame.
class ServiceWidgetSource {
  public:
    virtual ~ServiceWidgetSource() = default;
    /// Adds what is on screen right now.
    virtual void AddWidgets(ServiceWidgets& out) = 0;
};

}  // namespace furrow

/*
 * Places the services' cards and strips, finds what a point hits and runs presses by name. Collect
 * gathers the widgets of every source into a fresh snapshot, and the rectangles are computed from
 * that, the window size and, for cards, the user scale. A press travels as a name: NameOf makes
 * one from a Hit, and Press collects again and looks it up among what is shown at that moment.
 * While a card is up, strips can be neither hit nor pressed.
 */
#include "platform/ui/ServiceLayout.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace furrow {

namespace {

// A rectangle of reference size centred on a point (screen pixels), kept inside the screen.
ScreenRect Centred(float cx, float cy, float w, float h) {
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

// Narrow windows would push a card off the sides: it keeps a margin of 4% on each.
constexpr float kCardRoom = 0.92f;

// Width and height are limited separately, so proportions can change: a 1200x700 card at scale 1
// in a 1000x1080 window becomes 920x700.
ScreenRect Fit(float refW, float refH, float s, float width, float height) {
    const float w = std::min(refW * s, width * kCardRoom),
                h = std::min(refH * s, height * kCardRoom);
    return Centred(width * 0.5f, height * 0.5f, w, h);
}

}  // namespace

std::string ServiceLayout::NameOf(const ServiceWidgets& widgets, const Hit& hit) {
    // The index is checked because a hit found in an earlier snapshot may lie past the end of this
    // one.
    if (hit.kind == Hit::Kind::Answer && widgets.top() && hit.index < widgets.top()->answers.size())
        return "answer:" + widgets.top()->answers[hit.index].label;
    if (hit.kind == Hit::Kind::Strip && hit.index < widgets.strips.size())
        return "strip:" + std::to_string(hit.index) + ":" + widgets.strips[hit.index].label;
    return "";
}

bool ServiceLayout::Press(World& world, const std::string& name) {
    const ServiceWidgets widgets = Collect(world);
    std::function<void()> press;
    if (name.starts_with("answer:")) {
        if (const ServiceWidgets::Card* card = widgets.top())
            for (const auto& answer : card->answers)
                if ("answer:" + answer.label == name) press = answer.press;
    } else if (!widgets.top()) {  // a card covers the strips
        for (size_t i = 0; i < widgets.strips.size() && !press; ++i)
            if (NameOf(widgets, {Hit::Kind::Strip, widgets.strips[i].id, i}) == name)
                press = widgets.strips[i].press;
    }
    // A widget that matches but has no function also ends here, so the observer hears only of
    // presses that run.
    if (!press) return false;
    if (pressObserver) pressObserver(name);
    press();
    return true;
}

ServiceWidgets ServiceLayout::Collect(const World& world) {
    ServiceWidgets widgets;
    for (ServiceWidgetSource* source : world.SystemsOf<ServiceWidgetSource>())
        source->AddWidgets(widgets);
    // Paint order: lower layers first; among equals, the order the services gave.
    std::stable_sort(widgets.cards.begin(), widgets.cards.end(),
                     [](const auto& a, const auto& b) { return a.layer < b.layer; });
    // The last card is now the one top() picks, as both put the later of equal layers above.
    return widgets;
}

float ServiceLayout::Scale(float width, float height) {
    return Canvas::DefaultScaleFactor(width, height);
}

float ServiceLayout::CardScale(const ServiceWidgets::Card& card, float width, float height) {
    const float base = Scale(width, height);
    const float wanted = base * Canvas::UserScale();
    // Shrinking needs no fit check, and a card without a positive size could not be divided by
    // below.
    if (wanted <= base || card.width <= 0 || card.height <= 0) return wanted;
    const float fits = std::min(width * kCardRoom / card.width, height * kCardRoom / card.height);
    // In a 1920x1080 window at user scale 1.5, a 1200x700 card stops at 993.6 / 700, about 1.42. A
    // card too big even at `base` keeps `base`, and Fit then trims its rectangle.
    return std::max(base, std::min(wanted, fits));
}

ScreenRect ServiceLayout::Card(const ServiceWidgets::Card& card, float width, float height) {
    return Fit(card.width, card.height, CardScale(card, width, height), width, height);
}

std::vector<ScreenRect> ServiceLayout::Answers(const ServiceWidgets::Card& card, float width,
                                               float height) {
    const ScreenRect box = Card(card, width, height);
    const float s = CardScale(card, width, height);
    const float h = 120 * s;
    if (card.answers.size() == 1) {
        const float w = std::min(420 * s, box.width * 0.8f);
        return {Centred(box.x + box.width * 0.5f, box.bottom() - 60 * s - h * 0.5f, w, h)};
    }
    std::vector<ScreenRect> out;
    const float gap = 50 * s;
    // Three gaps are set aside, one at each side and one between the answers. At scale 1 a 1200
    // wide box gives 460 each, the first starting 115 in; a 920 wide box gives 385.
    const float w = std::min(460 * s, (box.width - 3 * gap) * 0.5f);
    ScreenRect r{box.x + box.width * 0.5f - gap * 0.5f - w, box.bottom() - 60 * s - h, w, h};
    for (size_t i = 0; i < card.answers.size(); ++i) {
        out.push_back(r);
        r.x += r.width + gap;
    }
    return out;
}

ScreenRect ServiceLayout::Strip(const ServiceWidgets::Strip& strip, float width, float height) {
    using Anchor = ServiceWidgets::Anchor;
    // Strips use the plain scale, so the player's UI scale does not resize them.
    const float s = Scale(width, height);
    const float w = strip.width * s, h = strip.height * s, m = 12 * s;
    // Both axes start centred and each anchor overrides only those it pins. A 320x50 strip at the
    // bottom of a 1920x1080 window lands at 800, 1018.
    float x = (width - w) * 0.5f, y = (height - h) * 0.5f;
    switch (strip.anchor) {
        case Anchor::Top:
            y = m;
            break;
        case Anchor::Bottom:
            y = height - h - m;
            break;
        case Anchor::TopLeft:
            x = m;
            y = m;
            break;
        case Anchor::TopRight:
            x = width - w - m;
            y = m;
            break;
        case Anchor::BottomLeft:
            x = m;
            y = height - h - m;
            break;
        case Anchor::BottomRight:
            x = width - w - m;
            y = height - h - m;
            break;
        case Anchor::Center:
            break;
    }
    return {x, y, w, h};
}

ServiceLayout::Hit ServiceLayout::HitTest(const ServiceWidgets& widgets, float width, float height,
                                          float x, float y) {
    Hit hit;
    if (const ServiceWidgets::Card* card = widgets.top()) {
        // Blocked holds for every point of the screen, even outside the card's rectangle, unless
        // an answer contains it.
        hit.kind = Hit::Kind::Blocked;
        hit.target = card->id;
        const auto answers = Answers(*card, width, height);
        for (size_t i = 0; i < answers.size(); ++i)
            if (answers[i].Contains(x, y)) {
                hit.kind = Hit::Kind::Answer;
                hit.index = i;
            }
        return hit;
    }
    // Walks backwards because later strips lie on top. Testing before the decrement lets the
    // unsigned index stop after 0 and handles an empty list.
    for (size_t i = widgets.strips.size(); i-- > 0;) {
        if (!Strip(widgets.strips[i], width, height).Contains(x, y)) continue;
        hit.kind = Hit::Kind::Strip;
        hit.target = widgets.strips[i].id;
        hit.index = i;
        return hit;
    }
    return hit;
}

}  // namespace furrow

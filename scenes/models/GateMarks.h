#pragma once
// The shapes that tell a route's gates apart without their colours: every gate to drive through
// carries an arrow pointing down into it, and the finish gate a chequered banner.
#include <memory>

namespace furrow {

class Mesh;

class GateMarks {
  public:
    /// A white arrow with a dark rim, pointing down (-Y), standing in the XY plane and seen
    /// alike from both sides; `length` metres from its tail (+Y) to its tip (at y = 0).
    static std::shared_ptr<Mesh> DownArrow(float length);
    /// A banner of `width` x `height` metres, 0.15 m deep, in black and white squares of about
    /// `height` / 2, centred.
    static std::shared_ptr<Mesh> ChequerBanner(float width, float height);
};

}  // namespace furrow

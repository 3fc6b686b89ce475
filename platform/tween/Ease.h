#pragma once

namespace furrow {

/// Shape of a tween's progress over time.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

/// Eased progress for linear progress `t` in [0, 1] (clamped).
float ApplyEase(Ease ease, float t);

}  // namespace furrow

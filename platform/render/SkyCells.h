#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace furrow {

/// A run of cells of the sky's screen grid, counted row by row from the bottom left.
struct SkyCellRun {
    int first = 0;
    int count = 0;
};

/// The cells of a `grid` x `grid` screen grid through which the view sees the sky: those with
/// a corner above the horizon (or a little below it, so no seam shows where the ground ends).
/// `invViewProj` is the inverse of the projection times the camera's rotation. The horizon is
/// a straight line on screen, so each row gives at most one run.
std::vector<SkyCellRun> SkyCellRuns(const Mat4& invViewProj, int grid);

}  // namespace furrow

/*
 * Finds which cells of a screen grid show sky. It turns every grid corner into a view direction,
 * keeps the sine of its elevation, then scans each row for cells whose highest corner clears a
 * limit just below the horizon.
 */
#include "platform/render/SkyCells.h"

#include <algorithm>
#include <cmath>

namespace furrow {

std::vector<SkyCellRun> SkyCellRuns(const Mat4& inv, int grid) {
    std::vector<SkyCellRun> runs;
    if (grid <= 0) return runs;
    // Height of the view direction through each grid corner (the far plane at each corner).
    std::vector<float> up(size_t(grid + 1) * size_t(grid + 1));
    const float* m = inv.m;
    for (int y = 0; y <= grid; ++y)
        for (int x = 0; x <= grid; ++x) {
            const float nx = float(x) / float(grid) * 2 - 1, ny = float(y) / float(grid) * 2 - 1;
            float px = m[0] * nx + m[4] * ny + m[8] + m[12];
            float py = m[1] * nx + m[5] * ny + m[9] + m[13];
            float pz = m[2] * nx + m[6] * ny + m[10] + m[14];
            const float pw = m[3] * nx + m[7] * ny + m[11] + m[15];
            // Dividing by a negative w would reverse the vector, so the sign is flipped here; the
            // size of w does not matter once the length is divided out.
            if (pw < 0) px = -px, py = -py, pz = -pz;
            const float len = std::sqrt(px * px + py * py + pz * pz);
            up[size_t(y) * size_t(grid + 1) + size_t(x)] = len > 0 ? py / len : 1;
        }
    const float kLowest = -0.03f;
    for (int cy = 0; cy < grid; ++cy) {
        int first = -1, last = -1;
        for (int cx = 0; cx < grid; ++cx) {
            const float* row0 = &up[size_t(cy) * size_t(grid + 1) + size_t(cx)];
            const float* row1 = row0 + (grid + 1);
            const float high = std::max(std::max(row0[0], row0[1]), std::max(row1[0], row1[1]));
            if (high < kLowest) continue;
            if (first < 0) first = cx;
            last = cx;
        }
        // Cells are numbered row by row: with grid 4, columns 1 to 3 of row 2 become first 9,
        // count 3.
        if (first >= 0) runs.push_back({cy * grid + first, last - first + 1});
    }
    return runs;
}

}  // namespace furrow

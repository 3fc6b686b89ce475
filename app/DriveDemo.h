#pragma once

namespace furrow {

class World;

/// Headless driving demo: a tractor towing a trailer on a joint drives round a 40 m square on
/// flat ground, steering toward each corner in turn. Prints a line of its path every second of
/// game time (time, x, z, heading) and returns 0 once it is back at the first corner with the
/// trailer still hitched, non-zero otherwise.
int RunDriveDemo(World& world);

}  // namespace furrow

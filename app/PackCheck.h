#pragma once
// `furrow --check-pack DIR`: everything an author needs to know about a pack in one run. Every
// file is read and every fault reported (not only the first); then the autopilot plays each
// level the pack adds, headless, and the time it had left is printed.
#include <filesystem>
#include <functional>
#include <string>

namespace furrow {

/// Plays "MODE:INDEX" to its end with the autopilot (the pack enabled); 0 when it was won.
using PlayLevelFn = std::function<int(const std::string& level)>;

/// Checks the pack in `folder` against the content folder in use; prints the report on stdout.
/// Returns 0 when the pack has no fault and the autopilot won every level it adds, else 1.
int CheckPack(const std::filesystem::path& folder, const PlayLevelFn& play);

}  // namespace furrow

#pragma once
#include <string>
#include <vector>

namespace furrow {

/// Short messages the player must see about a fault outside the game itself: a disk that
/// refuses the saved game, a damaged saved game that was restored. The window draws the current
/// ones over every scene; each is also written to the log, so a run without a window reports it.
class PlayerNotice {
  public:
    /// Shows `text` under `id` (replacing that id's text) for `seconds` of real time, or until
    /// cleared when `seconds` is 0.
    static void Show(const std::string& id, const std::string& text, double seconds = 0);
    static void Clear(const std::string& id);
    static void ClearAll();
    /// Counts down timed notices by `seconds`.
    static void Tick(double seconds);
    /// Texts shown now, oldest first.
    static std::vector<std::string> Current();
};

}  // namespace furrow

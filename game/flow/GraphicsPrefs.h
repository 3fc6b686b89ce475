#pragma once
#include <string>
#include <vector>

#include "platform/render/GraphicsOptions.h"

namespace furrow {

/// The graphics options in the saved game, one whole number under each key (see SaveKeys.h),
/// and their values as text for scripts: the number, and for the preset and the shadows also
/// their names (low, medium, high, custom; off, low, high).
class GraphicsPrefs {
  public:
    /// What the saved game holds: the stored preset's parts (High when none is stored), then
    /// each part stored by itself over them; values out of range are brought into it.
    static GraphicsOptions Load();
    /// True once a preset was stored (by the first start's measure or by the player).
    static bool HasChoice();
    /// Stores every option in one commit.
    static void Save(const GraphicsOptions& options);

    /// The saved-game keys of the options, in the order the settings show them.
    static const std::vector<std::string>& Keys();
    /// The value of `key` in `options` as stored; empty for a key that is no option.
    static std::string ValueOf(const GraphicsOptions& options, const std::string& key);
    /// The same, with the preset and the shadows by name.
    static std::string NameOf(const GraphicsOptions& options, const std::string& key);
    /// Sets `key` from its stored form or name (a preset sets its parts); false with `error`
    /// for an unknown key or a value it does not take.
    static bool Set(GraphicsOptions& options, const std::string& key, const std::string& value,
                    std::string& error);
    /// `value` (a number or name) as `key` stores it, brought into range; false with `error`
    /// as Set.
    static bool StoredForm(const std::string& key, const std::string& value, std::string& stored,
                           std::string& error);
};

}  // namespace furrow

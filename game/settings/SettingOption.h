#pragma once
#include <functional>
#include <string>
#include <vector>

namespace furrow {

/// One row of the settings panel: what it shows, how it is changed, where the saved game keeps
/// it and what applies it. A page of options is a list of these; the panel's builder makes the
/// widgets, the panel keeps them and the saved game in step.
struct SettingOption {
    enum class Kind {
        /// A whole number from `minValue` to `maxValue` in steps of `step`, shown with `unit`.
        Slider,
        /// Off (0) or on (1).
        Toggle,
        /// An index into `choices`.
        Choice,
        /// The keys of a bindable action (`action`), kept as text under `key`.
        Keys,
    };

    /// The option's name in scripts (`IncreaseBtn.MasterVolume`); for values, also its key.
    std::string name;
    /// What the player reads.
    std::string label;
    Kind kind = Kind::Slider;
    /// The saved-game key (an int, or the text of a key binding).
    std::string key;
    int defaultValue = 0;
    int minValue = 0;
    int maxValue = 100;
    int step = 10;
    std::string unit;
    std::vector<std::string> choices;
    /// Keys rows: the action of the key bindings.
    std::string action;
    /// Puts a value into effect at once (also at start-up). Keys rows need none.
    std::function<void(int)> apply;
    /// An option the saved game keeps otherwise than as a number under `key` (the language, as
    /// its code): reads the value to show, and stores and applies a new one. Both or neither.
    std::function<int()> load;
    std::function<void(int)> store;

    /// `value` brought inside the range and onto the steps (choices wrap round).
    int Normalised(int value) const;
    /// The value as the row shows it ("80 %", "On", "High").
    std::string Caption(int value) const;
};

/// A tab of the settings panel.
struct SettingsPage {
    /// The tab's name in scripts (`TabBtn.sound`); its page is `pages.` + its index.
    std::string name;
    std::string caption;
    std::vector<SettingOption> options;
    /// Smaller rows, so twice as many fit the page (a tab of many short choices).
    bool compact = false;
};

}  // namespace furrow

/*
 * Holds the command line's options as a table of rows, each pairing a name and a line of help with
 * a small function that stores the option in a CommandLine. A caller finds the row, then runs its
 * function with the value as text; the function sets the field and returns true, or returns false
 * with a message that quotes the rule broken. A second table describes environment variables by
 * name and help alone. Both are built on first use and handed out by const reference, so every
 * caller reads the same rows.
 */
#include "app/OptionTable.h"

#include <string_view>

#include "platform/core/NumberText.h"

namespace furrow {
namespace {

/// "WIDTHxHEIGHT", each side from the smallest window to the largest the drivers take.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first lower-case x: "800x600" has it at index 3, giving "800" and "600".
    // "800X600" has none and is refused.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::string_view all(text);
    // The width is parsed first, and a bad one ends the check before the height is looked at. The
    // width may thus be set although the result is false, so callers must use the two numbers on
    // true alone. "800x200" fails on its height, below 240.
    return NumberText::Whole(all.substr(0, x), width, 320, 16384) &&
           NumberText::Whole(all.substr(x + 1), height, 240, 16384);
}

}  // namespace

const std::vector<OptionSpec>& CommandLineOptions() {
    using Str = std::string;
    // Rows are aggregates: one that ends after its function gets no short name and a required
    // value. The functions capture nothing, which lets them convert to the plain pointer in
    // OptionSpec. In a switch's row the assignment itself yields true, and that doubles as the
    // success result.
    static const std::vector<OptionSpec> table = {
        {"--headless", nullptr, "run without a window (no drawing, no sound)",
         [](CommandLine& options, const Str&, Str&) { return options.headless = true; }},
        {"--frames", "N", "run N frames, then exit",
         [](CommandLine& options, const Str& value, Str& error) {
             // Parsed into a local first, so a refused value leaves options.frames as it was. The
             // last argument is the lower bound: 0 is accepted, -1 is not.
             int64_t n = 0;
             if (NumberText::Whole(value, n, int64_t(0))) {
                 options.frames = n;
                 return true;
             }
             error = "--frames needs a whole number of frames, not '" + value + "'";
             return false;
         }},
        {"--data-dir", "DIR",
         "keep the saved game in DIR and look for packs in DIR/packs (default "
         "$XDG_DATA_HOME/furrow)",
         [](CommandLine& options, const Str& value, Str& error) {
             options.dataDir = value;
             return true;
         }},
        {"--assets", "DIR", "read the game's content from DIR (default: found beside the program)",
         [](CommandLine& options, const Str& value, Str&) {
             options.assets = value;
             return true;
         }},
        {"--seed", "N", "seed of the run's random source (default 1)",
         [](CommandLine& options, const Str& value, Str& error) {
             // Parsed straight into the field, with no bound passed, unlike --frames.
             if (NumberText::Whole(value, options.seed)) return true;
             error = "--seed needs a whole number, not '" + value + "'";
             return false;
         }},
        {"--script", "FILE", "play a script of driver commands",
         [](CommandLine& options, const Str& value, Str&) {
             options.script = value;
             return true;
         }},
        {"--level", "MODE:INDEX", "start a level directly, e.g. checkpoint:0",
         [](CommandLine& options, const Str& value, Str& error) {
             // Stored before the check, and the check looks for a colon and nothing more. Whether
             // the mode exists and the index is in range is not decided here, so "checkpoint:999"
             // passes this step.
             options.level = value;
             if (value.find(':') != std::string::npos) return true;
             error = "--level needs MODE:INDEX, e.g. checkpoint:0";
             return false;
         }},
        {"--autopilot", "DRIVER",
         "let the autopilot drive the current vehicle, exact or as a keyboard player",
         [](CommandLine& options, const Str& value, Str& error) {
             // Both fields are set before the value is judged, so after a false result the options
             // must not be used. A bare --autopilot arrives with an empty value and means exact;
             // "keyboard" sets both fields; "fast" is an error. The row's closing nullptr stands
             // for the short name and is needed to reach valueOptional after it.
             options.autopilot = true;
             options.autopilotKeyboard = value == "keyboard";
             if (value.empty() || value == "exact" || value == "keyboard") return true;
             error = "--autopilot takes exact or keyboard, not '" + value + "'";
             return false;
         },
         nullptr, true},
        {"--ads", "MODE", "advert network behaviour: fill, nofill or offline",
         [](CommandLine& options, const Str& value, Str& error) {
             // The comparison is exact, case included: "Fill" is refused, though it has been
             // stored by then.
             options.ads = value;
             if (value == "fill" || value == "nofill" || value == "offline") return true;
             error = "--ads takes fill, nofill or offline, not '" + value + "'";
             return false;
         }},
        {"--demo", "NAME", "run a built-in demo (drive)",
         [](CommandLine& options, const Str& value, Str&) {
             options.demo = value;
             return true;
         }},
        {"--fullscreen", nullptr, "start in fullscreen",
         [](CommandLine& options, const Str&, Str&) { return options.fullscreen = true; }},
        {"--window", "WxH", "open a window of that size (default: as last left, at first 1280x720)",
         [](CommandLine& options, const Str& value, Str& error) {
             // The size goes through locals because ParseWindowSize may fill one side and then
             // fail. The two option fields change together or not at all.
             int width = 0, height = 0;
             if (ParseWindowSize(value, width, height)) {
                 options.windowWidth = width;
                 options.windowHeight = height;
                 return true;
             }
             error = "--window needs WIDTHxHEIGHT from 320x240, e.g. 800x600, not '" + value + "'";
             return false;
         }},
        {"--record", "FILE", "write a replay of the run (seed, level, every frame's input) to FILE",
         [](CommandLine& options, const Str& value, Str& error) {
             // The path is just kept; a file that cannot be written shows up when the recorder
             // opens it.
             options.record = value;
             return true;
         }},
        {"--replay", "FILE", "play a replay back, in the window or headless, to its last frame",
         [](CommandLine& options, const Str& value, Str& error) {
             options.replay = value;
             return true;
         }},
        {"--pack", "DIR",
         "also offer the content pack in DIR (repeatable; on and off as the packs panel sets)",
         [](CommandLine& options, const Str& value, Str&) {
             // Appends where the other rows overwrite: "--pack a --pack b" keeps both, in that
             // order, while a second --assets replaces the first. The same folder given twice is
             // kept twice.
             options.packs.push_back(value);
             return true;
         }},
        {"--check-pack", "DIR",
         "check the content pack in DIR: report every fault, let the autopilot play each of its "
         "levels, exit 0 when all hold",
         [](CommandLine& options, const Str& value, Str&) {
             options.checkPack = value;
             return true;
         }},
        {"--verbose", nullptr, "also print information and the debug log",
         [](CommandLine& options, const Str&, Str&) { return options.verbose = true; }},
        {"--version", nullptr, "print the version and exit",
         [](CommandLine& options, const Str&, Str&) { return options.version = true; }},
        {"--script-help", nullptr, "list the script commands and exit",
         [](CommandLine& options, const Str&, Str&) { return options.scriptHelp = true; }},
        {"--help", nullptr, "list the options and exit",
         [](CommandLine& options, const Str&, Str&) { return options.help = true; }, "-h"},
    };
    return table;
}

// These rows are descriptions and have no function to apply. Adding one documents a variable but
// does not make the game read it, so the row and the code that reads the variable must be changed
// together.
const std::vector<EnvironmentSpec>& EnvironmentVariables() {
    static const std::vector<EnvironmentSpec> variables = {
        {"FURROW_ASSETS", "the content folder, when --assets is not given"},
        {"FURROW_NO_ERROR_BOX", "set to 1 to keep start-up errors out of a message box (tests)"},
        {"FURROW_LOG", "set to debug to print information and the debug log, as --verbose does"},
        {"XDG_DATA_HOME",
         "the saved game goes to $XDG_DATA_HOME/furrow, content packs are found in its packs "
         "folder (default ~/.local/share/furrow)"},
    };
    return variables;
}

}  // namespace furrow

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

/// Options of the `furrow` command (the table of them is in OptionTable.cpp).
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool scriptHelp = false;
    bool verbose = false;
    std::optional<int64_t> frames;  // run this many frames, then exit
    std::string dataDir;            // empty: $XDG_DATA_HOME/furrow
    std::string assets;             // empty: searched for
    uint64_t seed = 1;
    std::string script;
    std::string level;  // MODE:INDEX
    bool autopilot = false;
    bool autopilotKeyboard = false;  // --autopilot=keyboard: it drives as a keyboard player
    std::string ads;                 // fill | nofill | offline
    std::string demo;
    bool fullscreen = false;
    std::optional<int> windowWidth, windowHeight;  // --window; else as last left (1280x720)
    std::string record;                            // write a replay of the run to this file
    std::string replay;                            // play this replay back instead of a fresh run
    std::vector<std::string> packs;                // --pack DIR, in the order given
    std::string checkPack;                         // check this pack folder and exit
};

/// Parses argv (`--name value` or `--name=value`). On a bad option returns nullopt and sets
/// `error` to a message for the user.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace furrow

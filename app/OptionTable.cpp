#include "app/OptionTable.h"

#include <charconv>
#include <cstdio>

namespace furrow {
namespace {

template <class T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

const std::vector<OptionSpec>& CommandLineOptions() {
    using E = std::string;
    static const std::vector<OptionSpec> options = {
        {"--headless", nullptr, "run without a window (no drawing, no sound)",
         [](CommandLine& cl, const E&, E&) { return cl.headless = true; }},
        {"--frames", "N", "run N frames, then exit",
         [](CommandLine& cl, const E& v, E& error) {
             int64_t n = 0;
             if (ParseNumber(v, n) && n >= 0) {
                 cl.frames = n;
                 return true;
             }
             error = "--frames needs a whole number of frames, not '" + v + "'";
             return false;
         }},
        {"--data-dir", "DIR", "keep the saved game in DIR (default $XDG_DATA_HOME/furrow)",
         [](CommandLine& cl, const E& v, E& error) {
             cl.dataDir = v;
             if (!v.empty()) return true;
             error = "--data-dir needs a folder, not an empty name";
             return false;
         }},
        {"--assets", "DIR", "read the game's content from DIR (default: found beside the program)",
         [](CommandLine& cl, const E& v, E&) {
             cl.assets = v;
             return true;
         }},
        {"--seed", "N", "seed of the run's random source (default 1)",
         [](CommandLine& cl, const E& v, E& error) {
             if (ParseNumber(v, cl.seed)) return true;
             error = "--seed needs a whole number, not '" + v + "'";
             return false;
         }},
        {"--script", "FILE", "play a script of driver commands",
         [](CommandLine& cl, const E& v, E&) {
             cl.script = v;
             return true;
         }},
        {"--level", "MODE:INDEX", "start a level directly, e.g. checkpoint:0",
         [](CommandLine& cl, const E& v, E& error) {
             cl.level = v;
             if (v.find(':') != std::string::npos) return true;
             error = "--level needs MODE:INDEX, e.g. checkpoint:0";
             return false;
         }},
        {"--autopilot", nullptr, "let the autopilot drive the current vehicle",
         [](CommandLine& cl, const E&, E&) { return cl.autopilot = true; }},
        {"--ads", "MODE", "advert network behaviour: fill, nofill or offline",
         [](CommandLine& cl, const E& v, E& error) {
             cl.ads = v;
             if (v == "fill" || v == "nofill" || v == "offline") return true;
             error = "--ads takes fill, nofill or offline, not '" + v + "'";
             return false;
         }},
        {"--demo", "NAME", "run a built-in demo (drive)",
         [](CommandLine& cl, const E& v, E&) {
             cl.demo = v;
             return true;
         }},
        {"--fullscreen", nullptr, "start in fullscreen",
         [](CommandLine& cl, const E&, E&) { return cl.fullscreen = true; }},
        {"--window", "WxH", "open a window of that size (default: as last left, at first 1280x720)",
         [](CommandLine& cl, const E& v, E& error) {
             int w = 0, h = 0;
             char x = 0, rest = 0;
             if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && x == 'x' &&
                 w >= 320 && h >= 240 && w <= 16384 && h <= 16384) {
                 cl.windowWidth = w;
                 cl.windowHeight = h;
                 return true;
             }
             error = "--window needs WIDTHxHEIGHT from 320x240, e.g. 800x600, not '" + v + "'";
             return false;
         }},
        {"--record", "FILE", "write a replay of the run (seed, level, every frame's input) to FILE",
         [](CommandLine& cl, const E& v, E& error) {
             cl.record = v;
             if (!v.empty()) return true;
             error = "--record needs a file name";
             return false;
         }},
        {"--replay", "FILE", "play a replay back, in the window or headless, to its last frame",
         [](CommandLine& cl, const E& v, E& error) {
             cl.replay = v;
             if (!v.empty()) return true;
             error = "--replay needs a file name";
             return false;
         }},
        {"--verbose", nullptr, "also print information and the debug log",
         [](CommandLine& cl, const E&, E&) { return cl.verbose = true; }},
        {"--version", nullptr, "print the version and exit",
         [](CommandLine& cl, const E&, E&) { return cl.version = true; }},
        {"--script-help", nullptr, "list the script commands and exit",
         [](CommandLine& cl, const E&, E&) { return cl.scriptHelp = true; }},
        {"--help", nullptr, "list the options and exit",
         [](CommandLine& cl, const E&, E&) { return cl.help = true; }, "-h"},
    };
    return options;
}

const std::vector<EnvironmentSpec>& EnvironmentVariables() {
    static const std::vector<EnvironmentSpec> variables = {
        {"FURROW_ASSETS", "the content folder, when --assets is not given"},
        {"FURROW_NO_ERROR_BOX", "set to 1 to keep start-up errors out of a message box (tests)"},
        {"FURROW_LOG", "set to debug to print information and the debug log, as --verbose does"},
        {"XDG_DATA_HOME",
         "the saved game goes to $XDG_DATA_HOME/furrow (default "
         "~/.local/share/furrow)"},
    };
    return variables;
}

}  // namespace furrow

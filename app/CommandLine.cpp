#include "app/CommandLine.h"

#include <charconv>

namespace furrow {
namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string UsageText() {
    return "Usage: furrow [options]\n"
           "  --headless          run without a window (no drawing, no sound)\n"
           "  --frames N          run N frames, then exit\n"
           "  --data-dir DIR      keep the saved game in DIR (default $XDG_DATA_HOME/furrow)\n"
           "  --seed N            seed of the run's random source (default 1)\n"
           "  --script FILE       play a script of driver commands\n"
           "  --level MODE:INDEX  start a level directly, e.g. checkpoint:0\n"
           "  --autopilot         let the autopilot drive the current vehicle\n"
           "  --ads MODE          advert network behaviour: fill, nofill or offline\n"
           "  --demo NAME         run a built-in demo (drive)\n"
           "  --fullscreen        start in fullscreen\n"
           "  --help              show this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--autopilot") {
            cl.autopilot = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
            cl.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, cl.seed)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(cl.script)) return std::nullopt;
        } else if (a == "--level") {
            if (!value(cl.level)) return std::nullopt;
            if (cl.level.find(':') == std::string::npos) {
                error = "--level needs MODE:INDEX, e.g. checkpoint:0";
                return std::nullopt;
            }
        } else if (a == "--ads") {
            if (!value(cl.ads)) return std::nullopt;
            if (cl.ads != "fill" && cl.ads != "nofill" && cl.ads != "offline") {
                error = "--ads takes fill, nofill or offline, not '" + cl.ads + "'";
                return std::nullopt;
            }
        } else if (a == "--demo") {
            if (!value(cl.demo)) return std::nullopt;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}

}  // namespace furrow

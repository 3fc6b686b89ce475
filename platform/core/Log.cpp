/*
 * Sends each line to a bounded history and, depending on level and two process-wide switches, to
 * stderr. The switches affect only what is printed, so Contains also finds lines that were never
 * shown.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace furrow {
namespace {
bool gQuiet = false;
bool gVerbose = false;
// Built on first use, so logging works even while other static objects are being constructed.
std::vector<std::string>& history() {
    static std::vector<std::string> h;
    return h;
}
constexpr size_t kMaxHistory = 20000;
}  // namespace

void Log::Write(Level level, const std::string& line) {
    const char* prefix = level == Level::Error     ? "error: "
                         : level == Level::Warning ? "warning: "
                                                   : "";
    const bool shown = level == Level::Error || (!gQuiet && (level == Level::Warning || gVerbose));
    if (shown) std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    auto& h = history();
    // Dropping half at once keeps the costly front erase rare: at 20000 lines the oldest 10000 go
    // and later lines shift down, so a saved index no longer fits.
    if (h.size() >= kMaxHistory) h.erase(h.begin(), h.begin() + kMaxHistory / 2);
    h.push_back(line);
}

void Log::SetQuiet(bool quiet) { gQuiet = quiet; }
void Log::SetVerbose(bool verbose) { gVerbose = verbose; }
const std::vector<std::string>& Log::History() { return history(); }
bool Log::Contains(const std::string& fragment) {
    for (const auto& l : history())
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}
void Log::ClearHistory() { history().clear(); }

}  // namespace furrow

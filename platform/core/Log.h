#pragma once
#include <functional>
#include <string>
#include <vector>

namespace furrow {

/// The engine's log. Every line goes to the in-memory history, which the script driver and the
/// tests read. On stderr, errors and warnings always appear; information and the debug log only
/// when verbose, so a plain run prints only what its user asked for.
class Log {
  public:
    enum class Level { Debug, Info, Warning, Error };
    static void Debug(const std::string& line) { Write(Level::Debug, line); }
    static void Info(const std::string& line) { Write(Level::Info, line); }
    static void Warning(const std::string& line) { Write(Level::Warning, line); }
    static void Error(const std::string& line) { Write(Level::Error, line); }
    static void Write(Level level, const std::string& line);

    /// Information and the debug log on stderr too (--verbose, FURROW_LOG=debug).
    static void SetVerbose(bool verbose);
    /// Nothing but errors on stderr, verbose or not (tests that provoke warnings).
    static void SetQuiet(bool quiet);
    static const std::vector<std::string>& History();
    static bool Contains(const std::string& fragment);
    static void ClearHistory();
};

}  // namespace furrow

#pragma once
#include <functional>
#include <string>
#include <vector>

namespace furrow {

/// The engine's debug log. Lines go to stderr (unless quiet) and to the in-memory history, which
/// tests read.
class Log {
public:
    enum class Level { Debug, Warning, Error };
    static void Debug(const std::string& line) { Write(Level::Debug, line); }
    static void Warning(const std::string& line) { Write(Level::Warning, line); }
    static void Error(const std::string& line) { Write(Level::Error, line); }
    static void Write(Level level, const std::string& line);

    static void SetQuiet(bool quiet);
    static const std::vector<std::string>& History();
    static bool Contains(const std::string& fragment);
    static void ClearHistory();
};

}  // namespace furrow

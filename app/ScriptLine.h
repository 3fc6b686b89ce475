#pragma once
#include <optional>
#include <string>
#include <vector>

namespace furrow {

/// One word of a script line; `quoted` when it was written in double quotes.
struct ScriptToken {
    std::string text;
    bool quoted = false;
};

/// Splits a script line into words: blanks separate them, "double quotes" keep blanks (with \"
/// and \\ inside), and a '#' that starts a word begins a comment to the end of the line. Returns
/// nothing, with `error` set, for an unterminated quote.
std::optional<std::vector<ScriptToken>> TokenizeScriptLine(const std::string& line,
                                                           std::string& error);

/// Strict number parsing for script arguments: the whole word must be the number.
bool ParseScriptFloat(const std::string& s, float& out);
bool ParseScriptInt(const std::string& s, long long& out);

}  // namespace furrow

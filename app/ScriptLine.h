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

/// A decimal number word of a script (NumberText's strict rules; a '+' is allowed, since "+1"
/// reads naturally for a throttle). Whole numbers are read with NumberText::Whole.
bool ParseScriptFloat(const std::string& s, float& out);

}  // namespace furrow

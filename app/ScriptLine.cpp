/*
 * Turns the text of one script line into words in a single pass from left to right, and reads
 * number words. The quoted flag travels with each word so that verbs can tell a keyword from the
 * same text in quotes.
 */
#include "app/ScriptLine.h"

#include "platform/core/NumberText.h"

namespace furrow {

std::optional<std::vector<ScriptToken>> TokenizeScriptLine(const std::string& line,
                                                           std::string& error) {
    std::vector<ScriptToken> out;
    size_t i = 0;
    const size_t n = line.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < n) {
        while (i < n && blank(line[i])) ++i;
        // Tested only where a word starts, so `a#b` stays one word.
        if (i >= n || line[i] == '#') break;
        ScriptToken t;
        if (line[i] == '"') {
            // Set before any text is read, so `""` still gives a word, an empty one.
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character is kept: `C:\dir` is unchanged, while
                // `\\` gives one backslash.
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                t.text += c;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return std::nullopt;
            }
            if (i < n && !blank(line[i])) {
                error = "a quoted text runs into the next word";
                return std::nullopt;
            }
        } else {
            while (i < n && !blank(line[i])) t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return out;
}

bool ParseScriptFloat(const std::string& s, float& out) {
    return NumberText::Decimal(s, out, NumberText::Plus::Allowed);
}

}  // namespace furrow

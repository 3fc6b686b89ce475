/*
 * Splits a script line into words and reads numbers from words. Failure is told by the return
 * value, not by an exception. The number readers accept a word only if all of it is the number, so
 * "1.5x" is refused.
 */
#include "app/ScriptLine.h"

#include <charconv>
#include <cmath>

namespace furrow {

std::optional<std::vector<ScriptToken>> TokenizeScriptLine(const std::string& line,
                                                           std::string& error) {
    std::vector<ScriptToken> out;
    size_t i = 0;
    const size_t n = line.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < n) {
        while (i < n && blank(line[i])) ++i;
        // A '#' starts a comment only where a word would begin: a#b stays one word, and a quoted
        // "#1" is text.
        if (i >= n || line[i] == '#') break;
        ScriptToken t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // The backslash escapes just a quote or another backslash; before any other
                // character it stays in the text.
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
        // An empty pair of quotes still adds a word, with empty text.
        out.push_back(std::move(t));
    }
    return out;
}

bool ParseScriptFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    const char* begin = s.data();
    if (*begin == '+') ++begin;  // "+1" reads naturally for a throttle
    auto [p, ec] = std::from_chars(begin, s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan", hence the isfinite test.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool ParseScriptInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    // A number too large for long long sets ec and is refused. No plus sign is skipped here, so
    // "+5" fails.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace furrow

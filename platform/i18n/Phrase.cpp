/*
 * Puts values into the single-digit holes of a pattern in one pass: a hole without a value stays
 * as written, and holes inside an inserted value are not filled.
 */
#include "platform/i18n/Phrase.h"

namespace furrow {

std::string Phrase(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
            size_t(pattern[i + 1] - '0') < values.size()) {
            out += values[size_t(pattern[i + 1] - '0')];
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace furrow

/*
 * Turns version text into up to four numbers in one pass over its characters, and hands out the
 * build's own version as text.
 */
#include "game/packs/GameVersion.h"

namespace furrow {

std::optional<GameVersion> GameVersion::Parse(const std::string& text) {
    GameVersion v;
    size_t part = 0, digits = 0;
    for (char c : text) {
        if (c == '.') {
            if (digits == 0 || ++part == v.parts.size()) return std::nullopt;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 9) {
            // Nine digits give at most 999999999, which fits uint32_t, so this never overflows.
            v.parts[part] = v.parts[part] * 10 + uint32_t(c - '0');
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    return v;
}

const std::string& GameVersion::Running() {
    // The build's project version, the one `furrow --version` prints.
    static const std::string running = FURROW_GAME_VERSION;
    return running;
}

}  // namespace furrow

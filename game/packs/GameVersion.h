#pragma once
// The game's version numbers as it numbers its releases: "MAJOR.MINOR.PATCH" (up to four whole
// numbers, a missing one counting as 0, so "0.2" is "0.2.0"), compared number by number, so
// 0.10.0 comes after 0.9.0.
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace furrow {

struct GameVersion {
    std::array<uint32_t, 4> parts{};

    /// Nothing for any other text: letters, signs, spaces, empty numbers, more than four
    /// numbers or a number of more than nine digits.
    static std::optional<GameVersion> Parse(const std::string& text);
    /// The version of the running game.
    static const std::string& Running();

    auto operator<=>(const GameVersion&) const = default;
};

}  // namespace furrow

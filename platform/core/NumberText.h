#pragma once
// Strict readers of numbers written as text by people and files (the command line, scripts,
// replays). The whole text must be the number: no blanks, nothing after it, no value outside the
// range asked for (a number never wraps round into range), a '-' only where the range goes
// below 0 and a '+' only where the caller allows one.
#include <charconv>
#include <limits>
#include <string_view>
#include <type_traits>

namespace furrow {

class NumberText {
  public:
    enum class Plus { Refused, Allowed };

    /// A whole number in [lo, hi]; false (and `out` untouched) for anything else.
    template <class Int>
    static bool Whole(std::string_view text, Int& out, Int lo = std::numeric_limits<Int>::min(),
                      Int hi = std::numeric_limits<Int>::max()) {
        static_assert(std::is_integral_v<Int> && !std::is_same_v<Int, bool>);
        if (text.empty() || (text.front() == '-' && lo >= 0)) return false;
        Int value{};
        const char* end = text.data() + text.size();
        auto [stop, status] = std::from_chars(text.data(), end, value);
        if (status != std::errc() || stop != end || value < lo || value > hi) return false;
        out = value;
        return true;
    }

    /// A finite decimal number ("2", "-0.5", "1e-3"); false (and `out` untouched) for anything
    /// else, also for one too large for the type.
    static bool Decimal(std::string_view text, double& out, Plus plus = Plus::Refused);
    static bool Decimal(std::string_view text, float& out, Plus plus = Plus::Refused);
};

}  // namespace furrow

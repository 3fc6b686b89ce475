/*
 * Both Decimal overloads share one template, so double and float text follow the same rules.
 */
#include "platform/core/NumberText.h"

#include <cmath>

namespace furrow {
namespace {

template <class Real>
bool ReadDecimal(std::string_view text, Real& out, NumberText::Plus plus) {
    // std::from_chars takes no leading '+', so an allowed one is dropped first; a lone "+" then
    // fails as empty.
    if (plus == NumberText::Plus::Allowed && !text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // "+-1" is not a number.
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    Real value{};
    const char* end = text.data() + text.size();
    auto [stop, status] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // "2x" stops before the end, and "inf" parses but is not finite, so both are refused.
    if (status != std::errc() || stop != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

bool NumberText::Decimal(std::string_view text, double& out, Plus plus) {
    return ReadDecimal(text, out, plus);
}

bool NumberText::Decimal(std::string_view text, float& out, Plus plus) {
    return ReadDecimal(text, out, plus);
}

}  // namespace furrow

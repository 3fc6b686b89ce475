/*
 * Brings a row's value into its valid range and words it for display, each by the row's kind.
 */
#include "game/settings/SettingOption.h"

#include <algorithm>

#include "platform/i18n/Phrase.h"

namespace furrow {

int SettingOption::Normalised(int value) const {
    switch (kind) {
        case Kind::Slider: {
            const int clamped = std::clamp(value, minValue, maxValue);
            const int size = std::max(1, step);
            // Adding half a step rounds to the nearest: from 0 in steps of 10, 44 gives 40 and 45
            // gives 50.
            const int snapped = minValue + (clamped - minValue + size / 2) / size * size;
            // Rounding up can pass the end: from 25 in tens, 100 becomes 105 and is cut back to
            // 100.
            return std::min(snapped, maxValue);
        }
        case Kind::Toggle:
            return value != 0 ? 1 : 0;
        case Kind::Choice: {
            const int n = int(choices.size());
            // C++ remainders keep the sign, hence the added n: with four choices -1 gives 3 and 4
            // gives 0.
            return n == 0 ? 0 : ((value % n) + n) % n;
        }
        case Kind::Keys:
            return 0;
    }
    return value;
}

std::string SettingOption::Caption(int value) const {
    switch (kind) {
        case Kind::Slider:
            return std::to_string(value) + (unit.empty() ? "" : " " + unit);
        case Kind::Toggle:
            return value ? ShownText("ON") : ShownText("OFF");
        case Kind::Choice:
            return choices.empty() ? "" : choices[size_t(Normalised(value))];
        case Kind::Keys:
            return "";
    }
    return "";
}

}  // namespace furrow

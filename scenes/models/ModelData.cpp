/*
 * Turns fields of a JSON record into engine vectors and colours: an absent field gives the
 * caller's fallback, a present one is checked and converted, and FieldLog, when on, is told of
 * either.
 */
#include "scenes/models/ModelData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/content/ContentFolder.h"

namespace furrow {

std::filesystem::path ModelData::File(const std::string& name) {
    return ContentFolder::File("models") / name;
}

std::string ModelData::HexOf(const Color& color) {
    // The clamp keeps a channel within 0..255, so two hex digits hold it: 0.5 gives 127.5, rounded
    // to 128 and written as 80.
    auto channel = [](float c) { return unsigned(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    // "#", six digits and the closing zero fill the eight bytes exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color.r), channel(color.g),
                  channel(color.b));
    return text;
}

Color ModelData::ColorOf(const std::string& hex, float alpha) {
    // Skips the "#" and reads the rest as base 16. An empty string or one without hex digits
    // throws here, so callers pass checked text.
    return Color::Hex(uint32_t(std::stoul(hex.substr(1), nullptr, 16)), alpha);
}

Vec3 ModelData::ReadVec3(const JsonField& record, const std::string& key, const Vec3& fallback,
                         double limit) {
    const JsonField v = record[key];
    // Noted before the presence check, so fields a file leaves out are recorded too, with their
    // default.
    if (FieldLog::On())
        FieldLog::Note(v.docPath(),
                       {"list", "3 items", FieldLog::Presence::Optional,
                        "[" + FieldLog::Shown(fallback.x) + ", " + FieldLog::Shown(fallback.y) +
                            ", " + FieldLog::Shown(fallback.z) + "]"});
    if (!v.present()) return fallback;
    v.Count(3, 3, "coordinate");
    return {float(v.Item(0).Number(-limit, limit)), float(v.Item(1).Number(-limit, limit)),
            float(v.Item(2).Number(-limit, limit))};
}

Color ModelData::ReadColor(const JsonField& record, const std::string& key,
                           const std::string& alphaKey, const Color& fallback) {
    const JsonField color = record[key];
    if (FieldLog::On())
        FieldLog::Note(color.docPath(),
                       {"colour", "", FieldLog::Presence::Optional, "\"" + HexOf(fallback) + "\""});
    // Without the colour its alpha key is not read, and the fallback keeps its own alpha.
    if (!color.present()) return fallback;
    return ColorOf(color.Color(), float(record.Number(alphaKey, 0, 1, 1)));
}

}  // namespace furrow

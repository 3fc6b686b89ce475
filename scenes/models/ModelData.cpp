/*
 * Turns JSON fields of the model and preset files into paths, colours and vectors, with a fallback
 * where a field is absent.
 */
#include "scenes/models/ModelData.h"

#include <cstdint>

#include "platform/content/ContentFolder.h"

namespace furrow {

std::filesystem::path ModelData::File(const std::string& name) {
    return ContentFolder::File("models") / name;
}

// Needs text already in "#RRGGBB" form: substr(1) drops the '#' and the rest is read as base 16,
// so "#FF8000" becomes 0xFF8000.
Color ModelData::ColorOf(const std::string& hex, float alpha) {
    return Color::Hex(uint32_t(std::stoul(hex.substr(1), nullptr, 16)), alpha);
}

Vec3 ModelData::ReadVec3(const JsonField& record, const std::string& key, const Vec3& fallback,
                         double limit) {
    if (!record.Has(key)) return fallback;
    const JsonField v = record.List(key, 3, 3, "coordinate");
    return {float(v.Item(0).Number(-limit, limit)), float(v.Item(1).Number(-limit, limit)),
            float(v.Item(2).Number(-limit, limit))};
}

Color ModelData::ReadColor(const JsonField& record, const std::string& key,
                           const std::string& alphaKey, const Color& fallback) {
    if (!record.Has(key)) return fallback;
    return ColorOf(record.Color(key), float(record.Number(alphaKey, 0, 1, 1)));
}

}  // namespace furrow

#pragma once
// Reads shared by the game's model and preset files in assets/models/.
#include <filesystem>
#include <string>

#include "platform/content/JsonField.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace furrow {

class ModelData {
  public:
    /// assets/models/<name>.
    static std::filesystem::path File(const std::string& name);
    /// "#RRGGBB" as a colour with alpha `alpha`.
    static Color ColorOf(const std::string& hex, float alpha = 1);
    /// "#RRGGBB" of a colour, as a file writes it.
    static std::string HexOf(const Color& color);
    /// [x, y, z], each within +-`limit`; `fallback` when absent.
    static Vec3 ReadVec3(const JsonField& record, const std::string& key, const Vec3& fallback,
                         double limit = 1000);
    /// `key` ("#RRGGBB") with its alpha from `alphaKey` (0..1, default 1); `fallback` when
    /// the colour is absent.
    static Color ReadColor(const JsonField& record, const std::string& key,
                           const std::string& alphaKey, const Color& fallback);
};

}  // namespace furrow

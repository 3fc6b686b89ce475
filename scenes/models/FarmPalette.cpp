#include "scenes/models/FarmPalette.h"

#include <vector>

#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"
#include "scenes/models/ModelData.h"

namespace furrow {

namespace {

template <class Palette, class Slot>
std::vector<std::pair<const char*, Slot*>> Slots(Palette& p) {
    return {
        {"grass", &p.grass},
        {"soil", &p.soil},
        {"wetSoil", &p.wetSoil},
        {"wheat", &p.wheat},
        {"hay", &p.hay},
        {"road", &p.road},
        {"barnRed", &p.barnRed},
        {"fenceWhite", &p.fenceWhite},
        {"sky", &p.sky},
        {"paintRed", &p.paintRed},
        {"paintGreen", &p.paintGreen},
        {"paintBlue", &p.paintBlue},
        {"paintYellow", &p.paintYellow},
        {"paintOrange", &p.paintOrange},
    };
}

}  // namespace

std::map<std::string, Color> FarmPalette::Named() const {
    std::map<std::string, Color> named;
    for (const auto& [key, color] : Slots<const FarmPalette, const Color>(*this))
        named[key] = *color;
    return named;
}

bool FarmPalette::Load(const std::filesystem::path& file, FarmPalette& out, std::string& error) {
    try {
        const nlohmann::json root = JsonFile::Load(file);
        const JsonField doc(root, file.filename().string());
        FarmPalette p;
        for (const auto& [key, color] : Slots<FarmPalette, Color>(p))
            *color = ModelData::ColorOf(doc.Color(key));
        out = p;
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

const FarmPalette& FarmPalette::Get() {
    static const FarmPalette palette = [] {
        FarmPalette p;
        std::string error;
        if (!Load(ModelData::File("palette.json"), p, error)) Log::Error("palette: " + error);
        return p;
    }();
    return palette;
}

}  // namespace furrow

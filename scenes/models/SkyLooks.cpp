/*
 * Reads the skies from their data file and hands them out by name. ReadSky turns one record into a
 * SkyLook, NamedPresets::Load runs it over the list, and Get keeps the result for the rest of the
 * run.
 */
#include "scenes/models/SkyLooks.h"

#include "platform/core/Log.h"
#include "scenes/models/ModelData.h"
#include "scenes/models/NamedPresets.h"

namespace furrow {

namespace {

constexpr double kFarthest = 1e4;  // metres
constexpr double kMostLight = 4;

// The look starts with SkyLook's own defaults, and each read passes the field's present value as
// the fallback, so a left-out field keeps its default.
SkyLook ReadSky(const JsonField& record) {
    SkyLook look;
    const std::string weather = record.Choice("weather", {"clear", "rain", "snow"}, "clear");
    look.weather = weather == "rain"   ? SkyLook::Weather::Rain
                   : weather == "snow" ? SkyLook::Weather::Snow
                                       : SkyLook::Weather::Clear;
    auto color = [&](const char* key, const Color& fallback) {
        const JsonField value = record[key];
        if (FieldLog::On())
            FieldLog::Note(value.docPath(), {"colour", "", FieldLog::Presence::Optional,
                                             "\"" + ModelData::HexOf(fallback) + "\""});
        return value.present() ? ModelData::ColorOf(value.Color()) : fallback;
    };
    look.zenith = color("zenith", look.zenith);
    look.horizon = color("horizon", look.horizon);
    look.fogColor = color("fogColor", look.fogColor);
    look.clouds = float(record.Number("clouds", 0, 1, look.clouds));
    look.cloudColor = color("cloudColor", look.cloudColor);
    look.sunGlow = float(record.Number("sunGlow", 0, kMostLight, look.sunGlow));
    look.fogStart = float(record.Number("fogStart", 0, kFarthest, look.fogStart));
    look.fogEnd = float(record.Number("fogEnd", 0, kFarthest, look.fogEnd));
    // Checked after both reads, so defaults count too: a record that gives only a fogStart beyond
    // the default fogEnd is refused. Equal distances pass.
    if (look.fogEnd < look.fogStart) record.Fail("fogEnd", "must not be nearer than fogStart");
    look.sunIntensity = float(record.Number("sunIntensity", 0, kMostLight, look.sunIntensity));
    look.ambient = float(record.Number("ambient", 0, kMostLight, look.ambient));
    look.groundTint = float(record.Number("groundTint", 0, kMostLight, look.groundTint));
    const JsonField blend = record["surfaceBlend"];
    if (FieldLog::On())
        FieldLog::Note(blend.docPath(), {"list", "4 items", FieldLog::Presence::Optional, "none"});
    if (blend.present()) {
        // Red, green, blue and how much of it covers what faces up, each 0..1.
        blend.Count(4, 4, "share");
        look.surfaceBlend =
            Color(float(blend.Item(0).Number(0, 1)), float(blend.Item(1).Number(0, 1)),
                  float(blend.Item(2).Number(0, 1)), float(blend.Item(3).Number(0, 1)));
    }
    return look;
}

}  // namespace

bool SkyLooks::Load(const std::filesystem::path& file, std::map<std::string, SkyLook>& out,
                    std::string& error) {
    // ReadSky fails by throwing, which Load turns into a message, so one bad record rejects the
    // whole file and `out` keeps what it had.
    return NamedPresets::Load(file, "skies", kMaxSkies, "sky", ReadSky, out, error);
}

const SkyLook& SkyLooks::Get(const std::string& name) {
    // Runs on the first call only. After a failed load the map stays empty and isn't read again,
    // so each later Get logs the name as unknown and returns the clear sky.
    static const std::map<std::string, SkyLook> skies = [] {
        std::map<std::string, SkyLook> read;
        std::string error;
        if (!Load(ModelData::File("skies.json"), read, error)) Log::Error("skies: " + error);
        return read;
    }();
    // Static because Find returns a reference to its fallback, which must outlive this call.
    static const SkyLook clear;
    return NamedPresets::Find(skies, name, clear, "skies", "sky");
}

}  // namespace furrow

// The game's particle, vehicle, palette and engine-sound data: the shipped files load with what the
// scenes ask for, and a broken file is refused with a message naming the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "scenes/models/EngineSound.h"
#include "scenes/models/FarmPalette.h"
#include "scenes/models/ModelData.h"
#include "scenes/models/ParticlePresets.h"
#include "scenes/models/SkyLooks.h"
#include "scenes/models/VehiclePresets.h"

namespace furrow {
namespace {

/// A file holding `text` for one test, removed when it ends.
class TempFile {
  public:
    // The name varies with the process id alone. Test processes running side by side keep apart,
    // but two TempFile objects alive in one process share a path: the second overwrites the first,
    // and whichever is destroyed first removes the file for both. Keep one alive at a time.
    explicit TempFile(const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("furrow-presets-" + std::to_string(::getpid()) + ".json")) {
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before a loader opens the path.
        std::ofstream(path_) << text;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Each load is an ASSERT, because the checks after it would mean nothing on data that was not
// read. They look at traits that set an effect or vehicle apart, not at every number in the files.
TEST(Presets, ShippedFilesGiveEveryEffectVehicleAndTheEngineSound) {
    std::map<std::string, ParticlePreset> effects;
    std::string error;
    ASSERT_TRUE(ParticlePresets::Load(ModelData::File("particles.json"), effects, error)) << error;
    for (const char* name : {"rain", "snow", "confetti", "dust", "coins", "filling"})
        EXPECT_TRUE(effects.count(name)) << name;
    EXPECT_FALSE(effects["confetti"].looping) << "a burst, not a stream";
    EXPECT_EQ(effects["confetti"].settings.shape, ParticleShape::Chip);
    EXPECT_EQ(effects["confetti"].settings.colors.size(), 6u);
    EXPECT_TRUE(effects["rain"].settings.followCamera);

    std::map<std::string, VehicleSettings> vehicles;
    ASSERT_TRUE(VehiclePresets::Load(ModelData::File("vehicles.json"), vehicles, error)) << error;
    // References into a std::map survive insertions, so this one stays valid through the later
    // lookup of "trailer".
    const VehicleSettings& tractor = vehicles["tractor"];
    // Has to stop the test on failure, since wheels 0 and 3 are indexed next. Wheel 0 is a front
    // wheel and wheel 3 a rear one.
    ASSERT_EQ(tractor.wheels.size(), 4u);
    EXPECT_TRUE(tractor.wheels[0].steered && !tractor.wheels[0].driven) << "steered front";
    EXPECT_TRUE(tractor.wheels[3].driven && tractor.wheels[3].radius > tractor.wheels[0].radius)
        << "big driven rear wheels";
    EXPECT_EQ(vehicles["trailer"].engineForce, 0.0f);
    // Equal addresses show that Get hands out one stored object and does not build a new one for
    // each call.
    EXPECT_EQ(&VehiclePresets::Get("tractor"), &VehiclePresets::Get("tractor")) << "read once";
    // An unknown name still yields usable settings, recognisable by their empty wheel list;
    // callers get no error.
    EXPECT_TRUE(VehiclePresets::Get("hovercraft").wheels.empty());

    FarmPalette palette;
    ASSERT_TRUE(FarmPalette::Load(ModelData::File("palette.json"), palette, error)) << error;
    EXPECT_EQ(palette.grass, Color::Hex(0x6DBE45));

    DroneSound engine;
    ASSERT_TRUE(EngineSound::Load(ModelData::File("sounds.json"), engine, error)) << error;
    EXPECT_TRUE(engine.clip);
    // The argument runs from 0 for idle to 1 for full work.
    EXPECT_GT(engine.PitchAt(1), engine.PitchAt(0)) << "the engine note rises with the work";
}

TEST(Presets, BrokenFilesAreRefusedNamingTheField) {
    // Faults are given as dotted paths with indexes from zero, so "effects.0.shape" is the shape
    // of the first effect. A repeated name is reported in words instead.
    const struct {
        const char* text;
        const char* fault;
    } particleCases[] = {
        {R"({"effects": [{"name": "a", "shape": "star"}]})", "effects.0.shape"},
        {R"({"effects": [{"name": "a", "area": [1, 2]}]})", "effects.0.area"},
        {R"({"effects": [{"name": "a", "color": "red"}]})", "effects.0.color"},
        {R"({"effects": [{"name": "a"}, {"name": "a"}]})", "given twice"},
        {R"({"effects": [{"rate": 5}]})", "effects.0.name"},
    };
    for (const auto& c : particleCases) {
        TempFile file(c.text);
        // The entry put in beforehand shows that a failed Load leaves the caller's map alone; a
        // loader that cleared it before parsing would lose "kept".
        std::map<std::string, ParticlePreset> out{{"kept", {}}};
        std::string error;
        EXPECT_FALSE(ParticlePresets::Load(file.path(), out, error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_TRUE(out.count("kept")) << "a refused file changes nothing";
    }
    const struct {
        const char* text;
        // The last row includes a wheel with no fields so that its list is not empty and the
        // negative speed is what gets reported.
        const char* fault;
    } vehicleCases[] = {
        {R"({"vehicles": [{"name": "v", "wheels": []}]})", "wheels"},
        {R"({"vehicles": [{"name": "v", "wheels": [{"radius": 0}]}]})", "wheels.0.radius"},
        {R"({"vehicles": [{"name": "v", "wheels": [{}], "topSpeedKmh": -1}]})", "topSpeedKmh"},
    };
    for (const auto& c : vehicleCases) {
        TempFile file(c.text);
        std::map<std::string, VehicleSettings> out;
        std::string error;
        EXPECT_FALSE(VehiclePresets::Load(file.path(), out, error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    {
        // Grass is the only colour given, so the error is expected to name soil, the next one
        // required.
        TempFile file(R"({"grass": "#6DBE45"})");
        FarmPalette out;
        std::string error;
        EXPECT_FALSE(FarmPalette::Load(file.path(), out, error));
        EXPECT_NE(error.find("soil"), std::string::npos)
            << "the first colours are required: " << error;
    }
    {
        // A palette of the first fourteen alone still reads, the rest at their defaults; a
        // broken later colour is named.
        const std::string required = R"("grass": "#6DBE45", "soil": "#8B5A2B",
            "wetSoil": "#5C3A1E", "wheat": "#E8C547", "hay": "#D9B45A", "road": "#9A9A9A",
            "barnRed": "#B23A2E", "fenceWhite": "#F2EFE6", "sky": "#8FC9F0",
            "paintRed": "#D62828", "paintGreen": "#2E9E3E", "paintBlue": "#2B6CD4",
            "paintYellow": "#F2C500", "paintOrange": "#F07818")";
        // `required` is the inside of a JSON object without its braces, so it can be closed as it
        // stands or extended with one more field.
        FarmPalette out;
        std::string error;
        {
            // The inner block removes this file before the next TempFile is made, because both
            // would use the same path.
            TempFile old("{" + required + "}");
            ASSERT_TRUE(FarmPalette::Load(old.path(), out, error)) << error;
        }
        // Expected values come from a default-constructed palette, so the test still holds when a
        // default colour is changed.
        EXPECT_EQ(out.trunk, FarmPalette().trunk);
        EXPECT_EQ(out.Named().at("meadow"), FarmPalette().meadow);
        // Every required colour is valid here, which leaves the added trunk as the one thing to
        // refuse.
        TempFile broken("{" + required + R"(, "trunk": "brown"})");
        EXPECT_FALSE(FarmPalette::Load(broken.path(), out, error));
        EXPECT_NE(error.find("trunk"), std::string::npos) << error;
    }
    // A step up to the parent, an absolute path and a plain subfolder are all refused, so a clip
    // has to be a bare file name. The other engine fields are filled in to leave the clip as the
    // fault.
    for (const char* clip : {"../secret.wav", "/etc/x.wav", "sub/x.wav"}) {
        TempFile file(std::string(R"({"engine": {"clip": ")") + clip +
                      R"(", "pitchIdle": 1, "pitchFull": 1, "volumeIdle": 1, "volumeFull": 1}})");
        DroneSound out;
        std::string error;
        EXPECT_FALSE(EngineSound::Load(file.path(), out, error)) << clip;
        EXPECT_NE(error.find("engine.clip"), std::string::npos) << error;
    }
}

TEST(SkyLooks, EachWeatherHasItsSkyAndFaultsAreNamed) {
    std::map<std::string, SkyLook> skies;
    std::string error;
    ASSERT_TRUE(SkyLooks::Load(ModelData::File("skies.json"), skies, error)) << error;
    // Using at() makes a sky missing from the file throw, where [] would quietly add a default one
    // and compare that.
    const SkyLook clear = skies.at("clear"), rain = skies.at("rain"), snow = skies.at("snow");
    // The clear sky of the file is the one the engine falls back on.
    EXPECT_EQ(clear.zenith, SkyLook{}.zenith);
    EXPECT_EQ(clear.fogEnd, SkyLook{}.fogEnd);
    // An alpha of 0 means that nothing is laid over the surfaces; the snow sky below needs more
    // than 0.
    EXPECT_EQ(clear.surfaceBlend.a, 0.0f);
    EXPECT_EQ(rain.weather, SkyLook::Weather::Rain);
    // The rain checks compare with the clear sky or with 1, so the values in the file can be tuned
    // freely while the order holds.
    EXPECT_LT(rain.groundTint, 1.0f) << "rain darkens the ground";
    EXPECT_LT(rain.fogEnd, clear.fogEnd) << "and closes in the fog";
    EXPECT_GT(rain.clouds, clear.clouds) << "under a low grey cover";
    EXPECT_LT(rain.sunGlow, clear.sunGlow);
    EXPECT_EQ(snow.weather, SkyLook::Weather::Snow);
    EXPECT_GT(snow.surfaceBlend.a, 0.0f) << "snow whitens what faces up";
    EXPECT_EQ(SkyLooks::Get("hail").zenith, SkyLook{}.zenith) << "an unknown sky is clear";

    // Fog from 300 to 100 is refused for the order of the two numbers. The surfaceBlend row gives
    // three numbers and lacks the alpha, and an empty list of skies is a fault too, not a file
    // with nothing to add.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"({"skies": [{"name": "a", "weather": "fog"}]})", "skies.0.weather"},
        {R"({"skies": [{"name": "a", "fogStart": 300, "fogEnd": 100}]})", "fogEnd"},
        {R"({"skies": [{"name": "a", "surfaceBlend": [1, 1, 1]}]})", "surfaceBlend"},
        {R"({"skies": [{"name": "a", "zenith": "blue"}]})", "zenith"},
        {R"({"skies": [{"name": "a"}, {"name": "a"}]})", "given twice"},
        {R"({"skies": []})", "skies"},
    };
    for (const auto& c : cases) {
        TempFile file(c.text);
        std::map<std::string, SkyLook> out;
        EXPECT_FALSE(SkyLooks::Load(file.path(), out, error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
}  // namespace furrow

/*
 * Turns the vehicle records of a JSON file into VehicleSettings that are looked up by name. Load
 * hands ReadVehicle to the shared NamedPresets reader as the function that converts one record;
 * Get runs Load once on the game's own file and answers from that map afterwards. Editing the file
 * therefore has no effect on a program that has already called Get.
 */
#include "scenes/models/VehiclePresets.h"

#include "platform/core/Log.h"
#include "scenes/models/ModelData.h"
#include "scenes/models/NamedPresets.h"

namespace furrow {

namespace {

VehicleSettings ReadVehicle(const JsonField& record) {
    VehicleSettings settings;
    const JsonField wheels = record.List("wheels", 1, VehiclePresets::kMaxWheels, "wheel");
    for (size_t i = 0; i < wheels.size(); ++i) {
        const JsonField wheelRecord = wheels.Item(i);
        WheelSettings wheel;
        wheel.position = ModelData::ReadVec3(wheelRecord, "position", wheel.position, 50);
        wheel.radius = float(wheelRecord.Number("radius", 0.05, 5, wheel.radius));
        wheel.steered = wheelRecord.Bool("steered", false);
        wheel.driven = wheelRecord.Bool("driven", false);
        settings.wheels.push_back(wheel);
    }
    // The field is fallback and target at once: its default goes in as the last argument and the
    // result is written back over it.
    auto read = [&record](const char* key, float& field, double min, double max) {
        field = float(record.Number(key, min, max, field));
    };
    read("suspensionRestLength", settings.suspensionRestLength, 0, 5);
    read("maxSuspensionTravel", settings.maxSuspensionTravel, 0, 5);
    read("suspensionStiffness", settings.suspensionStiffness, 0, 1000);
    read("dampingCompression", settings.dampingCompression, 0, 1000);
    read("dampingRelaxation", settings.dampingRelaxation, 0, 1000);
    read("maxSuspensionForce", settings.maxSuspensionForce, 0, 1e7);
    read("frictionSlip", settings.frictionSlip, 0, 100);
    read("rollInfluence", settings.rollInfluence, 0, 1);
    read("engineForce", settings.engineForce, 0, 1e7);
    read("brakeForce", settings.brakeForce, 0, 1e7);
    read("idleBrakeForce", settings.idleBrakeForce, 0, 1e7);
    read("maxSteerAngle", settings.maxSteerAngle, 0, 90);
    read("steerSpeed", settings.steerSpeed, 0, 3600);
    read("topSpeedKmh", settings.topSpeedKmh, 0, 500);
    read("reverseTopSpeedKmh", settings.reverseTopSpeedKmh, 0, 500);
    return settings;
}

}  // namespace

bool VehiclePresets::Load(const std::filesystem::path& file,
                          std::map<std::string, VehicleSettings>& out, std::string& error) {
    return NamedPresets::Load(file, "vehicles", kMaxVehicles, "vehicle", ReadVehicle, out, error);
}

const VehicleSettings& VehiclePresets::Get(const std::string& name) {
    // Runs on the first call only. A failed load is logged here once and leaves the map empty, so
    // every later lookup falls through to none.
    static const std::map<std::string, VehicleSettings> presets = [] {
        std::map<std::string, VehicleSettings> read;
        std::string error;
        if (!Load(ModelData::File("vehicles.json"), read, error)) Log::Error("vehicles: " + error);
        return read;
    }();
    // Static because Get returns a reference, which has to stay valid after the call.
    static const VehicleSettings none;
    return NamedPresets::Find(presets, name, none, "vehicles", "vehicle");
}

}  // namespace furrow

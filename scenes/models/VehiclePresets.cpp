#include "scenes/models/VehiclePresets.h"

#include "platform/core/Log.h"
#include "scenes/models/ModelData.h"
#include "scenes/models/NamedPresets.h"

namespace furrow {

namespace {

VehicleSettings ReadVehicle(const JsonField& v) {
    VehicleSettings s;
    const JsonField wheels = v.List("wheels", 1, VehiclePresets::kMaxWheels, "wheel");
    for (size_t i = 0; i < wheels.size(); ++i) {
        const JsonField w = wheels.Item(i);
        WheelSettings ws;
        ws.position = ModelData::ReadVec3(w, "position", ws.position, 50);
        ws.radius = float(w.Number("radius", 0.05, 5, ws.radius));
        ws.steered = w.Bool("steered", false);
        ws.driven = w.Bool("driven", false);
        s.wheels.push_back(ws);
    }
    auto read = [&v](const char* key, float& field, double min, double max) {
        field = float(v.Number(key, min, max, field));
    };
    read("suspensionRestLength", s.suspensionRestLength, 0, 5);
    read("maxSuspensionTravel", s.maxSuspensionTravel, 0, 5);
    read("suspensionStiffness", s.suspensionStiffness, 0, 1000);
    read("dampingCompression", s.dampingCompression, 0, 1000);
    read("dampingRelaxation", s.dampingRelaxation, 0, 1000);
    read("maxSuspensionForce", s.maxSuspensionForce, 0, 1e7);
    read("frictionSlip", s.frictionSlip, 0, 100);
    read("rollInfluence", s.rollInfluence, 0, 1);
    read("engineForce", s.engineForce, 0, 1e7);
    read("brakeForce", s.brakeForce, 0, 1e7);
    read("idleBrakeForce", s.idleBrakeForce, 0, 1e7);
    read("maxSteerAngle", s.maxSteerAngle, 0, 90);
    read("steerSpeed", s.steerSpeed, 0, 3600);
    read("topSpeedKmh", s.topSpeedKmh, 0, 500);
    read("reverseTopSpeedKmh", s.reverseTopSpeedKmh, 0, 500);
    return s;
}

}  // namespace

bool VehiclePresets::Load(const std::filesystem::path& file,
                          std::map<std::string, VehicleSettings>& out, std::string& error) {
    return NamedPresets::Load(file, "vehicles", kMaxVehicles, "vehicle", ReadVehicle, out, error);
}

const VehicleSettings& VehiclePresets::Get(const std::string& name) {
    static const std::map<std::string, VehicleSettings> presets = [] {
        std::map<std::string, VehicleSettings> read;
        std::string error;
        if (!Load(ModelData::File("vehicles.json"), read, error)) Log::Error("vehicles: " + error);
        return read;
    }();
    static const VehicleSettings none;
    return NamedPresets::Find(presets, name, none, "vehicles", "vehicle");
}

}  // namespace furrow

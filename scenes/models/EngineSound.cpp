/*
 * Reads the engine's clip name and its idle and full pitch and volume from JSON, checks them, and
 * hands back a filled DroneSound. The overload without arguments wraps the checking one, logging
 * the failure instead of returning it.
 */
#include "scenes/models/EngineSound.h"

#include "platform/audio/AudioClip.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"
#include "scenes/models/ModelData.h"

namespace furrow {

bool EngineSound::Load(const std::filesystem::path& file, DroneSound& out, std::string& error) {
    try {
        const nlohmann::json root = JsonFile::Load(file);
        const JsonField engine = JsonField(root, file.filename().string())["engine"];
        engine.ExpectRecord("engine sound");
        const std::string clip = engine.Text("clip");
        // Refuses any path separator and a leading dot, so "../a.wav" and ".a" both fail while
        // "a.wav" passes.
        if (clip.empty() || clip.find_first_of("/\\") != std::string::npos || clip[0] == '.')
            engine.Fail("clip", "expected a file name under sounds, not \"" + clip + "\"");
        // Built aside, so `out` keeps its old value when a later field fails.
        DroneSound d;
        d.pitchIdle = float(engine.Number("pitchIdle", 0.1, 4));
        d.pitchFull = float(engine.Number("pitchFull", 0.1, 4));
        d.volumeIdle = float(engine.Number("volumeIdle", 0, 1));
        d.volumeFull = float(engine.Number("volumeFull", 0, 1));
        d.clip = AudioClip::Asset(clip);
        out = std::move(d);
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

DroneSound EngineSound::Load() {
    DroneSound d;
    std::string error;
    if (!Load(ModelData::File("sounds.json"), d, error)) Log::Error("sounds: " + error);
    return d;
}

}  // namespace furrow

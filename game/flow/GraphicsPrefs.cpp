#include "game/flow/GraphicsPrefs.h"

#include "game/flow/SaveKeys.h"
#include "platform/core/NumberText.h"
#include "platform/store/Store.h"

namespace furrow {

namespace {

bool IsIntKey(const std::string& key) {
    return key != keys::kGraphicsQuality && key != keys::kGraphicsShadows;
}

/// The option's number behind an int key, or null.
int* IntField(GraphicsOptions& o, const std::string& key) {
    if (key == keys::kGraphicsRenderScale) return &o.renderScalePercent;
    if (key == keys::kGraphicsParticles) return &o.particlePercent;
    if (key == keys::kGraphicsViewDistance) return &o.viewDistancePercent;
    if (key == keys::kFrameRateCap) return &o.frameRateCap;
    return nullptr;
}

bool* BoolField(GraphicsOptions& o, const std::string& key) {
    if (key == keys::kVsync) return &o.vsync;
    if (key == keys::kShowFrameTime) return &o.showFrameTime;
    if (key == keys::kWindowFullscreen) return &o.fullscreen;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& GraphicsPrefs::Keys() {
    static const std::vector<std::string> all = {
        keys::kGraphicsQuality,  keys::kGraphicsShadows, keys::kGraphicsRenderScale,
        keys::kGraphicsParticles, keys::kGraphicsViewDistance, keys::kVsync,
        keys::kFrameRateCap,      keys::kWindowFullscreen, keys::kShowFrameTime};
    return all;
}

std::string GraphicsPrefs::ValueOf(const GraphicsOptions& options, const std::string& key) {
    GraphicsOptions o = options;
    if (key == keys::kGraphicsQuality) return GraphicsOptions::Name(o.preset);
    if (key == keys::kGraphicsShadows) return GraphicsOptions::Name(o.shadows);
    if (int* number = IntField(o, key)) return std::to_string(*number);
    if (bool* on = BoolField(o, key)) return *on ? "1" : "0";
    return "";
}

bool GraphicsPrefs::Set(GraphicsOptions& o, const std::string& key, const std::string& value,
                        std::string& error) {
    if (key == keys::kGraphicsQuality) {
        QualityPreset preset{};
        if (!GraphicsOptions::Parse(value, preset)) {
            error = key + " takes low, medium, high or custom, not '" + value + "'";
            return false;
        }
        o = GraphicsOptions::ForPreset(preset, o);
        return true;
    }
    if (key == keys::kGraphicsShadows) {
        if (!GraphicsOptions::Parse(value, o.shadows)) {
            error = key + " takes off, low or high, not '" + value + "'";
            return false;
        }
        o = o.Clamped();
        return true;
    }
    int number = 0;
    const bool whole = NumberText::Whole(value, number);
    if (bool* on = BoolField(o, key)) {
        if (!whole || number < 0 || number > 1) {
            error = key + " takes 0 or 1, not '" + value + "'";
            return false;
        }
        *on = number == 1;
        return true;
    }
    if (int* field = IntField(o, key)) {
        if (!whole) {
            error = key + " takes a whole number, not '" + value + "'";
            return false;
        }
        *field = number;
        o = o.Clamped();
        return true;
    }
    error = "'" + key + "' is no graphics option";
    return false;
}

GraphicsOptions GraphicsPrefs::Load() {
    GraphicsOptions o;
    if (!Prefs::store()) return o;
    const auto& entries = Prefs::store()->entries();
    std::string ignored;
    // A value of the wrong kind or out of range keeps what the preset gave.
    auto stored = [&](const std::string& key, std::string& value) {
        auto it = entries.find(key);
        if (it == entries.end()) return false;
        if (const auto* number = std::get_if<int32_t>(&it->second)) {
            value = std::to_string(*number);
            return IsIntKey(key);
        }
        value = std::get<std::string>(it->second);
        return !IsIntKey(key);
    };
    std::string value;
    if (stored(keys::kGraphicsQuality, value)) Set(o, keys::kGraphicsQuality, value, ignored);
    for (const std::string& key : Keys()) {
        if (key == keys::kGraphicsQuality || !stored(key, value)) continue;
        // The window's own key counts any non-zero as fullscreen, as it always has.
        if (key == keys::kWindowFullscreen) value = value == "0" ? "0" : "1";
        GraphicsOptions next = o;
        if (Set(next, key, value, ignored)) o = next;
    }
    return o.Clamped();
}

bool GraphicsPrefs::HasChoice() { return Prefs::store() && Prefs::HasKey(keys::kGraphicsQuality); }

void GraphicsPrefs::Save(const GraphicsOptions& options) {
    if (!Prefs::store()) return;
    const GraphicsOptions o = options.Clamped();
    Prefs::Group all;  // one choice, one commit
    for (const std::string& key : Keys()) {
        const std::string value = ValueOf(o, key);
        if (IsIntKey(key))
            Prefs::SetInt(key, std::stoi(value));
        else
            Prefs::SetString(key, value);
    }
}

}  // namespace furrow

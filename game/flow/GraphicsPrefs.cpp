/*
 * Translates between the graphics options and the whole numbers in the saved game, with text as
 * the form in between. Set does the parsing: Load feeds it the stored numbers as text, and
 * StoredForm runs it on scratch options for keys other than the preset. ValueOf goes the other way
 * and supplies what Save writes. The preset has to be applied before its parts, because setting it
 * replaces the whole struct.
 */
#include "game/flow/GraphicsPrefs.h"

#include "game/flow/SaveKeys.h"
#include "platform/core/NumberText.h"
#include "platform/store/Store.h"

namespace furrow {

namespace {

/// The option's number behind a key, or null (the preset and shadows are enums, kept as their
/// order: 0 Low, 1 Medium, 2 High, 3 Custom; 0 Off, 1 Low, 2 High).
int* IntField(GraphicsOptions& o, const std::string& key) {
    if (key == keys::kGraphicsRenderScale) return &o.renderScalePercent;
    if (key == keys::kGraphicsParticles) return &o.particlePercent;
    if (key == keys::kGraphicsViewDistance) return &o.viewDistancePercent;
    return nullptr;
}

// The on/off counterpart of IntField. The pointer leads into `o`, so it is good only as long as
// that object lives.
bool* BoolField(GraphicsOptions& o, const std::string& key) {
    if (key == keys::kVsync) return &o.vsync;
    if (key == keys::kShowFrameTime) return &o.showFrameTime;
    if (key == keys::kWindowFullscreen) return &o.fullscreen;
    return nullptr;
}

/// A preset or shadow quality by name or by its number.
template <typename Enum>
bool ParseLevel(const std::string& text, int count, Enum& out) {
    int number = 0;
    // The number is tried first; with a count of 4 it must be 0 to 3, and other text goes on to
    // the name parser.
    if (NumberText::Whole(text, number, 0, count - 1)) {
        out = Enum(number);
        return true;
    }
    return GraphicsOptions::Parse(text, out);
}

/// The frame-rate cap is kept as its place in the settings' choice: 0 for 30 frames a second,
/// 1 for 60, 2 for none.
constexpr int kCaps[] = {30, 60, 0};

// A rate that is not among the choices falls back to index 1: 45 is kept as 60 frames a second.
int CapIndex(int framesPerSecond) {
    for (int i = 0; i < 3; ++i)
        if (kCaps[i] == framesPerSecond) return i;
    return 1;
}

}  // namespace

const std::vector<std::string>& GraphicsPrefs::Keys() {
    // Load and Save both walk this list, so an option missing here is neither stored nor read
    // back.
    static const std::vector<std::string> all = {
        keys::kGraphicsQuality,   keys::kGraphicsShadows,      keys::kGraphicsRenderScale,
        keys::kGraphicsParticles, keys::kGraphicsViewDistance, keys::kVsync,
        keys::kFrameRateCap,      keys::kWindowFullscreen,     keys::kShowFrameTime};
    return all;
}

std::string GraphicsPrefs::ValueOf(const GraphicsOptions& options, const std::string& key) {
    // A copy, because the field lookups hand out pointers that can write and `options` is const.
    GraphicsOptions o = options;
    if (key == keys::kGraphicsQuality) return std::to_string(int(o.preset));
    if (key == keys::kGraphicsShadows) return std::to_string(int(o.shadows));
    if (key == keys::kFrameRateCap) return std::to_string(CapIndex(o.frameRateCap));
    if (int* number = IntField(o, key)) return std::to_string(*number);
    if (bool* on = BoolField(o, key)) return *on ? "1" : "0";
    return "";
}

std::string GraphicsPrefs::NameOf(const GraphicsOptions& options, const std::string& key) {
    if (key == keys::kGraphicsQuality) return GraphicsOptions::Name(options.preset);
    if (key == keys::kGraphicsShadows) return GraphicsOptions::Name(options.shadows);
    if (key == keys::kFrameRateCap)
        return options.frameRateCap > 0 ? std::to_string(options.frameRateCap) : "unlimited";
    return ValueOf(options, key);
}

bool GraphicsPrefs::Set(GraphicsOptions& o, const std::string& key, const std::string& value,
                        std::string& error) {
    if (key == keys::kGraphicsQuality) {
        QualityPreset preset{};
        if (!ParseLevel(value, 4, preset)) {
            error = key + " takes low, medium, high or custom (0-3), not '" + value + "'";
            return false;
        }
        // This overwrites the parts as well, so a part set earlier may be lost; set the preset
        // first, then the parts.
        o = GraphicsOptions::ForPreset(preset, o).Clamped();
        return true;
    }
    if (key == keys::kGraphicsShadows) {
        if (!ParseLevel(value, 3, o.shadows)) {
            error = key + " takes off, low or high (0-2), not '" + value + "'";
            return false;
        }
        o = o.Clamped();
        return true;
    }
    if (key == keys::kFrameRateCap) {
        int index = 0;
        // The rates are matched as text before the index is parsed, since 30 and 60 lie outside
        // 0-2. Both "60" and "1" end up as index 1.
        if (value == "30" || value == "60" || value == "unlimited") {
            index = value == "30" ? 0 : value == "60" ? 1 : 2;
        } else if (!NumberText::Whole(value, index, 0, 2)) {
            error = key + " takes 0-2, or 30, 60 or unlimited, not '" + value + "'";
            return false;
        }
        o.frameRateCap = kCaps[index];
        return true;
    }
    int number = 0;
    // Parsed once for both kinds of field below; the failure is reported only after the key is
    // known, so that the message fits the kind.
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
        // Only text that is no whole number is refused here. A number beyond the option's range is
        // accepted and left to Clamped.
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

// Normalises a value without touching the live options. For the frame-rate cap, "unlimited" comes
// back as "2" and "60" as "1".
bool GraphicsPrefs::StoredForm(const std::string& key, const std::string& value,
                               std::string& stored, std::string& error) {
    QualityPreset preset{};
    if (key == keys::kGraphicsQuality) {
        // The preset alone, not the one its parts would make.
        if (!ParseLevel(value, 4, preset)) {
            error = key + " takes low, medium, high or custom (0-3), not '" + value + "'";
            return false;
        }
        stored = std::to_string(int(preset));
        return true;
    }
    // Scratch options: Set checks and clamps the value in them, and ValueOf then reads back the
    // stored form.
    GraphicsOptions o;
    if (!Set(o, key, value, error)) return false;
    stored = ValueOf(o, key);
    return true;
}

// Without a store this gives the default options. Otherwise the preset goes in first and the
// single parts are laid over it in the order of Keys().
GraphicsOptions GraphicsPrefs::Load() {
    GraphicsOptions o;
    if (!Prefs::store()) return o;
    const auto& entries = Prefs::store()->entries();
    std::string ignored;
    // A value of the wrong kind or out of range keeps what the preset gave.
    auto stored = [&](const std::string& key, std::string& value) {
        auto it = entries.find(key);
        if (it == entries.end()) return false;
        // Only a 32-bit integer entry counts; one of another type is treated as if it were absent,
        // and `value` is left alone.
        const auto* number = std::get_if<int32_t>(&it->second);
        if (number) value = std::to_string(*number);
        return number != nullptr;
    };
    std::string value;
    if (stored(keys::kGraphicsQuality, value)) Set(o, keys::kGraphicsQuality, value, ignored);
    for (const std::string& key : Keys()) {
        // The preset is already in; setting it again here would wipe out parts applied before it.
        if (key == keys::kGraphicsQuality || !stored(key, value)) continue;
        // The window's own key counts any non-zero as fullscreen, as it always has.
        if (key == keys::kWindowFullscreen) value = value == "0" ? "0" : "1";
        // Tried on a copy and taken over only on success, so a refused value cannot leave a
        // partial change behind.
        GraphicsOptions next = o;
        if (Set(next, key, value, ignored)) o = next;
    }
    return o.Clamped();
}

// Lets a caller tell a stored preset from the defaults, which Load's result alone does not show.
bool GraphicsPrefs::HasChoice() { return Prefs::store() && Prefs::HasKey(keys::kGraphicsQuality); }

void GraphicsPrefs::Save(const GraphicsOptions& options) {
    if (!Prefs::store()) return;
    const GraphicsOptions o = options.Clamped();
    Prefs::Group all;  // one choice, one commit
    for (const std::string& key : Keys()) {
        // std::stoi throws on empty text, so a key added to Keys() also needs a case in ValueOf,
        // IntField or BoolField.
        Prefs::SetInt(key, std::stoi(ValueOf(o, key)));
    }
}

}  // namespace furrow

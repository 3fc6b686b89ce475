#pragma once
// Keys of the saved game, and builders for the key families. Every component uses these, never
// string literals of its own.
#include <cstdint>
#include <string>

namespace furrow::keys {

inline constexpr const char* kSelectedMode = "SelectedMode";
inline constexpr const char* kSelectedLevel = "SelectedLevel";
inline constexpr const char* kSelectedTractor = "SelectedTractor";
// A pack tractor chosen for play, as "PACK/ID" (empty for a shipped one); see PackTractorKeys.
inline constexpr const char* kSelectedPackTractor = "SelectedPackTractor";
inline constexpr const char* kSelectedWeather = "SelectedWeather";
inline constexpr const char* kControls = "Controls";
inline constexpr const char* kIsMuted = "isMuted";
inline constexpr const char* kCash = "Cash";
inline constexpr const char* kFirstTimePlayed = "FirstTimePlayed";
// The owned tractor last picked in the garage (VS: vehicle selection) and the owned skin last
// picked on the skin screen (SS: skin selection).
inline constexpr const char* kTempVS = "TempVS";
inline constexpr const char* kTempSS = "TempSS";
// Running total of the coins all daily rewards have paid.
inline constexpr const char* kMyRewardKey = "MY_REWARD_KEY";
// The window as the player left it: windowed size and position, and fullscreen (0 or 1).
inline constexpr const char* kWindowX = "WindowX";
inline constexpr const char* kWindowY = "WindowY";
inline constexpr const char* kWindowWidth = "WindowWidth";
inline constexpr const char* kWindowHeight = "WindowHeight";
inline constexpr const char* kWindowFullscreen = "WindowFullscreen";
// Graphics (GraphicsPrefs), all whole numbers: the quality preset (0 low, 1 medium, 2 high,
// 3 custom) and its parts, shadows (0 off, 1 low, 2 high), render scale, particles and view
// distance in percent; vsync and the frame-time overlay (0 or 1) and the frame-rate cap (0 for
// 30 frames a second, 1 for 60, 2 for none). Fullscreen is the window's key above.
inline constexpr const char* kGraphicsQuality = "GraphicsQuality";
inline constexpr const char* kGraphicsShadows = "GraphicsShadows";
inline constexpr const char* kGraphicsRenderScale = "GraphicsRenderScale";
inline constexpr const char* kGraphicsParticles = "GraphicsParticles";
inline constexpr const char* kGraphicsViewDistance = "GraphicsViewDistance";
inline constexpr const char* kVsync = "Vsync";
inline constexpr const char* kFrameRateCap = "FrameRateCap";
inline constexpr const char* kShowFrameTime = "ShowFrameTime";
// The first-level control hints already shown, one bit a mode (ControlHints).
inline constexpr const char* kControlHintsShown = "ControlHintsShown";
// Sound: volumes in per cent (0-100, steps of 10); "isMuted" silences all of them.
inline constexpr const char* kMasterVolume = "MasterVolume";
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kEffectsVolume = "EffectsVolume";
// Driving: steering sensitivity in per cent (50-150); the camera look turned the other way
// (0 or 1).
inline constexpr const char* kSteeringSensitivity = "SteeringSensitivity";
inline constexpr const char* kInvertCamera = "InvertCamera";
// The language the player chose in the settings (a catalogue code: "de", "pt_BR"); absent: the
// system's.
inline constexpr const char* kLanguage = "Language";
// Accessibility options (AccessOptions): the UI scale in percent (75-150), and 0 or 1 for
// reduced motion, accelerate as a switch and easy time.
inline constexpr const char* kUiScale = "UiScale";
inline constexpr const char* kReducedMotion = "ReducedMotion";
inline constexpr const char* kAccelerateToggle = "AccelerateToggle";
inline constexpr const char* kEasyTime = "EasyTime";

// Mode names.
inline constexpr const char* kFarming = "farming";
inline constexpr const char* kTransport = "transport";
inline constexpr const char* kCheckpoint = "checkpoint";
inline constexpr const char* kFreeMode = "freemode";
// Control schemes.
inline constexpr const char* kDirectional = "Directional";
inline constexpr const char* kSteering = "Steering";
// Weather names.
inline constexpr const char* kSunny = "sunny";
inline constexpr const char* kRainy = "rainy";
inline constexpr const char* kSnow = "snow";
// Text flags.
inline constexpr const char* kTrue = "true";
inline constexpr const char* kFalse = "false";
inline constexpr const char* kFirstTimeValue = "True";

// Tags, the crop layer and the object found by name.
inline constexpr const char* kTagPlayer = "Player";
inline constexpr const char* kTagHarvester = "Harvester";
inline constexpr const char* kTagConnectMachine = "ConnectMachine";
inline constexpr const char* kTagPickupObject = "pickupobject";
inline constexpr int kCropLayer = 10;
inline constexpr const char* kFreeModeObject = "FreeMode";

/// "Unlocked" + mode, e.g. "Unlockedfarming": the mode is unlocked.
std::string ModeUnlocked(const std::string& mode);
/// mode + "Unlocked" + index, e.g. "checkpointUnlocked9".
std::string LevelUnlocked(const std::string& mode, int levelIndex);
/// "Keys" + the action with its first letter raised, e.g. "KeysAccelerate": the action's key
/// bindings as text ("Up,W,PadUp,": two keyboard keys, two gamepad buttons, empty when unbound).
std::string KeyBinding(const std::string& action);
/// "VehiclePurchased" + index.
std::string VehiclePurchased(int tractorIndex);
/// skin entry's tractor name + "SkinUnlocked" + index, e.g. "tractor0SkinUnlocked0".
std::string SkinUnlocked(const std::string& tractorName, int skinIndex);
/// The tractor name of the default skins: "tractor" + index.
std::string TractorName(int tractorIndex);
/// "tractor" + index + "AppliedSkin": the skin last put on that gameplay tractor, so its paint
/// comes back after a restart.
std::string AppliedSkin(int tractorIndex);

/// Balance after adding `amount` coins: saturates at the 32-bit limits instead of wrapping.
int32_t SaturatingAdd(int32_t balance, int64_t amount);

}  // namespace furrow::keys

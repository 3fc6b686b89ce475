#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/DroneSound.h"
#include "platform/render/AdaptiveQuality.h"
#include "platform/window/FramePacer.h"
#include "platform/window/FrameStatsOverlay.h"
#include "platform/window/WindowOptions.h"
#include "platform/window/WindowPlacement.h"

union SDL_Event;

namespace furrow {

class World;
class Window;
class GlRenderer;
class ImGuiLayer;
class DeviceInput;
class FrameHooks;
class UiPainter;
class ServicePainter;
class SdlAudioOutput;
class UiPointer;
struct GraphicsOptions;

/// The game in a window: opens it, adds the renderer, input devices and UI drawing to the world,
/// and runs the loop — events, one World::Frame of the measured real time (the core clamps long
/// frames and runs physics in fixed steps), then the finished frame is shown.
/// Set the hooks before Run(). One backend runs at a time (Current()).
class WindowBackend {
  public:
    explicit WindowBackend(WindowOptions options = {});
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    /// Called with false when the window loses focus or is minimised, true when it comes back
    /// (the app-state notifier of the ad layer listens here).
    std::function<void(bool foreground)> onFocusChanged;
    /// Drawn after the world's UI each frame, inside the UI pass (debug overlays, showcase).
    std::function<void(ImGuiLayer&)> onDrawOverlay;
    /// The looping sound played while the window runs (a motor, say); set before Open.
    DroneSound drone;
    /// 0..1 each frame, the drone's level (see DroneSound). Negative (or no hook) silences it.
    std::function<float()> droneLevel;
    /// The drone to play now in place of `drone` (a vehicle's own), or null for `drone`; asked
    /// each frame, and the sound changes when the clip does.
    std::function<const DroneSound*()> droneSource;

    /// Called as the window closes, with where it was (to open it there next time).
    std::function<void(const WindowPlacement&)> onClose;

    /// Runs until the window closes, the game quits or maxFrames pass. Returns 0, or 1 when the
    /// window could not be opened (the reason is in the log).
    int Run(World& world);

    // The loop in pieces, for benchmarks and tests that drive frames themselves.
    /// Opens the window and attaches to `world`. False when no window could be made.
    bool Open(World& world);
    /// One frame: events, then World::Frame of `delta` seconds (negative: the measured time,
    /// after waiting as long as the frame-rate cap asks).
    /// False once the window was closed or the game asked to quit.
    bool Step(World& world, double delta = -1);
    /// Detaches from the world and closes the window.
    void Close();

    /// Draws the world as it is right now (3D and UI) and writes it as a PNG; false when no
    /// window is running or the file cannot be written. Time does not move for it.
    bool SaveScreenshot(const std::string& path);
    /// Writes this frame's picture once it is complete, at the end of the frame, then calls
    /// `done` with whether it was written.
    void RequestScreenshot(const std::string& path, std::function<void(bool ok)> done = nullptr);

    GlRenderer* renderer() const { return renderer_.get(); }
    Window* window() const { return window_.get(); }
    const WindowOptions& options() const { return options_; }
    /// Seconds the last frame took, from its events to the swap of the finished image.
    double lastFrameSeconds() const { return lastFrameSeconds_; }
    /// Seconds of the last frame's own work, without waiting for the screen (the swap with
    /// vsync): what a measure of the machine wants. Set `timeWork` to have it with vsync too
    /// (the frame then waits for the rasteriser before the swap).
    double lastWorkSeconds() const { return lastWorkSeconds_; }
    bool timeWork = false;
    /// Switches adaptive resolution on or off while running (a measure wants the scale held).
    void SetAdaptiveResolution(bool on) { options_.adaptiveResolution = on; }
    /// Puts graphics options into effect: the picture's parts in the renderer, vsync, the
    /// frame-rate cap, fullscreen and the frame-time overlay in the window. Open does this with
    /// the world's GraphicsSettings when it has them, and follows their changes.
    void ApplyGraphics(const GraphicsOptions& graphics);
    /// The F3 frame-time overlay.
    const FrameStatsOverlay& frameStats() const { return frameStats_; }
    /// The render scale in use (changes over time with adaptive resolution).
    float renderScale() const { return renderScale_; }

    /// The backend running now, or null (headless).
    static WindowBackend* Current();

  private:
    friend class FrameHooks;
    void HandleEvent(World& world, const SDL_Event& e);
    /// Pointer events of this frame for the UI, delivered in the input phase of the frame.
    void DeliverPointer(World& world);
    void DrawUi(World& world);
    void FinishFrame(World& world);
    void AdaptResolution(double workMs);
    /// Opens the sound device after the first frame; without one the game runs silent.
    void OpenAudioDevice();
    /// The frame-rate cap for the display the window is on now.
    void PaceToDisplay();

    WindowOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<ImGuiLayer> imgui_;
    std::unique_ptr<DeviceInput> devices_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<ServicePainter> services_;  // adverts and the consent form, on top
    std::unique_ptr<SdlAudioOutput> audio_;
    const AudioClip* droneClip_ = nullptr;  // the clip the drone plays now
    bool audioTried_ = false;
    std::unique_ptr<UiPointer> uiPointer_;
    struct PointerEvent {
        enum Kind { Down, Move, Up } kind;
        float x, y;
    };
    std::vector<PointerEvent> pointerEvents_;
    FrameHooks* hooks_ = nullptr;
    struct PendingShot {
        std::string path;
        std::function<void(bool)> done;
    };
    std::vector<PendingShot> shots_;
    bool focused_ = true;
    // Drawable pixels per window unit (read before this frame's events) and the drawable size
    // (after them).
    float pointerScaleX_ = 1, pointerScaleY_ = 1;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool drawingUi_ = false;
    bool quit_ = false;
    double lastFrameSeconds_ = 0;
    double lastWorkSeconds_ = 0;
    double frameStart_ = 0;
    AdaptiveQuality quality_;
    FrameStatsOverlay frameStats_;
    FramePacer pacer_;
    float renderScale_ = 1;
    double lastStart_ = 0;
    int64_t frames_ = 0;
    World* world_ = nullptr;
};

/// Opens the window on `world` with `options` and plays until it closes; the exit status.
int RunWindowed(World& world, const WindowOptions& options);

}  // namespace furrow

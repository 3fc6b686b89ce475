/*
 * Runs a game world inside an SDL window. Open builds the window, renderer, UI painters and audio
 * and hooks them to the world; Step then paces the frame, turns SDL events into input state and
 * advances the world; Close takes it all down again. DeliverPointer and FinishFrame are private
 * and not called by the class itself, so they are reached through the friend FrameHooks, which
 * sits in the world as a system. Pointer events are queued while polling and replayed to the UI
 * later in the frame, in drawable pixels. GL work needs the window's context, so the window is
 * made before the renderer and destroyed after it.
 */
#include "platform/window/WindowBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/content/ContentFolder.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/core/World.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Keys.h"
#include "platform/input/NavigationKeys.h"
#include "platform/input/Pointer.h"
#include "platform/input/PointerTargets.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/paint/NoticePainter.h"
#include "platform/ui/paint/ServicePainter.h"
#include "platform/ui/paint/UiPainter.h"
#include "platform/window/FrameHooks.h"
#include "platform/window/ImGuiLayer.h"
#include "platform/window/Window.h"

namespace furrow {

namespace {

using NavKey = NavigationKeys::Key;

/// A phone's back key (the keyboard arrives through Keys).
void RecordNavigationKey(SDL_Scancode key, bool repeat) {
    // Key repeats are dropped, so holding the key down counts as one press.
    if (key == SDL_SCANCODE_AC_BACK && !repeat) NavigationKeys::Current().Press(NavKey::Back);
}

/// The left stick walks menus like the d-pad: one step each time it is pushed past half way.
void RecordNavigationStick(uint8_t axis, int16_t value) {
    // The static values outlive the call because SDL reports only changes of an axis; a step
    // depends on where the axis was before.
    static int lastX = 0, lastY = 0;  // -1, 0 or 1: where each axis was pushed last
    constexpr int kPushed = 16000, kReleased = 8000;
    int& last = axis == SDL_CONTROLLER_AXIS_LEFTX ? lastX : lastY;
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // Two thresholds keep a trembling stick from stepping twice. Readings of 17000, 12000, 17000
    // press once, since 12000 lies between the limits and keeps the last state; 17000, 7000, 17000
    // press twice, because 7000 counts as released.
    const int now = value > kPushed               ? 1
                    : value < -kPushed            ? -1
                    : std::abs(value) < kReleased ? 0
                                                  : last;
    if (now != 0 && now != last) {
        const bool x = axis == SDL_CONTROLLER_AXIS_LEFTX;
        // SDL's vertical stick axis grows downwards, so a positive value means Down.
        NavigationKeys::Current().Press(x ? (now > 0 ? NavKey::Right : NavKey::Left)
                                          : (now > 0 ? NavKey::Down : NavKey::Up));
    }
    last = now;
}

// Controller buttons become menu keys: B and Back both go back, A submits, and the d-pad moves.
// Other buttons are ignored here, though DeviceInput has been given the same event already.
void RecordNavigationButton(uint8_t button) {
    auto& keys = NavigationKeys::Current();
    switch (button) {
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            keys.Press(NavKey::Back);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            keys.Press(NavKey::Submit);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            keys.Press(NavKey::Up);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            keys.Press(NavKey::Down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            keys.Press(NavKey::Left);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            keys.Press(NavKey::Right);
            break;
        default:
            break;
    }
}
// Set once Open has succeeded and cleared by Close; it does not own the backend.
WindowBackend* current = nullptr;

// Seconds on SDL's high-resolution counter. The starting point is arbitrary, so only differences
// between two readings mean anything. Both values become double before the division, which keeps
// the fraction.
double Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }
}  // namespace

WindowBackend::WindowBackend(WindowOptions options) : options_(std::move(options)) {}

// Safe to reach after an explicit Close: by then the pointers are null, so the second call skips
// its work and onClose is not called again.
WindowBackend::~WindowBackend() { Close(); }

WindowBackend* WindowBackend::Current() { return current; }

// A fixed delta above 0 is fed to every frame; otherwise -1 tells Step to measure real time and to
// pace itself. With maxFrames at 3 the loop breaks once the third frame is counted, and 0 sets no
// limit.
int WindowBackend::Run(World& world) {
    if (!Open(world)) return 1;
    while (Step(world, options_.fixedFrameDelta > 0 ? options_.fixedFrameDelta : -1)) {
        if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) break;
    }
    Close();
    return 0;
}

// On failure the world has not been touched yet: world_, hooks_ and current are set only after the
// window and the renderer both work.
bool WindowBackend::Open(World& world) {
    std::string error;
    // The fonts bake while the window and the driver start.
    imgui_ = std::make_unique<ImGuiLayer>();
    imgui_->PrepareFonts(ContentFolder::File("fonts").string(), options_.height);
    window_ = std::make_unique<Window>();
    if (!window_->Open(options_, error)) {
        Log::Error("window: " + error);
        window_.reset();
        return false;
    }
    GlRenderer::Options ro;
    ro.shadows = options_.shadows;
    ro.shadowMapSize = options_.shadowMapSize;
    renderer_ = std::make_unique<GlRenderer>(ro);
    if (!renderer_->ok()) {
        // The renderer goes before the window, while the GL context it was created in still
        // exists.
        renderer_.reset();
        window_.reset();
        return false;
    }
    // The scale is held between 0.25 and 1, so 0.1 becomes 0.25 and 1.5 becomes 1. The result is
    // also the ceiling for adaptive resolution below.
    renderScale_ = std::clamp(options_.renderScale, 0.25f, 1.0f);
    renderer_->SetRenderScale(renderScale_);
    AdaptiveQuality::Settings quality;
    quality.budgetMs = options_.frameBudgetMs;
    quality.minScale = options_.minRenderScale;
    quality.maxScale = renderScale_;
    quality_ = AdaptiveQuality(quality);
    // A failed start is only logged and imgui_ stays set, because the painters below are built
    // from a reference to it.
    if (!imgui_->Init(window_->sdl(), window_->glContext(), ContentFolder::File("fonts").string()))
        Log::Warning("ui: Dear ImGui did not start; menus will not be drawn");
    devices_ = std::make_unique<DeviceInput>();
    painter_ = std::make_unique<UiPainter>(*imgui_, *renderer_);
    services_ = std::make_unique<ServicePainter>(*imgui_);
    uiPointer_ = std::make_unique<UiPointer>();
    pointerEvents_.clear();
    if (options_.audio) {
        // Sounds are taken from the first frame on; the device, slow to open (a sound server
        // may be asked first), opens once that frame is on the screen.
        audio_ = std::make_unique<SdlAudioOutput>();
        audio_->SetDrone(drone);
        // Remembered so that Step can tell when the wanted clip differs from the one playing.
        droneClip_ = drone.clip.get();
        AudioOutput::Use(audio_.get());
    }
    // Close detaches the hooks but leaves them in the world, so opening again on the same world
    // finds them here and attaches them to this backend instead of adding a second set.
    hooks_ = world.GetSystem<FrameHooks>();
    if (!hooks_) hooks_ = world.AddSystem<FrameHooks>(this);
    hooks_->Attach(this);
    world.GetOrAddSystem<PointerTargets>();
    world_ = &world;
    current = this;
    quit_ = false;
    focused_ = true;
    frames_ = 0;
    audioTried_ = false;
    PaceToDisplay();
    if (auto* graphics = world.GetSystem<GraphicsSettings>()) {
        // The callback captures this backend, so Close must clear it before the backend goes away.
        // Applying the current options right after it makes the world's settings win over the
        // WindowOptions given at construction.
        graphics->onApply = [this](const GraphicsOptions& o) { ApplyGraphics(o); };
        ApplyGraphics(graphics->applied());
    }
    lastStart_ = Now();
    return true;
}

// The values are also written back to options_, since later frames read vsync, the frame-rate cap
// and the scale from there. Without a window or renderer nothing is recorded or changed.
void WindowBackend::ApplyGraphics(const GraphicsOptions& g) {
    if (!window_ || !renderer_) return;
    options_.vsync = g.vsync;
    window_->SetVsync(g.vsync);
    // A cap of 0 or less in the settings means no cap, whereas 0 in WindowOptions means the
    // display's rate. It is therefore stored as -1: 30 stays 30, and 0 becomes -1.
    options_.frameRateCap = g.frameRateCap > 0 ? g.frameRateCap : -1;
    PaceToDisplay();
    // The window is asked to switch only when the state really differs, so applying an unrelated
    // option does not disturb it.
    if (g.fullscreen != window_->fullscreen()) window_->SetFullscreen(g.fullscreen);
    options_.fullscreen = g.fullscreen;
    frameStats_.SetShown(g.showFrameTime);
    options_.shadows = g.shadows != ShadowQuality::Off;
    options_.shadowMapSize = g.shadowMapSize();
    renderer_->SetShadowMapSize(options_.shadowMapSize);
    renderer_->SetViewDistance(float(g.viewDistancePercent) / 100.0f);
    renderer_->SetParticleDensity(float(g.particlePercent) / 100.0f);
    if (imgui_) imgui_->SetSmoothEdges(g.smoothUiEdges());
    renderer_->SetMapInterval(g.mapInterval());
    renderer_->SetSkyDetail(g.skyDetail());
    options_.renderScale = float(g.renderScalePercent) / 100.0f;
    renderScale_ = std::clamp(options_.renderScale, 0.25f, 1.0f);
    renderer_->SetRenderScale(renderScale_);
    // Adaptive quality may have stretched the shadow interval; the fresh controller below starts
    // over, so the renderer must as well.
    renderer_->SetShadowInterval(1);
    // Adaptive resolution starts again from the chosen scale and never goes above it.
    AdaptiveQuality::Settings quality;
    quality.budgetMs = options_.frameBudgetMs;
    // The floor may not lie above the ceiling: with a chosen scale of 0.4 and a minRenderScale of
    // 0.5, both ends become 0.4.
    quality.minScale = std::min(options_.minRenderScale, renderScale_);
    quality.maxScale = renderScale_;
    quality_ = AdaptiveQuality(quality);
}

// Only a cap of 0 consults the display: a 144 Hz screen gives 144, and one that reports nothing
// gives 60. Positive and negative caps pass through unchanged. It runs again when the cap changes
// or the window moves to another display.
void WindowBackend::PaceToDisplay() {
    double rate = options_.frameRateCap;
    if (rate == 0) {
        const int display = window_ ? window_->RefreshRate() : 0;
        rate = display > 0 ? display : 60;
    }
    pacer_.SetRate(rate);
}

bool WindowBackend::Step(World& world, double delta) {
    if (!window_ || quit_ || world.quitRequested()) return false;
    // The wait comes before the events are read, so input that arrives during it still counts for
    // this frame. Frames with a given delta skip it.
    if (delta < 0) {
        const double wait = pacer_.Wait(Now());
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    double start = Now();
    frameStart_ = start;
    int dw = 0, dh = 0, ww = 0, wh = 0;
    window_->Sizes(dw, dh, ww, wh);
    // Mouse events come in window units while the UI works in drawable pixels. A 1280-wide window
    // with a 2560-wide drawable gives 2, so a click at x = 100 lands at 200. A zero window size
    // falls back to 1 and avoids a division by zero.
    pointerScaleX_ = ww > 0 ? float(dw) / float(ww) : 1;
    pointerScaleY_ = wh > 0 ? float(dh) / float(wh) : 1;
    Pointer& pointer = Pointer::Current();
    // Pointer and keys begin their frame before polling, so that the events read below belong to
    // this frame.
    pointer.BeginFrame();
    Keys::Current().BeginFrame();
    SDL_Event e;
    bool windowChanged = false;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) {
            windowChanged = true;
            window_->SizeMayHaveChanged();
        }
        HandleEvent(world, e);
    }
    // A close request ends the loop at once; the world gets no further frame and the count stays
    // as it is.
    if (quit_) return false;
    // The size after this frame's events: the layout follows every change (resize, fullscreen,
    // display scale) in the frame it arrives.
    if (windowChanged) window_->DrawableSize(dw, dh);
    drawableWidth_ = dw;
    drawableHeight_ = dh;
    pointer.SetWindowSize(float(dw), float(dh));
    renderer_->SetFrameSize(dw, dh);
    if (audio_) {
        const DroneSound* wanted = droneSource ? droneSource() : nullptr;
        if (!wanted) wanted = &drone;
        // Only the clip pointer is compared, so SetDrone is not called every frame. Other changes
        // to a DroneSound that keeps its clip are not passed on.
        if (wanted->clip.get() != droneClip_) {
            audio_->SetDrone(*wanted);
            droneClip_ = wanted->clip.get();
        }
        audio_->SetDroneLevel(droneLevel ? droneLevel() : -1.0f);
    }
    // Measured time runs from one frame's start to the next, so it covers the pacing wait and the
    // swap. The first frame has no predecessor and gets 1/60 s, which keeps loading time out of
    // the game.
    double dt = delta >= 0 ? delta : (frames_ == 0 ? 1.0 / 60.0 : start - lastStart_);
    lastStart_ = start;
    PlayerNotice::Tick(delta >= 0 ? delta : dt);
    renderer_->passTimer().Begin();
    world.Frame(dt);
    ++frames_;
    return !quit_ && !world.quitRequested();
}

// The order matters. The placement is read while the window is still open, the world lets go of
// its callbacks before what they use is destroyed, and the window with its GL context goes last.
// Each step tolerates a part that was never made, so a half-finished Open can be closed too.
void WindowBackend::Close() {
    if (window_ && window_->isOpen() && onClose) onClose(window_->Placement());
    if (world_)
        if (auto* graphics = world_->GetSystem<GraphicsSettings>()) graphics->onApply = nullptr;
    if (hooks_) hooks_->Detach();
    hooks_ = nullptr;
    world_ = nullptr;
    if (current == this) current = nullptr;
    devices_.reset();
    // The shared output is cleared only if it is still this one, and before the object is freed,
    // so that nobody is left with a dangling pointer.
    if (audio_ && AudioOutput::Current() == audio_.get()) AudioOutput::Use(nullptr);
    audio_.reset();
    painter_.reset();
    services_.reset();
    uiPointer_.reset();
    imgui_.reset();
    renderer_.reset();
    window_.reset();
}

// Input devices see every event first. After that the window, menu navigation and pointer state
// take what concerns them.
void WindowBackend::HandleEvent(World& world, const SDL_Event& e) {
    if (devices_) devices_->HandleEvent(e);
    Pointer& pointer = Pointer::Current();
    const float sx = pointerScaleX_, sy = pointerScaleY_;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) PaceToDisplay();
            // Losing focus and being minimised can both arrive for one action; focused_ lets the
            // hook hear only the first, and likewise on the way back.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                if (focused_ && onFocusChanged) onFocusChanged(false);
                focused_ = false;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED) {
                if (!focused_ && onFocusChanged) onFocusChanged(true);
                focused_ = true;
            }
            break;
        case SDL_KEYDOWN:
            RecordNavigationKey(e.key.keysym.scancode, e.key.repeat != 0);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            RecordNavigationButton(e.cbutton.button);
            break;
        case SDL_CONTROLLERAXISMOTION:
            RecordNavigationStick(e.caxis.axis, e.caxis.value);
            break;
        case SDL_MOUSEMOTION:
            pointer.SetTouch(e.motion.which == SDL_TOUCH_MOUSEID);
            pointer.MoveTo(float(e.motion.x) * sx, float(e.motion.y) * sy);
            pointerEvents_.push_back({PointerEvent::Move, pointer.x(), pointer.y()});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as the primary button too (SDL turns fingers into mouse events).
            pointer.SetTouch(e.button.which == SDL_TOUCH_MOUSEID);
            // The position is updated before the press or release, so the button acts where the
            // event happened and not where the last motion ended.
            pointer.MoveTo(float(e.button.x) * sx, float(e.button.y) * sy);
            int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
            // Extra mouse buttons still move the pointer, but are neither pressed nor sent on.
            if (b < 0) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                pointer.Press(b);
            else
                pointer.Release(b);
            // The UI queue gets the primary button only; the right and middle buttons reach the
            // game through Pointer alone.
            if (b == 0)
                pointerEvents_.push_back(
                    {e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Down : PointerEvent::Up,
                     pointer.x(), pointer.y()});
            break;
        }
        case SDL_MOUSEWHEEL:
            // Some systems turn the wheel's sense round ("natural" scrolling); SDL says so.
            pointer.Scroll(
                float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        default:
            break;
    }
    (void)world;
}

// Replays the frame's queued events in the order they came, so a press and release within one
// frame both reach the UI.
void WindowBackend::DeliverPointer(World& world) {
    if (!uiPointer_ || !renderer_) return;
    float w = float(renderer_->frameWidth()), h = float(renderer_->frameHeight());
    // The drawable size is preferred because the queued positions were scaled to it.
    if (drawableWidth_ > 0 && drawableHeight_ > 0) {
        w = float(drawableWidth_);
        h = float(drawableHeight_);
    }
    Pointer& pointer = Pointer::Current();
    for (const PointerEvent& ev : pointerEvents_) {
        switch (ev.kind) {
            case PointerEvent::Down:
                // Services are drawn on top, so they are offered the press first; one they take
                // never reaches the game's UI beneath.
                if (services_ && services_->Down(world, w, h, ev.x, ev.y)) {
                    pointer.SetOverUi(true);
                    break;
                }
                uiPointer_->Down(world, w, h, ev.x, ev.y);
                pointer.SetOverUi(uiPointer_->capturing());
                break;
            case PointerEvent::Move:
                if (services_) services_->Move(world, w, h, ev.x, ev.y);
                uiPointer_->Move(world, w, h, ev.x, ev.y);
                break;
            case PointerEvent::Up:
                // Released off every widget, a game button held when an advert opened lets go
                // without clicking.
                if (services_ && services_->Up(world, w, h, ev.x, ev.y))
                    uiPointer_->Up(world, w, h, -1, -1);
                else
                    uiPointer_->Up(world, w, h, ev.x, ev.y);
                break;
        }
    }
    pointerEvents_.clear();
    // The flag outlasts the release by design of this test: while the button is held or went up
    // this frame it stays, so a release that ends a UI press still counts as over the UI. It
    // clears on the next delivery.
    if (!pointer.GetButton(0) && !pointer.GetButtonUp(0)) pointer.SetOverUi(false);
}

// Records the UI first, then puts the scene into the window's framebuffer, and finally ends the
// ImGui frame over it. SaveScreenshot uses it as well as FinishFrame, so it must not swap buffers.
void WindowBackend::DrawUi(World& world) {
    if (!renderer_) return;
    if (!imgui_) {
        renderer_->PresentScene();
        return;
    }
    const int w = renderer_->frameWidth(), h = renderer_->frameHeight();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    // While this is set SaveScreenshot refuses to run, since it would begin a second UI frame
    // inside this one.
    drawingUi_ = true;
    imgui_->BeginFrame(w, h);
    if (painter_) painter_->Draw(world, float(w), float(h));
    if (services_) services_->Draw(world, float(w), float(h));
    NoticePainter::Draw(*imgui_, float(w), float(h));
    frameStats_.Draw(*imgui_, float(w), float(h), renderer_->stats().drawCalls, world);
    // Maps drawn while recording bind their own buffers; the UI goes to the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    if (onDrawOverlay) onDrawOverlay(*imgui_);
    // The UI is laid out: the world (stretched, below full scale) goes under it now.
    renderer_->passTimer().Mark("ui");
    renderer_->PresentScene();
    imgui_->EndFrame();
    drawingUi_ = false;
}

// Handles the function keys, draws the UI, saves requested pictures, measures the frame and swaps.
// Steps that read the back buffer must stay before the swap, which leaves its contents undefined.
void WindowBackend::FinishFrame(World& world) {
    if (!renderer_ || !window_) return;
    // F11 from the keyboard or a script; the new size reaches the layout at the next frame.
    const bool f11 = Keys::Current().WentDown(Key::F11), f3 = Keys::Current().WentDown(Key::F3);
    if (auto* graphics = world.GetSystem<GraphicsSettings>(); graphics && (f11 || f3)) {
        // The keys change the same options as the settings, so they are kept alike.
        GraphicsOptions o = graphics->applied();
        // The toggle starts from the window's real state, not from the stored option, so it still
        // flips correctly if the two have drifted apart.
        if (f11) o.fullscreen = !window_->fullscreen();
        if (f3) o.showFrameTime = !frameStats_.shown();
        graphics->Apply(o);
    } else {
        if (f11) window_->ToggleFullscreen();
        if (f3) frameStats_.Toggle();
    }
    renderer_->passTimer().Mark("other");
    DrawUi(world);
    renderer_->passTimer().Mark("ui");
    // Every request queued for this frame gets the same finished picture, and its callback hears
    // of failure as well as success.
    for (PendingShot& s : shots_) {
        bool ok = renderer_->SaveBackBuffer(s.path);
        if (!ok) Log::Error("screenshot: cannot write " + s.path);
        if (s.done) s.done(ok);
    }
    shots_.clear();
    // Under vsync the swap time includes idle waiting, which would make a fast machine look slow:
    // 5 ms of work on a 60 Hz screen would read as about 16.7 ms. The separate timing is done only
    // when something needs it, because glFinish stalls the CPU until the GPU is done.
    const bool workApart = (options_.adaptiveResolution || timeWork) && options_.vsync;
    if (workApart) {
        // With vsync the swap waits for the screen; time the work alone.
        glFinish();
        lastWorkSeconds_ = Now() - frameStart_;
        if (options_.adaptiveResolution) AdaptResolution(lastWorkSeconds_ * 1000.0);
    }
    window_->SwapBuffers();
    renderer_->passTimer().Mark("swap");
    lastFrameSeconds_ = Now() - frameStart_;
    // Without separate timing the whole frame, swap included, stands in for the work.
    if (!workApart) lastWorkSeconds_ = lastFrameSeconds_;
    frameStats_.AddFrame(lastFrameSeconds_);
    // This follows the swap, so a slow device cannot delay the first picture.
    if (audio_ && !audio_->isOpen() && !audioTried_) OpenAudioDevice();
    // With vsync on, the resolution was already adapted before the swap, so each frame is fed to
    // the controller at most once.
    if (options_.adaptiveResolution && !options_.vsync) AdaptResolution(lastFrameSeconds_ * 1000.0);
}

// One attempt per Open. On failure the output is withdrawn and freed, and the null audio_ makes
// later frames skip sound.
void WindowBackend::OpenAudioDevice() {
    audioTried_ = true;
    if (audio_->Open()) return;
    if (AudioOutput::Current() == audio_.get()) AudioOutput::Use(nullptr);
    audio_.reset();
}

// Takes milliseconds, while the frame times are kept in seconds. The render scale is passed on
// only when it differs from the one in use.
void WindowBackend::AdaptResolution(double workMs) {
    if (!quality_.AddFrame(workMs)) return;
    renderer_->SetShadowInterval(quality_.shadowInterval());
    if (quality_.scale() != renderScale_) {
        renderScale_ = quality_.scale();
        renderer_->SetRenderScale(renderScale_);
    }
}

// Takes the picture immediately, outside the normal frame, and therefore needs an attached world
// as well as a renderer.
bool WindowBackend::SaveScreenshot(const std::string& path) {
    if (!renderer_ || !world_) return false;
    if (drawingUi_) {
        Log::Error("screenshot: asked for while the UI is being drawn; use RequestScreenshot");
        return false;
    }
    // Draw the world as it stands into the back buffer and read it; the frame in progress
    // draws over it again before anything reaches the screen.
    renderer_->Draw(*world_, false);
    DrawUi(*world_);
    bool ok = renderer_->SaveBackBuffer(path);
    if (!ok) Log::Error("screenshot: cannot write " + path);
    return ok;
}

// With no renderer the callback is told false at once. Otherwise the request waits in shots_ until
// FinishFrame, which makes it usable while the UI is being drawn.
void WindowBackend::RequestScreenshot(const std::string& path, std::function<void(bool)> done) {
    if (!renderer_) {
        if (done) done(false);
        return;
    }
    shots_.push_back({path, std::move(done)});
}

// The backend lives only for this call, so its destructor cleans up even when opening failed
// partway.
int RunWindowed(World& world, const WindowOptions& options) {
    WindowBackend backend(options);
    return backend.Run(world);
}

}  // namespace furrow

#include "platform/window/WindowBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Pointer.h"
#include "platform/input/PointerTargets.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/FrameHooks.h"
#include "platform/window/ImGuiLayer.h"
#include "platform/ui/UiPointer.h"
#include "platform/window/UiPainter.h"
#include "platform/window/Window.h"

namespace furrow {

namespace {
WindowBackend* current = nullptr;

double Now() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}
}  // namespace

WindowBackend::WindowBackend(WindowOptions options) : options_(std::move(options)) {}

WindowBackend::~WindowBackend() { Close(); }

WindowBackend* WindowBackend::Current() { return current; }

int WindowBackend::Run(World& world) {
    if (!Open(world)) return 1;
    while (Step(world, options_.fixedFrameDelta > 0 ? options_.fixedFrameDelta : -1)) {
        if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) break;
    }
    Close();
    return 0;
}

bool WindowBackend::Open(World& world) {
    std::string error;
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
        renderer_.reset();
        window_.reset();
        return false;
    }
    imgui_ = std::make_unique<ImGuiLayer>();
    if (!imgui_->Init(window_->sdl(), window_->glContext(), FURROW_ASSETS_DIR "/fonts"))
        Log::Warning("ui: Dear ImGui did not start; menus will not be drawn");
    devices_ = std::make_unique<DeviceInput>();
    painter_ = std::make_unique<UiPainter>(*imgui_, *renderer_);
    uiPointer_ = std::make_unique<UiPointer>();
    pointerEvents_.clear();
    hooks_ = world.GetSystem<FrameHooks>();
    if (!hooks_) hooks_ = world.AddSystem<FrameHooks>(this);
    hooks_->Attach(this);
    world.GetOrAddSystem<PointerTargets>();
    world_ = &world;
    current = this;
    quit_ = false;
    focused_ = true;
    frames_ = 0;
    lastStart_ = Now();
    return true;
}

bool WindowBackend::Step(World& world, double delta) {
    if (!window_ || quit_ || world.quitRequested()) return false;
    double start = Now();
    frameStart_ = start;
    int dw = 0, dh = 0;
    window_->DrawableSize(dw, dh);
    Pointer& pointer = Pointer::Current();
    pointer.BeginFrame();
    pointer.SetWindowSize(float(dw), float(dh));
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(world, e);
    if (quit_) return false;
    renderer_->SetFrameSize(dw, dh);
    double dt = delta >= 0 ? delta : (frames_ == 0 ? 1.0 / 60.0 : start - lastStart_);
    lastStart_ = start;
    world.Frame(dt);
    ++frames_;
    return !quit_ && !world.quitRequested();
}

void WindowBackend::Close() {
    if (hooks_) hooks_->Detach();
    hooks_ = nullptr;
    world_ = nullptr;
    if (current == this) current = nullptr;
    devices_.reset();
    painter_.reset();
    uiPointer_.reset();
    imgui_.reset();
    renderer_.reset();
    window_.reset();
}

void WindowBackend::HandleEvent(World& world, const SDL_Event& e) {
    if (devices_) devices_->HandleEvent(e);
    Pointer& pointer = Pointer::Current();
    int ww = 1, wh = 1, dw = 1, dh = 1;
    window_->WindowSize(ww, wh);
    window_->DrawableSize(dw, dh);
    float sx = ww > 0 ? float(dw) / float(ww) : 1, sy = wh > 0 ? float(dh) / float(wh) : 1;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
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
            if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
                window_->ToggleFullscreen();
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
            pointer.MoveTo(float(e.button.x) * sx, float(e.button.y) * sy);
            int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                    : e.button.button == SDL_BUTTON_RIGHT ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
            if (b < 0) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                pointer.Press(b);
            else
                pointer.Release(b);
            if (b == 0)
                pointerEvents_.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Down
                                                                        : PointerEvent::Up,
                                          pointer.x(), pointer.y()});
            break;
        }
        default:
            break;
    }
    (void)world;
}

void WindowBackend::DeliverPointer(World& world) {
    if (!uiPointer_ || !renderer_) return;
    float w = float(renderer_->frame().width() > 0 ? renderer_->frame().width() : options_.width);
    float h = float(renderer_->frame().height() > 0 ? renderer_->frame().height() : options_.height);
    int dw = 0, dh = 0;
    if (window_) window_->DrawableSize(dw, dh);
    if (dw > 0 && dh > 0) {
        w = float(dw);
        h = float(dh);
    }
    Pointer& pointer = Pointer::Current();
    for (const PointerEvent& ev : pointerEvents_) {
        switch (ev.kind) {
            case PointerEvent::Down:
                uiPointer_->Down(world, w, h, ev.x, ev.y);
                pointer.SetOverUi(uiPointer_->capturing());
                break;
            case PointerEvent::Move:
                uiPointer_->Move(world, w, h, ev.x, ev.y);
                break;
            case PointerEvent::Up:
                uiPointer_->Up(world, w, h, ev.x, ev.y);
                break;
        }
    }
    pointerEvents_.clear();
    if (!pointer.GetButton(0) && !pointer.GetButtonUp(0)) pointer.SetOverUi(false);
}

void WindowBackend::DrawUi(World& world) {
    if (!imgui_ || !renderer_) return;
    GlFrameTarget& f = renderer_->frame();
    if (f.fbo() == 0) return;
    f.Bind();
    glViewport(0, 0, f.width(), f.height());
    imgui_->BeginFrame(f.width(), f.height());
    if (painter_) painter_->Draw(world, float(f.width()), float(f.height()));
    f.Bind();
    glViewport(0, 0, f.width(), f.height());
    if (onDrawOverlay) onDrawOverlay(*imgui_);
    imgui_->EndFrame();
    (void)world;
}

void WindowBackend::FinishFrame(World& world) {
    if (!renderer_ || !window_) return;
    DrawUi(world);
    for (PendingShot& s : shots_) {
        bool ok = renderer_->SaveCurrentFrame(s.path);
        if (!ok) Log::Error("screenshot: cannot write " + s.path);
        if (s.done) s.done(ok);
    }
    shots_.clear();
    renderer_->Present();
    window_->SwapBuffers();
    lastFrameSeconds_ = Now() - frameStart_;
}

bool WindowBackend::SaveScreenshot(const std::string& path) {
    return renderer_ && renderer_->SaveScreenshot(path);
}

void WindowBackend::RequestScreenshot(const std::string& path, std::function<void(bool)> done) {
    if (!renderer_) {
        if (done) done(false);
        return;
    }
    shots_.push_back({path, std::move(done)});
}

int RunWindowed(World& world, const WindowOptions& options) {
    WindowBackend backend(options);
    return backend.Run(world);
}

}  // namespace furrow

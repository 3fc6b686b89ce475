/*
 * Opens an SDL window with an OpenGL 3.3 core context and answers questions about its size,
 * placement and refresh rate. Open fits the requested rectangle to the displays, creates the
 * window and then the context, and undoes everything through Close if a later step fails. Size
 * queries prefer the size measured through GLX and cached, falling back to SDL's own figures. The
 * windowed rectangle is remembered separately from the fullscreen flag, so a placement taken in
 * fullscreen still describes the window to go back to.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <algorithm>
#include <vector>

namespace furrow {
namespace {

// A display whose bounds cannot be read is skipped, so the list may be shorter than SDL's count,
// or empty.
std::vector<WindowPlacement::Rect> Displays() {
    std::vector<WindowPlacement::Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& o, std::string& error) {
    if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        // Close shuts the subsystems down only when this flag is set, so video started elsewhere
        // keeps running.
        ownsVideo_ = true;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowPlacement wanted;
    wanted.hasPosition = o.hasPosition;
    wanted.x = o.x;
    wanted.y = o.y;
    wanted.width = o.width;
    wanted.height = o.height;
    // Kept even when opening in fullscreen: Placement reports this rectangle until the window is
    // windowed.
    windowed_ = wanted.FittedTo(Displays());
    const int x = windowed_.hasPosition ? windowed_.x : int(SDL_WINDOWPOS_CENTERED);
    const int y = windowed_.hasPosition ? windowed_.y : int(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(o.title.c_str(), x, y, windowed_.width, windowed_.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    fullscreen_ = o.fullscreen;
    // The buffer must hold exactly four bytes per pixel: a 64-pixel icon needs 64 * 64 * 4 = 16384
    // bytes, with rows of 256. The size_t cast keeps the product from overflowing int.
    if (o.iconSize > 0 && o.iconRgba.size() == size_t(o.iconSize) * o.iconSize * 4) {
        // The surface borrows the option's pixels without copying them, so freeing it leaves
        // iconRgba intact.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(o.iconRgba.data()), o.iconSize, o.iconSize, 32, o.iconSize * 4,
            SDL_PIXELFORMAT_RGBA32);
        if (icon) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // epoxy reports ten times the major version plus the minor, so 3.3 is 33. It asks the current
    // context, hence the MakeCurrent before it.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; the driver offers " + std::to_string(epoxy_gl_version());
        Close();
        return false;
    }
    SetVsync(o.vsync);
    SDL_SetWindowMinimumSize(window_, 480, 270);
    return true;
}

// Can be called repeatedly and on a half-opened window, since each handle is tested and then
// cleared. The context goes before its window, and the subsystems last.
void Window::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    sizeKnown_ = false;
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        ownsVideo_ = false;
    }
}

namespace {
/// The real size of an X11 window, from GLX. On X11 SDL reports the size it asked for, which a
/// display without a window manager (or one that refuses) never grants on a fullscreen switch.
/// X11 has no separate drawable scale, so this is both the window and the drawable size.
bool X11Size(SDL_Window* window, int& w, int& h) {
    // SDL requires the version to be filled in before the query, to know which layout of the
    // struct the caller has.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !epoxy_has_glx(info.info.x11.display))
        return false;
    // Starting from zero lets a query that writes nothing count as a failure below.
    unsigned int gw = 0, gh = 0;
    glXQueryDrawable(info.info.x11.display, info.info.x11.window, GLX_WIDTH, &gw);
    glXQueryDrawable(info.info.x11.display, info.info.x11.window, GLX_HEIGHT, &gh);
    if (gw == 0 || gh == 0) return false;
    w = int(gw);
    h = int(gh);
    return true;
}
}  // namespace

// Measures once and then answers from the cache. A failure is not remembered, so the next call
// tries again.
bool Window::KnownX11Size(int& w, int& h) const {
    if (!sizeKnown_) {
        sizeKnown_ = X11Size(window_, knownWidth_, knownHeight_);
        if (!sizeKnown_) return false;
    }
    w = knownWidth_;
    h = knownHeight_;
    return true;
}

void Window::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (window_ && !KnownX11Size(w, h)) SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Window::WindowSize(int& w, int& h) const {
    w = h = 0;
    if (window_ && !KnownX11Size(w, h)) SDL_GetWindowSize(window_, &w, &h);
}

// Takes both sizes from one lookup; on X11 they are equal. All four are zero without a window.
void Window::Sizes(int& drawableW, int& drawableH, int& windowW, int& windowH) const {
    drawableW = drawableH = windowW = windowH = 0;
    if (!window_) return;
    if (KnownX11Size(drawableW, drawableH)) {
        windowW = drawableW;
        windowH = drawableH;
        return;
    }
    SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
    SDL_GetWindowSize(window_, &windowW, &windowH);
}

WindowPlacement Window::Placement() const {
    // In fullscreen the saved rectangle stands, because the live one would be the fullscreen size.
    WindowPlacement p = windowed_;
    p.fullscreen = fullscreen_;
    if (window_ && !fullscreen_) {
        p.hasPosition = true;
        SDL_GetWindowPosition(window_, &p.x, &p.y);
        SDL_GetWindowSize(window_, &p.width, &p.height);
    }
    return p;
}

void Window::SetVsync(bool on) {
    if (!window_) return;
    // Adaptive vsync where offered, plain vsync otherwise.
    if (on) {
        // An interval of -1 asks for adaptive vsync; a nonzero result means it was refused.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

void Window::SetFullscreen(bool on) {
    if (on != fullscreen_) ToggleFullscreen();
}

void Window::ToggleFullscreen() {
    if (!window_) return;
    // Must run before the flag flips, as Placement reads the live rectangle only while fullscreen_
    // is false.
    if (!fullscreen_) windowed_ = Placement();
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SizeMayHaveChanged();
}

void Window::SetSize(int width, int height) {
    if (!window_) return;
    // Leaves fullscreen first, so the size applies to an ordinary window.
    if (fullscreen_) ToggleFullscreen();
    SDL_SetWindowSize(window_, width, height);
    SizeMayHaveChanged();
}

// Zero means the rate is unknown, either because there is no window or mode, or because SDL
// reports none.
int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    if (!window_ || SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) != 0)
        return 0;
    return std::max(0, mode.refresh_rate);
}

void Window::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace furrow

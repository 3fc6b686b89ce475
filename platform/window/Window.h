#pragma once
#include <string>

#include "platform/window/WindowOptions.h"
#include "platform/window/WindowPlacement.h"

struct SDL_Window;

namespace furrow {

/// The SDL2 window with its OpenGL 3.3 core context (loaded through libepoxy).
class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window and makes its context current. False with a message in `error` when the
    /// display or a 3.3 core context is not available.
    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    /// Size of the drawable area in pixels (larger than the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    /// Both at once.
    void Sizes(int& drawableWidth, int& drawableHeight, int& windowWidth, int& windowHeight) const;
    /// The size is asked of the X server once and kept (each question is a round trip, which a
    /// busy machine answers late) until the window may have changed: call this on every window
    /// event; the window's own resizes and fullscreen switches call it too.
    void SizeMayHaveChanged() { sizeKnown_ = false; }
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    /// Whether the swap waits for the screen (adaptive where the driver offers it).
    void SetVsync(bool on);
    /// Resizes the window (screen pixels); a fullscreen window leaves fullscreen first.
    void SetSize(int width, int height);
    bool fullscreen() const { return fullscreen_; }
    /// Where the window is now; while fullscreen, the windowed size and position it returns to.
    WindowPlacement Placement() const;
    void SwapBuffers();
    /// The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
    int RefreshRate() const;
    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool ownsVideo_ = false;
    WindowPlacement windowed_;  // kept while fullscreen
    /// The size the X server gave last, while nothing may have changed it.
    bool KnownX11Size(int& width, int& height) const;
    mutable bool sizeKnown_ = false;
    mutable int knownWidth_ = 0, knownHeight_ = 0;
};

}  // namespace furrow

// The mouse wheel as the window receives it reaches a list under the pointer in the same frame,
// in either sense of the system's scrolling. Needs a display (run under xvfb-run); without one
// the test skips.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiRect.h"
#include "platform/window/WindowBackend.h"

namespace furrow {
namespace {

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

void Wheel(int x, int y, int notches, Uint32 direction) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = x;
    move.motion.y = y;
    SDL_PushEvent(&move);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = notches;
    wheel.wheel.direction = direction;
    SDL_PushEvent(&wheel);
}

TEST(WindowBackend, TheMouseWheelScrollsTheListUnderThePointer) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    World world;
    GameObject* canvas = world.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* box = world.CreateObject("box", canvas);
    box->AddComponent<UiRect>()->Place(UiRect::Anchor::Stretch, {0, 0}, {0, 0});
    auto* list = box->AddComponent<ScrollList>();
    list->visibleRows = 2;
    for (int i = 0; i < 8; ++i) {
        GameObject* row = world.CreateObject("row", box);
        row->AddComponent<UiRect>()->Place(UiRect::Anchor::TopLeft, {0, 0}, {400, 90});
        list->rows.push_back(row);
    }
    list->ScrollTo(0);
    WindowOptions o;
    o.width = 640;
    o.height = 360;
    o.vsync = false;
    o.resizable = false;
    o.audio = false;
    o.shadows = false;
    auto backend = std::make_unique<WindowBackend>(o);
    if (!backend->Open(world)) GTEST_SKIP() << "no OpenGL 3.3 window on this display";

    Wheel(320, 180, -3, SDL_MOUSEWHEEL_NORMAL);  // towards the player: down the list
    backend->Step(world, 1.0 / 60);
    EXPECT_EQ(list->first(), 3);
    Wheel(320, 180, -1, SDL_MOUSEWHEEL_FLIPPED);  // the same hand turned the other way round
    backend->Step(world, 1.0 / 60);
    EXPECT_EQ(list->first(), 2);
    backend->Step(world, 1.0 / 60);
    EXPECT_EQ(list->first(), 2) << "a notch scrolls once, not every frame after";
    backend->Close();
}

}  // namespace
}  // namespace furrow

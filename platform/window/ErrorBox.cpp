#include "platform/window/ErrorBox.h"

#include <SDL.h>

#include <cstdlib>

namespace furrow {

void ShowErrorBox(const std::string& title, const std::string& message) {
    // The box waits for a click: tests and unattended runs switch it off.
    const char* off = std::getenv(kNoErrorBoxVariable);
    if (off && *off) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace furrow

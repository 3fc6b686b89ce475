#include "platform/window/ErrorBox.h"

#include <SDL.h>

namespace furrow {

void ShowErrorBox(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace furrow

/*
 * Builds the clear-day sky purely from the struct's own member defaults.
 */
#include "platform/render/SkyLook.h"

namespace furrow {

SkyLook SkyLook::Clear() { return SkyLook{}; }

}  // namespace furrow

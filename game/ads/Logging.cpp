/*
 * Reads AdsManager::Logs on every call, so a change applies from the next message.
 */
#include "game/ads/Logging.h"

#include "game/ads/AdsManager.h"
#include "platform/core/Log.h"

namespace furrow {

void Logging::Log(const std::string& message) {
    if (!AdsManager::Logs) furrow::Log::Debug(message);
}

}  // namespace furrow

#pragma once
#include <string>

namespace furrow {

/// The switchable debug log of the ad code: silent while AdsManager::Logs is true.
class Logging {
  public:
    static void Log(const std::string& message);
};

}  // namespace furrow

#pragma once
#include <memory>
#include <string>

#include "game/ads/AdEvents.h"
#include "platform/core/Component.h"

namespace furrow {

struct AnalyticsApp;

/// Sends the advert life cycle to analytics under fixed event names, and prepares the analytics
/// SDK when the services scene starts. Sending is static and works without an instance.
class AnalyticsEvents : public Component {
  public:
    /// The analytics SDK's default app, filled once the dependency check found it available.
    AnalyticsApp* app = nullptr;

    /// Sends the event named for `Log`; a value without a name sends and logs nothing.
    static void LogSender(AdEvents Log);
    /// Echoes "IPS -> " + `log` through Logging, then sends an event of that name.
    static void LogAnalyticsEvent(const std::string& log);
    /// The event name of a value, or null when it has none.
    static const char* EventName(AdEvents value);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct PendingCheck;
    void TakeCheckResult();
    std::shared_ptr<PendingCheck> check_;
};

}  // namespace furrow

#pragma once
// Local stand-in for the analytics SDK. Every logged event is kept in memory and appended as one
// JSON line {"time": <unix seconds>, "name": "<event>"} to events.jsonl in the data folder.
// All functions may be called from any thread.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace furrow {

/// Answer of the dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);

/// The analytics SDK's default app handle.
struct AnalyticsApp {
    std::string name;
};

struct AnalyticsSettings {
    /// What the dependency check answers.
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    /// Folder holding events.jsonl; empty keeps events in memory only.
    std::filesystem::path dataDir;
};

struct AnalyticsEvent {
    double time = 0;  // unix seconds
    std::string name;
};

class Analytics {
  public:
    /// Applies settings; later events go to the new folder. Does not forget earlier events.
    static void Configure(const AnalyticsSettings& settings);
    /// Logs an event by name, without parameters.
    static void LogEvent(const std::string& name);
    /// Names of the events sent so far in this run, oldest first.
    static std::vector<std::string> SentEventNames();
    static std::vector<AnalyticsEvent> SentEvents();
    /// Checks the SDK's dependencies on a worker thread; `done` runs on that worker thread.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    /// Blocks until every started dependency check has run its completion (tests, shutdown);
    /// lets held checks go first.
    static void WaitForPendingChecks();
    /// While held, started checks wait before answering, as a slow check would (tests use it
    /// to see what happens before the answer is in).
    static void HoldChecks(bool hold);
    /// The default app, created on first use.
    static AnalyticsApp* DefaultInstance();
    /// Forgets events, the default app and the settings (tests).
    static void Reset();
    /// Path of the events file, or empty when events stay in memory.
    static std::filesystem::path EventsFile();
};

}  // namespace furrow

#pragma once
// Local stand-in for the analytics SDK. Every logged event is kept in memory and appended as one
// JSON line {"time": <unix seconds>, "name": "<event>"} to events.jsonl in the data folder.
// The file is the SDK's own writer thread's business: logging an event only queues it, so the
// game never waits for the disk. Events reach the file in the order they were logged, and a
// normal exit writes every queued one first. All functions may be called from any thread.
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
    /// Events waiting for a slow disk at most; past it the oldest waiting one is dropped (and
    /// counted), so a stalled disk never stalls the game or grows without end.
    size_t queueLimit = 4096;
};

struct AnalyticsEvent {
    double time = 0;  // unix seconds
    std::string name;
};

class Analytics {
  public:
    /// Applies settings; later events go to the new folder. Does not forget earlier events.
    static void Configure(const AnalyticsSettings& settings);
    /// Logs an event by name, without parameters: kept in memory at once, queued for the file.
    /// Also passes on what the writer has to tell (a refused file, dropped events) to the log.
    static void LogEvent(const std::string& name);
    /// Blocks until every event logged so far has been written or refused by the disk, then
    /// passes on the writer's news. Lets a held writer go. Runs by itself at a normal exit.
    static void Flush();
    /// Events logged for the file that never reached it (dropped from a full queue or refused by
    /// the disk) since the last Reset.
    static size_t LostEvents();
    /// While held, the writer takes nothing from its queue, as a stalled disk would (tests use it
    /// to see what the game does meanwhile).
    static void HoldWriter(bool hold);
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
    /// Writes what is queued, then forgets events, the default app and the settings (tests).
    static void Reset();
    /// Path of the events file, or empty when events stay in memory.
    static std::filesystem::path EventsFile();
};

}  // namespace furrow

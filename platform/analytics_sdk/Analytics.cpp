/*
 * Keeps one process-wide state for logged events and dependency checks. LogEvent adds to the list
 * in memory and, when a data folder is set, appends to the file there. Each check runs on its own
 * thread, waits at a gate that HoldChecks opens and closes, then calls its completion without the
 * lock. WaitForPendingChecks opens the gate and joins the threads, and Reset does this before it
 * clears the rest.
 */
#include "platform/analytics_sdk/Analytics.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"

namespace furrow {
namespace {

// The mutex guards the data fields. It is not recursive, so code holding it must not call a
// function that locks it again.
struct State {
    std::mutex mutex;
    AnalyticsSettings settings;
    std::vector<AnalyticsEvent> events;
    std::unique_ptr<AnalyticsApp> app;
    // Threads stay here, finished or not, until WaitForPendingChecks joins them; destroying a
    // joinable std::thread would end the process.
    std::vector<std::thread> checks;
    bool holdChecks = false;
    std::condition_variable released;
    bool fileWarned = false;
};

State& S() {
    // Never destroyed: a worker thread may still finish while the process exits.
    static State* state = new State;
    return *state;
}

double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enum, since the switch covers every enumerator.
    return "UnavailableOther";
}

void Analytics::Configure(const AnalyticsSettings& settings) {
    std::lock_guard lock(S().mutex);
    S().settings = settings;
    S().fileWarned = false;
}

void Analytics::LogEvent(const std::string& name) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    AnalyticsEvent e{NowSeconds(), name};
    s.events.push_back(e);
    // The event is already in memory here, so an empty folder or a failed write loses only the
    // line in the file.
    if (s.settings.dataDir.empty()) return;
    std::error_code ec;
    // The error code keeps this from throwing; if the folder cannot be made, opening the file
    // fails and the check below reports it.
    std::filesystem::create_directories(s.settings.dataDir, ec);
    std::ofstream out(s.settings.dataDir / "events.jsonl", std::ios::app);
    out << nlohmann::json{{"time", e.time}, {"name", e.name}}.dump() << '\n';
    out.flush();
    // Warns once, not for each event; Configure and Reset arm the warning again.
    if (!out && !s.fileWarned) {
        s.fileWarned = true;
        Log::Warning("cannot append analytics events to " +
                     (s.settings.dataDir / "events.jsonl").string());
    }
}

std::vector<std::string> Analytics::SentEventNames() {
    std::lock_guard lock(S().mutex);
    std::vector<std::string> names;
    names.reserve(S().events.size());
    for (const auto& e : S().events) names.push_back(e.name);
    return names;
}

std::vector<AnalyticsEvent> Analytics::SentEvents() {
    std::lock_guard lock(S().mutex);
    return S().events;
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Copied when the check starts, so a later Configure does not change the answer of a check
    // being held.
    const DependencyStatus status = s.settings.dependencyStatus;
    s.checks.emplace_back([status, done = std::move(done)] {
        {
            // The inner block gives the mutex back before `done` runs, so the completion may call
            // LogEvent and the like without deadlock.
            std::unique_lock held(S().mutex);
            S().released.wait(held, [] { return !S().holdChecks; });
        }
        if (done) done(status);
    });
}

void Analytics::HoldChecks(bool hold) {
    {
        std::lock_guard lock(S().mutex);
        // Changed under the mutex so that a worker between testing the flag and going to sleep
        // cannot miss the wake-up.
        S().holdChecks = hold;
    }
    S().released.notify_all();
}

void Analytics::WaitForPendingChecks() {
    // A held check would never finish, and the joins below would block forever.
    HoldChecks(false);
    std::vector<std::thread> checks;
    {
        std::lock_guard lock(S().mutex);
        // The list is taken out under the lock but joined without it, because the workers need the
        // same mutex to get past the gate. Checks started after the swap are not waited for.
        checks.swap(S().checks);
    }
    for (auto& t : checks)
        if (t.joinable()) t.join();
}

AnalyticsApp* Analytics::DefaultInstance() {
    std::lock_guard lock(S().mutex);
    // The pointer handed out stays valid until Reset destroys the app.
    if (!S().app) S().app = std::make_unique<AnalyticsApp>(AnalyticsApp{"[DEFAULT]"});
    return S().app.get();
}

void Analytics::Reset() {
    // Has to come before the lock, as it takes the same mutex itself.
    WaitForPendingChecks();
    std::lock_guard lock(S().mutex);
    S().settings = {};
    S().events.clear();
    S().app.reset();
    S().fileWarned = false;
}

std::filesystem::path Analytics::EventsFile() {
    std::lock_guard lock(S().mutex);
    return S().settings.dataDir.empty() ? std::filesystem::path()
                                        : S().settings.dataDir / "events.jsonl";
}

}  // namespace furrow

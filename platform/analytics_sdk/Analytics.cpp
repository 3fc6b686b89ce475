#include "platform/analytics_sdk/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

/// An event on its way to the file it was logged for (the folder may change while it waits).
struct Queued {
    AnalyticsEvent event;
    std::shared_ptr<const fs::path> file;
};

struct State {
    std::mutex mutex;
    AnalyticsSettings settings;
    std::shared_ptr<const fs::path> file;  // events.jsonl of settings.dataDir, or null
    std::vector<AnalyticsEvent> events;
    std::unique_ptr<AnalyticsApp> app;
    std::vector<std::thread> checks;
    bool holdChecks = false;
    std::condition_variable released;

    // The writer thread and its queue, under mutex.
    std::thread writer;
    pid_t writerProcess = 0;       // a forked child has the queue but not the thread
    std::condition_variable wake;  // the writer: work, a hold let go, or stop
    std::condition_variable idle;  // Flush: the writer has finished a batch
    std::deque<Queued> queue;
    uint64_t queuedThrough = 0;   // ticket of the newest queued event
    uint64_t writtenThrough = 0;  // every event up to this ticket is written, refused or dropped
    bool writing = false, holdWriter = false, stop = false, stopped = false;
    size_t lost = 0;
    size_t droppedUntold = 0;
    std::string refusal;  // the newest refused write, not yet passed on
    bool refusalWarned = false;
    std::atomic<bool> news{false};  // something for the log: read without the lock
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

/// Appends `text` (whole lines) to `file`. A write the disk cuts short is taken back, so the file
/// never ends in half a line.
bool AppendLines(const fs::path& file, const std::string& text, std::string& problem) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            problem = n < 0 ? std::strerror(errno) : "nothing was written";
            break;
        }
        done += size_t(n);
    }
    if (done < text.size() && done > 0 && regular && ::ftruncate(fd, st.st_size) != 0)
        problem += "; half a line is left at the end";
    ::close(fd);
    return done == text.size();
}

/// Writes `batch` to the files its events were logged for, in order; returns how many were
/// refused, with the newest refusal in `refusal`.
size_t WriteBatch(const std::deque<Queued>& batch, std::string& refusal) {
    size_t refused = 0;
    std::string text;
    for (size_t i = 0; i < batch.size();) {
        const fs::path& file = *batch[i].file;
        size_t end = i;
        text.clear();
        for (; end < batch.size() && *batch[end].file == file; ++end) {
            const AnalyticsEvent& e = batch[end].event;
            text += nlohmann::json{{"time", e.time}, {"name", e.name}}.dump();
            text += '\n';
        }
        std::string problem;
        if (!AppendLines(file, text, problem)) {
            refused += end - i;
            refusal = "cannot append analytics events to " + file.string() + ": " + problem;
        }
        i = end;
    }
    return refused;
}

void WriterLoop() {
    State& s = S();
    std::deque<Queued> batch;  // kept between batches, so its storage is reused
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stop || (!s.queue.empty() && !s.holdWriter); });
        if (s.queue.empty()) return;  // stopping with nothing left
        batch.swap(s.queue);
        const uint64_t through = s.queuedThrough;
        s.writing = true;
        lock.unlock();
        std::string refusal;
        const size_t refused = WriteBatch(batch, refusal);
        batch.clear();
        lock.lock();
        s.writing = false;
        s.writtenThrough = through;
        if (refused > 0) {
            s.lost += refused;
            s.refusal = std::move(refusal);
        }
        if (refused > 0 || s.droppedUntold > 0) s.news.store(true, std::memory_order_release);
        s.idle.notify_all();
    }
}

/// Passes the writer's news on to the log, on the calling thread (the log is the game's).
void TellNews() {
    State& s = S();
    if (!s.news.load(std::memory_order_acquire)) return;
    std::string refusal;
    size_t dropped;
    {
        std::lock_guard lock(s.mutex);
        s.news.store(false, std::memory_order_relaxed);
        // A refusing file is named once per folder, not at every event.
        if (!s.refusal.empty() && !s.refusalWarned) {
            refusal.swap(s.refusal);
            s.refusalWarned = true;
        }
        s.refusal.clear();
        dropped = s.droppedUntold;
        s.droppedUntold = 0;
    }
    if (!refusal.empty()) Log::Warning(refusal);
    if (dropped > 0)
        Log::Warning(std::to_string(dropped) +
                     " analytics event(s) were dropped while the disk was slow, oldest first");
}

void StopWriterAtExit() {
    Analytics::Flush();
    State& s = S();
    if (s.writerProcess != ::getpid()) return;
    {
        std::lock_guard lock(s.mutex);
        s.stop = true;
    }
    s.wake.notify_one();
    if (s.writer.joinable()) s.writer.join();
    std::lock_guard lock(s.mutex);
    s.stopped = true;
    // Logged by another thread while the writer drained: after everything it wrote.
    std::string refusal;
    s.lost += WriteBatch(s.queue, refusal);
    s.queue.clear();
}

/// Starts the writer once, under the lock.
void StartWriter(State& s) {
    if (s.writer.joinable() || s.stop || s.stopped) return;
    // The log's own storage is made before the exit handler is registered, so it is still there
    // when the handler passes on the last news.
    Log::History();
    s.writer = std::thread(WriterLoop);
    s.writerProcess = ::getpid();
    std::atexit(StopWriterAtExit);
}

/// Queues `e` for the file; under the lock.
void Enqueue(State& s, const AnalyticsEvent& e) {
    if (s.stopped) {
        // Logged while the process exits, after the writer stopped: written on the spot.
        std::deque<Queued> one{{e, s.file}};
        std::string refusal;
        s.lost += WriteBatch(one, refusal);
        return;
    }
    StartWriter(s);
    while (s.queue.size() >= std::max<size_t>(s.settings.queueLimit, 1)) {
        s.queue.pop_front();
        ++s.lost;
        ++s.droppedUntold;
    }
    s.queue.push_back({e, s.file});
    ++s.queuedThrough;
    // A writer busy with a batch looks at the queue again before it sleeps.
    if (!s.writing) s.wake.notify_one();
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
    // The folder is made here, once: the writer only ever adds to a file in it, and never brings
    // back a folder that was removed meanwhile.
    std::error_code ec;
    if (!settings.dataDir.empty()) fs::create_directories(settings.dataDir, ec);
    std::lock_guard lock(S().mutex);
    S().settings = settings;
    S().file = settings.dataDir.empty()
                   ? nullptr
                   : std::make_shared<const fs::path>(settings.dataDir / "events.jsonl");
    S().refusalWarned = false;
    // Started now, so the first event does not pay for a thread.
    if (S().file) StartWriter(S());
}

void Analytics::LogEvent(const std::string& name) {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        AnalyticsEvent e{NowSeconds(), name};
        if (s.file) Enqueue(s, e);
        s.events.push_back(std::move(e));
    }
    TellNews();
}

void Analytics::Flush() {
    State& s = S();
    {
        std::unique_lock lock(s.mutex);
        if (s.writer.joinable() && s.writerProcess != ::getpid()) {
            // A forked child: nobody else writes its queue.
            std::string refusal;
            const size_t refused = WriteBatch(s.queue, refusal);
            s.lost += refused;
            if (refused > 0) s.refusal = std::move(refusal);
            s.news.store(refused > 0 || s.droppedUntold > 0, std::memory_order_relaxed);
            s.queue.clear();
            s.writtenThrough = s.queuedThrough;
        }
        s.holdWriter = false;
        const uint64_t target = s.queuedThrough;
        s.wake.notify_one();
        s.idle.wait(lock, [&] { return s.writtenThrough >= target || !s.writer.joinable(); });
    }
    TellNews();
}

size_t Analytics::LostEvents() {
    std::lock_guard lock(S().mutex);
    return S().lost;
}

void Analytics::HoldWriter(bool hold) {
    {
        std::lock_guard lock(S().mutex);
        S().holdWriter = hold;
    }
    S().wake.notify_one();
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
    WaitForPendingChecks();
    Flush();
    std::lock_guard lock(S().mutex);
    S().settings = {};
    S().file.reset();
    S().events.clear();
    S().app.reset();
    S().lost = S().droppedUntold = 0;
    S().refusal.clear();
    S().refusalWarned = false;
    S().news.store(false, std::memory_order_relaxed);
}

std::filesystem::path Analytics::EventsFile() {
    std::lock_guard lock(S().mutex);
    return S().file ? *S().file : fs::path();
}

}  // namespace furrow

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics_sdk/Analytics.h"
#include "platform/core/Log.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;

class AnalyticsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearHistory();
        Analytics::Reset();
        dir_ = fs::temp_directory_path() /
               ("furrow-analytics-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override {
        Analytics::Reset();
        fs::remove_all(dir_);
    }
    void Configure(size_t queueLimit = AnalyticsSettings{}.queueLimit) {
        AnalyticsSettings settings;
        settings.dataDir = dir_;
        settings.queueLimit = queueLimit;
        Analytics::Configure(settings);
    }
    std::vector<nlohmann::json> Lines() const {
        std::ifstream in(dir_ / "events.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& line : Lines()) names.push_back(line.at("name"));
        return names;
    }

    fs::path dir_;
};

TEST_F(AnalyticsFile, EachEventIsOneJsonLineAndKeptInMemory) {
    Analytics::LogEvent("before the folder is known");
    Configure();
    Analytics::LogEvent("ZintuInitializing");
    Analytics::LogEvent("odd \"name\"\nwith a break");
    // Seen in memory at once, before the writer has had a chance.
    EXPECT_EQ(Analytics::SentEventNames(),
              (std::vector<std::string>{"before the folder is known", "ZintuInitializing",
                                        "odd \"name\"\nwith a break"}));
    Analytics::Flush();

    std::ifstream in(dir_ / "events.jsonl");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.rfind("{\"name\":\"ZintuInitializing\",\"time\":", 0), 0u) << first;
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["name"], "odd \"name\"\nwith a break");
    const auto sent = Analytics::SentEvents();
    // The time is the moment of logging, not of writing.
    EXPECT_EQ(lines[0]["time"].get<double>(), sent[1].time);
    EXPECT_EQ(lines[1]["time"].get<double>(), sent[2].time);
    EXPECT_GT(sent[1].time, 1.6e9);
    EXPECT_EQ(Analytics::EventsFile(), dir_ / "events.jsonl");
    EXPECT_EQ(Analytics::LostEvents(), 0u);

    Analytics::Reset();
    EXPECT_TRUE(Analytics::SentEventNames().empty());
}

TEST_F(AnalyticsFile, ManyEventsReachTheFileInTheOrderLogged) {
    // The writer takes batches while the game keeps logging, and another thread logs too: the
    // file is exactly the order the events were logged in, with nothing lost on the way. (A
    // burst this size outruns any writer, so the queue may hold all of it here; the bound has a
    // test of its own.)
    Configure(/*queueLimit=*/100000);
    std::thread other([] {
        for (int i = 0; i < 5000; ++i) Analytics::LogEvent("other " + std::to_string(i));
    });
    for (int i = 0; i < 20000; ++i) Analytics::LogEvent("game " + std::to_string(i));
    other.join();
    Analytics::Flush();
    EXPECT_EQ(FileNames(), Analytics::SentEventNames());
    EXPECT_EQ(Lines().size(), 25000u);
    EXPECT_EQ(Analytics::LostEvents(), 0u);
}

TEST_F(AnalyticsFile, EventsGoToTheFolderTheyWereLoggedFor) {
    const fs::path first = dir_ / "first", second = dir_ / "second";
    Analytics::HoldWriter(true);  // both folders' events wait in the one queue
    Analytics::Configure({DependencyStatus::Available, first});
    Analytics::LogEvent("a");
    Analytics::Configure({DependencyStatus::Available, second});
    Analytics::LogEvent("b");
    Analytics::Flush();
    auto names = [](const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line).at("name"));
        return out;
    };
    EXPECT_EQ(names(first / "events.jsonl"), std::vector<std::string>{"a"});
    EXPECT_EQ(names(second / "events.jsonl"), std::vector<std::string>{"b"});
}

TEST_F(AnalyticsFile, AStalledDiskDropsTheOldestWaitingEventsAndSaysHowMany) {
    Configure(/*queueLimit=*/4);
    Analytics::HoldWriter(true);
    // Logging goes on while the writer is stuck (a logging call that waited would hang here).
    for (int i = 0; i < 10; ++i) Analytics::LogEvent("e" + std::to_string(i));
    EXPECT_EQ(Analytics::SentEventNames().size(), 10u) << "memory keeps every event";
    Analytics::Flush();
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"e6", "e7", "e8", "e9"}));
    EXPECT_EQ(Analytics::LostEvents(), 6u);
    EXPECT_TRUE(Log::Contains("6 analytics event(s) were dropped while the disk was slow"));
    // Caught up, the queue takes events again.
    Analytics::LogEvent("after");
    Analytics::Flush();
    EXPECT_EQ(FileNames().back(), "after");
    EXPECT_EQ(Analytics::LostEvents(), 6u);
}

TEST_F(AnalyticsFile, AFileTheDiskRefusesIsReportedOnceAndTheGameGoesOn) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& file);
    };
    const Case cases[] = {
        // Every write ends in "no space left on device".
        {"full disk", [](const fs::path& file) { fs::create_symlink("/dev/full", file); }},
        // The name is taken by a folder: the file cannot be opened at all.
        {"unwritable file", [](const fs::path& file) { fs::create_directories(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Analytics::Reset();
        Log::ClearHistory();
        fs::remove_all(dir_);
        Configure();
        c.make(dir_ / "events.jsonl");
        for (int i = 0; i < 3; ++i) {
            Analytics::LogEvent("e" + std::to_string(i));
            Analytics::Flush();
        }
        EXPECT_EQ(Analytics::SentEventNames().size(), 3u);
        EXPECT_EQ(Analytics::LostEvents(), 3u);
        size_t warnings = 0;
        for (const auto& line : Log::History())
            warnings += line.find("cannot append analytics events to " +
                                  (dir_ / "events.jsonl").string()) == 0;
        EXPECT_EQ(warnings, 1u);
    }
}

TEST_F(AnalyticsFile, ANormalExitWritesEveryQueuedEvent) {
    // The child logs with its writer held, as a stalled disk would keep it, and leaves through
    // exit(): nothing it logged may be missing from the file. It starts afresh (a forked copy
    // would not have this process's writer thread) and is told the folder to use: it runs this
    // body again up to the exit, so it keeps the folder it inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::setenv("FURROW_ANALYTICS_EXIT_DIR", dir_.c_str(), /*overwrite=*/0);
    EXPECT_EXIT(
        {
            Analytics::Configure(
                {DependencyStatus::Available, std::getenv("FURROW_ANALYTICS_EXIT_DIR")});
            Analytics::HoldWriter(true);
            for (int i = 0; i < 500; ++i) Analytics::LogEvent("last " + std::to_string(i));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv("FURROW_ANALYTICS_EXIT_DIR");
    const auto names = FileNames();
    ASSERT_EQ(names.size(), 500u);
    EXPECT_EQ(names.front(), "last 0");
    EXPECT_EQ(names.back(), "last 499");
}

}  // namespace
}  // namespace furrow

/*
 * Checks that logged analytics events are kept in memory and, once a folder is configured, written
 * to a file as one JSON object per line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/analytics_sdk/Analytics.h"

namespace furrow {
namespace {

TEST(Analytics, EachEventIsOneJsonLineAndKeptInMemory) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("furrow-analytics-" + std::to_string(::getpid()));
    // Clears leftovers from an earlier run, which would otherwise add to the line count below.
    std::filesystem::remove_all(dir);
    Analytics::Reset();
    // Logged before Configure, so it appears among the names in memory but not in the file: three
    // names, two lines.
    Analytics::LogEvent("before the folder is known");
    Analytics::Configure({DependencyStatus::Available, dir});
    Analytics::LogEvent("ZintuInitializing");
    Analytics::LogEvent("odd \"name\"\nwith a break");

    EXPECT_EQ(Analytics::SentEventNames(),
              (std::vector<std::string>{"before the folder is known", "ZintuInitializing",
                                        "odd \"name\"\nwith a break"}));
    std::ifstream in(dir / "events.jsonl");
    std::vector<nlohmann::json> lines;
    // The line break in the last name must be escaped, or this loop would split that event and the
    // parse would throw.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "ZintuInitializing");
    EXPECT_EQ(lines[1]["name"], "odd \"name\"\nwith a break");
    EXPECT_GT(lines[0]["time"].get<double>(), 1.6e9);
    EXPECT_LE(lines[0]["time"].get<double>(), lines[1]["time"].get<double>());
    EXPECT_EQ(Analytics::EventsFile(), dir / "events.jsonl");

    Analytics::Reset();
    EXPECT_TRUE(Analytics::SentEventNames().empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace furrow

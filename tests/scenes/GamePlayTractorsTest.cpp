/*
 * Checks what LoadTractorSpecs accepts and refuses, using the default file and small JSON texts.
 * LoadError carries each text through a temporary file and returns the loader's message, which is
 * empty on success, so a test can compare wording and loaded values in one call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenes/GamePlayTractors.h"

namespace furrow {
namespace {

// The process id in the file name keeps test processes that run at once apart. Calls within one
// process share the name, so each removes its file. Each call also checks that the result and the
// message agree.
std::string LoadError(const std::string& text, std::vector<TractorSpec>* specs = nullptr) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("furrow-tractors-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // loader opens it.
    std::ofstream(file) << text;
    std::vector<TractorSpec> out;
    std::string error;
    const bool ok = LoadTractorSpecs(file, out, error);
    std::filesystem::remove(file);
    EXPECT_EQ(ok, error.empty());
    if (specs) *specs = out;
    return error;
}

TEST(TractorSpecs, ShippedFileLoads) {
    std::vector<TractorSpec> specs;
    std::string error;
    ASSERT_TRUE(LoadTractorSpecs(DefaultTractorFile(), specs, error)) << error;
    EXPECT_EQ(specs.size(), 5u);
}

TEST(TractorSpecs, RefusesBadPaintsNumbersAndCounts) {
    const auto one = [](const std::string& fields) {
        return "{\"tractors\": [{\"name\": \"T\", " + fields + "}]}";
    };
    // Seventeen empty records, one over the limit of 16.
    std::string many = "{\"tractors\": [";
    for (int i = 0; i < 17; ++i) many += std::string(i ? "," : "") + "{}";
    many += "]}";
    // Each fault is a fragment looked for inside the message, so wording around it may change.
    // 1e400 is too large for a double and is expected to fail as JSON, not as a mass out of range.
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {one("\"paint\": \"\""), "tractors.0.paint: expected a colour \"#RRGGBB\", not \"\""},
        {one("\"paint\": \"x\""), "tractors.0.paint: expected a colour"},
        {one("\"paint\": \"red\""), "tractors.0.paint: expected a colour"},
        {one("\"paint\": \"#12\""), "tractors.0.paint: expected a colour"},
        {one("\"paint\": 12"), "tractors.0.paint: expected a text"},
        {one("\"mass\": 1e400"), "not valid JSON"},
        {one("\"mass\": \"heavy\""), "tractors.0.mass: expected a number"},
        {one("\"mass\": 0"), "tractors.0.mass: must be at least 100"},
        {"{\"tractors\": []}", "tractors: needs at least 1 tractor"},
        {"[]", "expected a record"},
        {many, "tractors: 17 tractors; at most 16 allowed"},
    };
    for (const auto& c : cases)
        EXPECT_NE(LoadError(c.text).find(c.fault), std::string::npos) << c.text;
    std::vector<TractorSpec> specs;
    // Mixed-case hex digits are kept as written, and a null mass leaves the default.
    EXPECT_EQ(LoadError(one("\"paint\": \"#00ff7F\", \"mass\": null"), &specs), "");
    ASSERT_EQ(specs.size(), 1u);
    EXPECT_EQ(specs[0].paint, "#00ff7F");
    EXPECT_FLOAT_EQ(specs[0].mass, TractorSpec{}.mass);
}

}  // namespace
}  // namespace furrow

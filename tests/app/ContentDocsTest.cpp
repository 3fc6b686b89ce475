// The authors' reference is made from what the loaders read: it must match the checked-in
// docs/CONTENT.md, every field needs a meaning, and reading with the log on changes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ContentDocs.h"
#include "game/gameplay/LevelLoader.h"
#include "game/packs/PackCatalog.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"
#include "scenes/PackAssets.h"
#include "scenes/TractorSkins.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// Matches on a substring, so an expected text may leave out whatever the full message carries
// around it. An empty list gives false.
bool Contains(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

// Compares the generated text with the stored file as a whole, so a changed range, default or
// meaning in a loader's table fails here until the document is written anew.
TEST(ContentDocs, TheCheckedInReferenceIsWhatTheLoadersRead) {
    std::vector<std::string> problems;
    const std::string reference = ContentDocs::Reference(problems);
    // A non-fatal failure for each problem lets one run list them all and still go on to the
    // comparison.
    for (const std::string& p : problems) ADD_FAILURE() << p;
    // Binary mode leaves line endings as they are stored, so the comparison is byte for byte.
    std::ifstream in(std::string(FURROW_TESTS_DIR) + "/../docs/CONTENT.md", std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), reference)
        << "docs/CONTENT.md is out of date: run build/furrow_docs content docs/CONTENT.md";
    // Fields no shipped file sets are read with their defaults all the same, and so told of.
    for (const char* row : {"| `jointLimits.angularY` | number | 1..170 | 80 |",
                            "| `gable` | list of numbers |", "| `animations.<name>.<name>` |",
                            "| `skies[].surfaceBlend` |", "| `machinePos` | [pose](#pose) |"})
        EXPECT_NE(reference.find(row), std::string::npos) << row;
}

/// A kind of one file read by a small loader, for the checks of the meanings table.
std::vector<ContentKind> CrateKind(const fs::path& file) {
    // Follows the loader convention: an empty string means success, otherwise it is the message of
    // the ContentError that stopped the read.
    auto load = [](const std::vector<fs::path>& files) {
        try {
            const nlohmann::json root = JsonFile::Load(files.at(0));
            const JsonField doc(root, "crates.json");
            const JsonField list = doc.List("crates", 1, 8, "crate");
            for (size_t i = 0; i < list.size(); ++i) {
                // The values read are dropped, since only the act of reading matters to the field
                // log. The fallback for mass is 20 in every item, while the one for label holds
                // the index, "crate0" and then "crate1", which gives the last case below its
                // differing defaults.
                list.Item(i).Number("mass", 1, 5000, 20);
                list.Item(i).Text("label", "crate" + std::to_string(i));
            }
            return std::string();
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
    };
    return {{"crates.json", "Crates.", {file.string()}, load}};
}

// Gathers the fields once from a small folder of its own, then sets the same log against three
// tables of meanings: one that fits, one with a gap and a stray entry, and one that leaves a
// varying default unexplained.
TEST(ContentDocs, AFieldWithoutMeaningOrAMeaningWithoutFieldIsAProblem) {
    const fs::path dir = fs::temp_directory_path() / ("furrow-docs-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Each item leaves out the field that the other one sets. The temporary stream closes at the
    // end of this statement, so the text is on disk before Gather reads it.
    std::ofstream(dir / "crates.json") << R"({"crates": [{"mass": 3}, {"label": "b"}]})";
    // The content root is shared by the whole process. It is put back before the first assertion
    // that can leave the test, otherwise a failure would leave later tests pointing at a deleted
    // folder.
    const fs::path keep = ContentFolder::Root();
    ContentFolder::Use(dir);
    std::vector<std::string> problems;
    const std::vector<ContentKind> kinds = CrateKind("crates.json");
    const FieldLog log = ContentDocs::Gather(kinds, problems);
    ContentFolder::Use(keep);
    fs::remove_all(dir);
    // The message is evaluated only when the assertion fails, so front() is never called on an
    // empty list.
    ASSERT_TRUE(problems.empty()) << problems.front();

    const struct {
        const char* name;
        std::vector<FieldMeaning> meanings;
        std::vector<std::string> problems;
    } cases[] = {
        {"complete",
         {{"crates.json", "crates", "The crates."},
          {"crates.json", "crates[].mass", "Kilograms."},
          {"crates.json", "crates[].label", "Its name.", "", "\"crate\" and its index"}},
         {}},
        {"missing and stray",
         {{"crates.json", "crates", "The crates."},
          {"crates.json", "crates[].label", "Its name.", "", "\"crate\" and its index"},
          {"crates.json", "crates[].colour", "Never read."}},
         {"crates.json: crates[].mass: no meaning is written for it",
          "crates.json: crates[].colour: a meaning is written for it, but no loader reads it"}},
        {"defaults that differ, not written",
         {{"crates.json", "crates", "The crates."},
          {"crates.json", "crates[].mass", "Kilograms."},
          {"crates.json", "crates[].label", "Its name."}},
         {"crates.json: crates[].label: its reads fall back to different values (\"crate0\", "
          "\"crate1\")"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> found;
        const std::string text = ContentDocs::Markdown(log, kinds, c.meanings, found);
        // The count and the texts are needed together: Contains alone would let an extra,
        // unexpected problem pass.
        EXPECT_EQ(found.size(), c.problems.size());
        for (const std::string& p : c.problems) EXPECT_TRUE(Contains(found, p)) << p;
        if (c.problems.empty()) {
            // The range 1..5000 and the default 20 come from the Number call in CrateKind, and
            // only the last column comes from the table of meanings.
            EXPECT_NE(text.find("| `crates[].mass` | number | 1..5000 | 20 | Kilograms. |"),
                      std::string::npos)
                << text;
        }
    }
}

// Feeds the example texts, unchanged, to the loaders the game uses, so an example that the loaders
// would refuse cannot stay in the reference.
TEST(ContentDocs, TheWorkedExampleLoadsThroughTheGamesLoaders) {
    const auto level = LevelLoader::ParseCheckpoint(ContentDocs::kExampleLevel, "checkpoint.json");
    ASSERT_TRUE(level.ok()) << level.error;
    // The sizes are asserted, not just expected, because the lines after them index the lists and
    // call back(), which must not happen on empty ones.
    ASSERT_EQ(level.levels.size(), 1u);
    ASSERT_EQ(level.levels[0].checkPoints.size(), 3u);
    EXPECT_TRUE(level.levels[0].checkPoints.back().isFinishPoint);

    const fs::path file =
        fs::temp_directory_path() / ("furrow-skins-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << ContentDocs::kExampleSkins;
    std::vector<TractorSkinSet> skins;
    std::string error;
    EXPECT_TRUE(LoadTractorSkins(file, skins, error)) << error;
    // Removed ahead of the size assertion, so a failure there leaves no file behind.
    fs::remove(file);
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins[0].skins.size(), 2u);

    // The pack, with a second of silence for its sound.
    const fs::path pack =
        fs::temp_directory_path() / ("furrow-docs-pack-" + std::to_string(::getpid()));
    // Creates the pack folder and its sounds folder in one call.
    fs::create_directories(pack / "sounds");
    std::ofstream(pack / "pack.json") << ContentDocs::kExamplePack;
    std::ofstream(pack / "tractors.json") << ContentDocs::kExamplePackTractors;
    {
        // 22050 samples of 2 bytes make 44100 bytes, one second of mono sound. The enclosing block
        // closes the stream, so the file is complete before the pack is read.
        std::vector<int16_t> silence(22050, 0);
        std::ofstream wav(pack / "sounds" / "thumper.wav", std::ios::binary);
        // These write the host's own byte order, which fits the little-endian numbers of a WAV
        // file on a little-endian machine.
        auto u32 = [&wav](uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&wav](uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
        wav << "RIFF";
        // A RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk with its
        // header, 8 for the data chunk's header, then the samples.
        u32(36 + 44100);
        wav << "WAVEfmt ";
        u32(16);  // format chunk: PCM, mono, 22050 Hz, 16-bit
        u16(1);
        u16(1);
        u32(22050);
        // Bytes per second: 22050 samples times 1 channel times 2 bytes. The next two values are
        // the bytes per sample frame and the bits per sample.
        u32(44100);
        u16(2);
        u16(16);
        wav << "data";
        u32(44100);
        wav.write(reinterpret_cast<const char*>(silence.data()), 44100);
    }
    const ContentPack read = PackCatalog::Read(pack);
    EXPECT_EQ(read.problem, "");
    PackAssets assets;
    std::vector<std::string> faults;
    PackAssetsLoader::Add(read, assets, 5, 10, faults);
    // The folder must stay until Add has run, as the assets are loaded from it. It goes before the
    // assertions so that a failure leaves nothing behind.
    fs::remove_all(pack);
    EXPECT_TRUE(faults.empty()) << faults.front();
    ASSERT_EQ(assets.tractors.size(), 1u);
    EXPECT_NE(assets.tractors[0].vehicle.engineClip, nullptr);
}

/// The loaders behave the same with the log on: the same levels, the same messages.
TEST(ContentDocs, ReadingWithTheLogOnChangesNoLoaderOutcome) {
    const nlohmann::json shipped = JsonFile::Load(ContentFolder::File("levels/farming.json"));
    // Each call edits its own copy of the shipped document, so no change leaks into the next text.
    auto with = [&](const char* name, auto change) {
        nlohmann::json doc = shipped;
        change(doc["levels"]);
        return std::make_pair(std::string(name), doc.dump());
    };
    const std::pair<std::string, std::string> texts[] = {
        with("shipped", [](nlohmann::json&) {}),
        with("joint on a rigid tool",
             [](nlohmann::json& l) {
                 // 30 lies inside the 1..170 range of the field, so the refusal has to come from
                 // the tool being rigid and not from the number.
                 l[0]["machines"][0]["jointLimits"] = {{"angularY", 30}};
             }),
        with("joint swing too wide",
             [](nlohmann::json& l) {
                 // 200 is above the upper limit of 170, so here it is the range check that refuses
                 // the level.
                 l[2]["machines"][0]["jointLimits"] = {{"angularY", 200}};
             }),
        with("no level time", [](nlohmann::json& l) { l[1].erase("levelTime"); }),
    };
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        // Has to be parsed before the recording starts, as it is the outcome without a log that
        // the second parse is held against.
        const auto plain = LevelLoader::ParseFarming(text, "farming.json");
        FieldLog log;
        // Recording lasts as long as this named object, to the end of the loop body. The log is
        // declared first and so outlives it.
        const FieldLog::Recording on(log, "levels/farming.json");
        const auto noted = LevelLoader::ParseFarming(text, "farming.json");
        EXPECT_EQ(noted.error, plain.error);
        EXPECT_EQ(noted.levels.size(), plain.levels.size());
        // Makes sure that the edited texts do fail. Without this, two equal successes would pass
        // and the error paths would go untested.
        EXPECT_EQ(plain.ok(), name == "shipped") << plain.error;
    }
}

}  // namespace
}  // namespace furrow

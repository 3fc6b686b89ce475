// Packs through the game's own program: the example pack, turned on in the packs panel, adds its
// levels to level selection and the autopilot wins them, and its skin to the garage; --check-pack
// reports every fault of a pack in one run; a replay refuses to play without the packs (and
// versions) it was recorded with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/FurrowRun.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

const std::string kExample = FURROW_TESTS_DIR "/../packs/example";

using test::RunResult;

class Packs : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "furrow-packs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult Furrow(const std::string& args) const { return test::Furrow(dir, args); }
    void Write(const fs::path& file, const std::string& text) const {
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text;
    }
    fs::path dir;
};

TEST_F(Packs, TheExamplePackTurnedOnInTheMenuAddsLevelsThatTheAutopilotWins) {
    // The example comes with the game, off; the panel turns it on (by keys: the focus starts on
    // the list's first toggle), and after the menu is built
    // again the farming list has the shipped ten and the pack's two, the first of them open.
    // The pack's skin is bought under the pack's own key.
    Write("menu.txt", R"(pref FirstTimePlayed text True
pref Cash int 1000
scene MainMenu
frames 5
press PacksBtn
expect-text PackToggleBtn.example "OFF"
key Down
key Enter
frames 1
expect-pref PackEnabled.example 1
key Escape
wait 8
expect-scene MainMenu
press PlayBtn
press WeatherBtn.rainy
press ModeBtn.farming
expect-active LevelBtn.11 true
expect-active LevelBtn.10/lockImage false
expect-active LevelBtn.11/lockImage true
press LevelBtn.0
press SelectSkinBtn
press SkinScrollBtn.4
press PurchaseBtnSS
expect-pref pack.example.SkinUnlocked.harvest-gold 1
expect-pref tractor0SkinUnlocked4 absent
)");
    const RunResult menu = Furrow("--headless --data-dir data --script menu.txt");
    ASSERT_EQ(menu.status, 0) << menu.out;

    for (const char* level : {"farming:10", "farming:11", "checkpoint:10"}) {
        const RunResult r =
            Furrow(std::string("--headless --data-dir data --autopilot --level ") + level);
        EXPECT_EQ(r.status, 0) << level << ": " << r.out;
        EXPECT_TRUE(r.Says(std::string(level) + " finished")) << r.out;
    }
    // Winning the pack's first level opened its second under the pack's own key.
    Write("check.txt",
          "expect-pref pack.example.farmingUnlocked.plough-strip 1\n"
          "expect-pref farmingUnlocked11 absent\n");
    const RunResult keys = Furrow("--headless --data-dir data --script check.txt");
    EXPECT_EQ(keys.status, 0) << keys.out;
}

TEST_F(Packs, CheckPackReportsTheExampleSoundAndEveryPlantedFaultInOneRun) {
    const RunResult example = Furrow("--check-pack " + kExample);
    EXPECT_EQ(example.status, 0) << example.out;
    EXPECT_TRUE(example.Says("pack example: 0 faults, 3 levels played")) << example.out;
    EXPECT_TRUE(example.Says("farming:11 finished")) << example.out;
    EXPECT_TRUE(example.Says(" s left")) << example.out;
    // What it adds besides levels is listed, read and checked.
    EXPECT_TRUE(example.Says("model \"vintage-tractor\"")) << example.out;
    EXPECT_TRUE(example.Says("sound \"putter\": 1.00 s, 22050 Hz, mono")) << example.out;
    EXPECT_TRUE(
        example.Says("tractor \"old-timer\" (Old Timer): 4500 coins, model "
                     "\"vintage-tractor\", its own engine sound"))
        << example.out;

    // Ten faults: two in pack.json, three in its file list, three in a level file, one in the
    // skins, and a sound level nobody can finish in time.
    Write("outside.json", R"({"levels": []})");
    Write("bad/pack.json", R"({"name": "bad", "version": 2, "game": "0.2.0", "files": [
        {"kind": "levels", "mode": "farming", "path": "../outside.json"},
        {"kind": "levels", "mode": "farming", "path": "link.json"},
        {"kind": "levels", "mode": "racing", "path": "r.json"},
        {"kind": "levels", "mode": "farming", "path": "f.json"},
        {"kind": "levels", "mode": "checkpoint", "path": "c.json"},
        {"kind": "skins", "path": "skins.json"},
        {"kind": "music", "path": "tune.ogg"}]})");
    fs::create_symlink(dir / "outside.json", dir / "bad" / "link.json");
    const std::string level = R"({"id": "ID", "startPos": {"position": [140, 0, 120], "yaw": 270},
        "levelTime": TIME, "levelReward": 100, "objectiveText": ["Cut the grass."],
        "wayPoints": [{"position": [100, 0, 120], "yaw": 270}],
        "introPath": [{"position": [150, 5, 120], "rotation": [10, 270, 0]}],
        "fields": [{"center": [75, 0, 75], "cellsX": CELLS, "cellsZ": 8, "cellSize": 3,
                    "job": "grassCutter"}],
        "machines": [{"kind": "grassCutter", "position": [100, 0, 120], "yaw": 270}]})";
    auto make = [&](std::string id, std::string time, std::string cells) {
        std::string l = level;
        l.replace(l.find("ID"), 2, id);
        l.replace(l.find("TIME"), 4, time);
        l.replace(l.find("CELLS"), 5, cells);
        return l;
    };
    Write("bad/f.json", "{\"levels\": [" + make("zero-time", "0", "8") + "," +
                            make("wide", "200", "500") + "," + make("bad id!", "200", "8") + "]}");
    Write("bad/c.json", R"({"levels": [{"id": "too-quick", "startPos": {"position": [0, 0, -100],
        "yaw": 0}, "levelTime": 1, "levelReward": 100, "timeReward": 10, "checkPoints": [
        {"position": [0, 0, 210], "yaw": 0, "finish": true}]}]})");
    Write("bad/skins.json", R"({"skins": [{"id": "blue", "tractor": 9, "price": 10,
        "pattern": "solid", "colors": ["#2040F0"]}]})");

    const RunResult bad = Furrow("--check-pack bad");
    EXPECT_EQ(bad.status, 1) << bad.out;
    const char* faults[] = {
        "pack.json: version: expected a text",
        "pack.json: author: missing",
        "\"../outside.json\" goes up out of the folder",
        "\"link.json\" leads outside the folder",
        "files.2.mode",
        "bad/f.json: level 1 (index 0): levelTime: must be above 0",
        "bad/f.json: level 2 (index 1): fields.0.cellsX: must be at most 200",
        "bad/f.json: level 3 (index 2): id: \"bad id!\"",
        "bad/skins.json: skin 1: tractor: must be at most 4",
        "checkpoint level \"too-quick\" (checkpoint:10): the autopilot did not finish it",
    };
    for (const char* f : faults) EXPECT_TRUE(bad.Says(f)) << f << "\n" << bad.out;
    EXPECT_TRUE(bad.Says("pack bad: 10 faults, 1 level played")) << bad.out;
    EXPECT_TRUE(bad.Says("files of kind \"music\" are not read")) << bad.out;

    // A pack for a newer game: the version is among the faults, naming both versions.
    Write("future/pack.json", R"({"name": "future", "version": "1", "author": "A",
        "game": "99.0.0", "files": []})");
    const RunResult future = Furrow("--check-pack future");
    EXPECT_EQ(future.status, 1) << future.out;
    EXPECT_TRUE(
        future.Says("fault: pack future was made for Furrow 99.0.0, newer than this game "
                    "(Furrow "))
        << future.out;
    EXPECT_TRUE(future.Says("pack future: 1 fault, 0 levels played")) << future.out;

    // A skin naming a tractor no pack in use adds (the example is not on here) is a fault among
    // the others.
    Write("coats/pack.json", R"({"name": "coats", "version": "1", "author": "A", "game": "0.2.0",
        "files": [{"kind": "skins", "path": "s.json"}]})");
    Write("coats/s.json", R"({"skins": [
        {"id": "moss", "packTractor": "old-timer", "price": 10, "pattern": "solid",
         "colors": ["#4A6B2A"]},
        {"id": "rust", "tractor": 0, "packTractor": "old-timer", "price": 10, "pattern": "solid",
         "colors": ["#A4452A"]}]})");
    const RunResult coats = Furrow("--check-pack coats");
    EXPECT_EQ(coats.status, 1) << coats.out;
    EXPECT_TRUE(
        coats.Says("fault: coats/s.json: skin 1: packTractor: no pack in use adds a "
                   "tractor \"old-timer\""))
        << coats.out;
    EXPECT_TRUE(coats.Says("coats/s.json: skin 2: packTractor: give")) << coats.out;
    EXPECT_TRUE(coats.Says("pack coats: 2 faults, 0 levels played")) << coats.out;
}

TEST_F(Packs, AReplayRefusesToPlayWithoutItsPacksOrAtAnotherVersion) {
    // The example under another name: the one that comes with the game stays off.
    fs::copy(kExample, dir / "sample", fs::copy_options::recursive);
    auto manifest = [&] {
        std::ifstream in(dir / "sample" / "pack.json");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::string text = manifest();
    text.replace(text.find("\"example\""), 9, "\"sample\"");
    Write("sample/pack.json", text);
    Write("on.txt", "pref PackEnabled.sample int 1\n");
    ASSERT_EQ(Furrow("--headless --data-dir data --pack sample --script on.txt").status, 0);
    const RunResult recorded = Furrow(
        "--headless --data-dir data --pack sample --level farming:10 --autopilot --frames 300 "
        "--record run.jsonl");
    ASSERT_EQ(recorded.status, 0) << recorded.out;
    const RunResult replayed = Furrow("--headless --pack sample --replay run.jsonl");
    EXPECT_EQ(replayed.status, 0) << replayed.out;

    const RunResult missing = Furrow("--headless --replay run.jsonl");
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.Says("recorded with pack sample 1.1.0, which is missing or off here"))
        << missing.out;

    text = manifest();
    text.replace(text.find("1.1.0"), 5, "1.2.0");
    Write("sample/pack.json", text);
    const RunResult other = Furrow("--headless --pack sample --replay run.jsonl");
    EXPECT_EQ(other.status, 2);
    EXPECT_TRUE(other.Says("recorded with pack sample 1.1.0; the pack here is version 1.2.0"))
        << other.out;
}

}  // namespace
}  // namespace furrow

// Plays checkpoint level 1 in a real window under a virtual X server and checks that every
// screenshot the script takes is a picture, not one flat colour, and the picture it should be.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/window/ReferencePicture.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

struct PictureStats {
    int width = 0, height = 0;
    size_t distinctColours = 0;
    double lumaSpread = 0;  // standard deviation of brightness, 0..255
    // Share of the bottom-right corner (an eighth of the width, a fifth of the height) in the
    // accelerator's green: the HUD reaches the window's far corner.
    double cornerGreen = 0;
};

PictureStats Measure(const fs::path& png) {
    PictureStats s;
    int channels = 0;
    unsigned char* px = stbi_load(png.c_str(), &s.width, &s.height, &channels, 3);
    if (!px) return s;
    std::set<uint32_t> colours;
    double sum = 0, sumSq = 0;
    const size_t n = size_t(s.width) * size_t(s.height);
    size_t corner = 0, green = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = px + i * 3;
        const int x = int(i % size_t(s.width)), y = int(i / size_t(s.width));
        if (x >= s.width * 7 / 8 && y >= s.height * 4 / 5) {
            ++corner;
            green += p[1] > 100 && p[1] > p[0] + 40 && p[1] > p[2] + 40;
        }
        colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += luma;
        sumSq += luma * luma;
    }
    stbi_image_free(px);
    s.distinctColours = colours.size();
    s.cornerGreen = corner ? double(green) / double(corner) : 0;
    double mean = sum / double(n);
    s.lumaSpread = std::sqrt(std::max(0.0, sumSq / double(n) - mean * mean));
    return s;
}

// The long drives are played in a small window: the software rasteriser's time goes with the
// pixels, and the pictures show all they must at this size.
constexpr int kDriveWidth = 640, kDriveHeight = 360;
const std::string kDriveWindow = "640x360";

/// The screenshot is there, at the drives' window size, and a real picture, not a flat one.
void ExpectDrivePicture(const fs::path& shot) {
    ASSERT_TRUE(fs::exists(shot));
    PictureStats s = Measure(shot);
    EXPECT_EQ(s.width, kDriveWidth);
    EXPECT_EQ(s.height, kDriveHeight);
    EXPECT_GT(s.distinctColours, 500u) << "looks like a flat or nearly flat image";
    EXPECT_GT(s.lumaSpread, 12.0);
}

/// Plays a window script under a virtual X server of the given screen size, in a fresh folder
/// (left for the screenshots), in a window of the given size; empty when the run failed.
fs::path RunWindowScript(const std::string& script, const std::string& screen,
                         const std::string& window = kDriveWindow) {
    std::string templ = (fs::temp_directory_path() / "furrow-shots-XXXXXX").string();
    if (!mkdtemp(templ.data())) return {};
    const fs::path dir = templ;
    const std::string cmd = "cd '" + dir.string() + "' && xvfb-run -a -s '-screen 0 " + screen +
                            "x24' " + FURROW_BINARY + " --window " + window +
                            " --data-dir data --script '" + FURROW_TESTS_DIR + "/scripts/window/" +
                            script + "' > run.log 2>&1";
    const int status = std::system(cmd.c_str());
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        ADD_FAILURE() << script << " failed in the window; see " << (dir / "run.log");
        return {};
    }
    return dir;
}

/// The screenshot matches its checked-in reference picture.
void ExpectLikeReference(const fs::path& shot, const std::string& reference) {
    const ReferenceMatch m = CompareWithReference(shot.string(), reference);
    EXPECT_TRUE(m.matches()) << m.problem;
}

TEST(WindowScreenshots, CheckpointLevelInTheWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = RunWindowScript("screenshots.txt", "3840x1600");
    ASSERT_FALSE(dir.empty());

    for (const char* shot : {"driving.png", "checkpoint.png", "frame-stats.png", "pause.png",
                             "result.png", "rain.png", "snow.png"}) {
        SCOPED_TRACE(shot);
        ExpectDrivePicture(dir / shot);
        ExpectLikeReference(dir / shot, "checkpoint-" + fs::path(shot).stem().string());
    }
    // Each window size is drawn at that size with the whole HUD in it. Under a display without a
    // window manager F11 is not granted; the layout must still match the real window.
    struct Sized {
        const char* shot;
        int width, height;
    };
    for (const Sized& z :
         {Sized{"f11.png", 800, 600}, Sized{"hud-640x480.png", 640, 480},
          Sized{"hud-640x900.png", 640, 900}, Sized{"pause-640x900.png", 640, 900},
          Sized{"hud-3840x1600.png", 3840, 1600}, Sized{"pause-3840x1600.png", 3840, 1600}}) {
        SCOPED_TRACE(z.shot);
        ASSERT_TRUE(fs::exists(dir / z.shot));
        PictureStats s = Measure(dir / z.shot);
        EXPECT_EQ(s.width, z.width);
        EXPECT_EQ(s.height, z.height);
        EXPECT_GT(s.lumaSpread, 12.0);
        if (std::string(z.shot).rfind("pause", 0) != 0) {
            EXPECT_GT(s.cornerGreen, 0.1) << "the accelerator is not in the bottom-right corner";
        }
        ExpectLikeReference(dir / z.shot, "checkpoint-" + fs::path(z.shot).stem().string());
    }
    // Weather changes the whole image: rain and snow must not look like the clear drive.
    PictureStats clear = Measure(dir / "driving.png"), snow = Measure(dir / "snow.png");
    EXPECT_NE(clear.distinctColours, snow.distinctColours);
    fs::remove_all(dir);
}

/// How much more often a pixel at an even x equals its right neighbour than one at an odd x
/// does, in a box of the picture: clearly above 0 where the world was drawn at half scale and
/// each pixel doubled, about 0 at full scale (flat road and sky count alike for both).
double DoublingGap(const fs::path& png, int x0, int y0, int x1, int y1) {
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &channels, 3);
    if (!px) return -1;
    size_t pairs[2] = {}, equal[2] = {};
    for (int y = y0; y < std::min(y1, h); ++y)
        for (int x = x0; x + 1 < std::min(x1, w); ++x) {
            const unsigned char* a = px + (size_t(y) * size_t(w) + size_t(x)) * 3;
            ++pairs[x % 2];
            equal[x % 2] += a[0] == a[3] && a[1] == a[4] && a[2] == a[5];
        }
    stbi_image_free(px);
    if (!pairs[0] || !pairs[1]) return 0;
    return double(equal[0]) / double(pairs[0]) - double(equal[1]) / double(pairs[1]);
}

// The quality presets at one moment of rainy checkpoint level 1: each a picture, Low's world
// drawn at half scale (doubled pixels), High's at full; the overlay switched on by the option.
TEST(WindowScreenshots, QualityPresetsChangeThePictureInTheWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    // At full size: the doubled pixels of Low are measured in a region of a 1280x720 frame.
    const fs::path dir = RunWindowScript("graphics_screenshots.txt", "1280x720", "1280x720");
    ASSERT_FALSE(dir.empty());
    for (const char* shot : {"quality-high.png", "quality-medium.png", "quality-low.png",
                             "quality-low-frame-time.png"}) {
        SCOPED_TRACE(shot);
        PictureStats s = Measure(dir / shot);
        EXPECT_EQ(s.width, 1280);
        EXPECT_GT(s.distinctColours, 500u);
        EXPECT_GT(s.lumaSpread, 12.0);
    }
    // The road and the grass right of the tractor, clear of the HUD.
    const double high = DoublingGap(dir / "quality-high.png", 760, 280, 1100, 520);
    const double low = DoublingGap(dir / "quality-low.png", 760, 280, 1100, 520);
    EXPECT_GT(low, 0.04) << "Low draws the world at half scale";
    EXPECT_LT(std::fabs(high), 0.01) << "High draws it at full scale";
    EXPECT_NE(Measure(dir / "quality-low.png").distinctColours,
              Measure(dir / "quality-low-frame-time.png").distinctColours)
        << "the frame-time overlay shows";
    fs::remove_all(dir);
}

// Farming as the autopilot plays it: a hitched seeder at work and the harvester unloading into
// the parked trolley. Both shots are real pictures, and not the same one.
TEST(WindowScreenshots, FarmingAtWorkAndTheHarvestUnloading) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path work = RunWindowScript("farming_screenshots.txt", "1280x720");
    const fs::path harvest = RunWindowScript("harvest_screenshots.txt", "1280x720");
    ASSERT_FALSE(work.empty() || harvest.empty());
    const fs::path shots[] = {work / "farming.png", harvest / "harvest.png"};
    for (const fs::path& shot : shots) {
        SCOPED_TRACE(shot.filename().string());
        ExpectDrivePicture(shot);
        ExpectLikeReference(shot, shot.stem().string());
    }
    EXPECT_NE(Measure(shots[0]).distinctColours, Measure(shots[1]).distinctColours);
    fs::remove_all(work);
    fs::remove_all(harvest);
}

// A fatal start-up error in the window (here an unusable data folder) ends the run with its
// status and message; with the error box switched off for tests it never waits for a click.
TEST(WindowScreenshots, AStartUpErrorInTheWindowEndsTheRunWithoutWaiting) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    std::string templ = (fs::temp_directory_path() / "furrow-fatal-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    std::ofstream(dir / "not-a-folder") << "a file where the data folder should be";
    const std::string cmd = "cd '" + dir.string() +
                            "' && FURROW_NO_ERROR_BOX=1 timeout 60 xvfb-run -a " + FURROW_BINARY +
                            " --data-dir not-a-folder/data > run.log 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "124 would mean it waited on the box";
    std::ifstream log(dir / "run.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("furrow: "), std::string::npos) << text;
    fs::remove_all(dir);
}

// A first-time player's drive of level 1 from the keyboard (held keys, eased steering, no
// autopilot) wins it in time; the script checks the result screen.
TEST(WindowScreenshots, KeyboardDriveOfLevelOneFinishesInTime) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = RunWindowScript("keyboard_level1.txt", "1280x720");
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(dir / "keyboard-finish.png"));
    ExpectLikeReference(dir / "keyboard-finish.png", "keyboard-finish");
    fs::remove_all(dir);
}

// The first farming and transport levels driven from the keyboard in the window (held keys
// only): the grass cutter hitched, the meadow found and cut; the trolley hitched, loaded and the
// cargo delivered. Each script checks the objectives on the way and the result screen at the end;
// every shot on the way is a real picture. One test a drive, so the two long drives run side by
// side.
struct KeyboardDrive {
    const char* name;
    const char* script;
    std::vector<const char*> shots;
};

void PrintTo(const KeyboardDrive& drive, std::ostream* out) { *out << drive.script; }

class KeyboardDrives : public ::testing::TestWithParam<KeyboardDrive> {};

TEST_P(KeyboardDrives, OfLevelOneWin) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const KeyboardDrive& drive = GetParam();
    const fs::path dir = RunWindowScript(drive.script, "1280x720");
    ASSERT_FALSE(dir.empty());
    for (const char* shot : drive.shots) {
        SCOPED_TRACE(shot);
        ExpectDrivePicture(dir / shot);
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(WindowScreenshots, KeyboardDrives,
                         ::testing::Values(KeyboardDrive{"farming",
                                                         "keyboard_farming1.txt",
                                                         {"keyboard-farming-hitched.png",
                                                          "keyboard-farming-cutting.png",
                                                          "keyboard-farming-finish.png"}},
                                           KeyboardDrive{"transport",
                                                         "keyboard_transport1.txt",
                                                         {"keyboard-transport-hitched.png",
                                                          "keyboard-transport-loading.png",
                                                          "keyboard-transport-finish.png"}}),
                         [](const ::testing::TestParamInfo<KeyboardDrive>& drive) {
                             return std::string(drive.param.name);
                         });

}  // namespace
}  // namespace furrow

namespace furrow {
namespace {

// The menu at a wide and at a 4:3 window: each shot is a picture of the right size.
TEST(WindowScreenshots, MenuPanelsAtTwoWindowSizes) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const std::string script =
        std::string(FURROW_TESTS_DIR) + "/scripts/window/menu_screenshots.txt";
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        std::string templ = (fs::temp_directory_path() / "furrow-menu-shots-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        const fs::path dir = templ;
        const std::string cmd = "cd '" + dir.string() +
                                "' && xvfb-run -a -s '-screen 0 1280x720x24' " + FURROW_BINARY +
                                " --window " + std::to_string(w) + "x" + std::to_string(h) +
                                " --data-dir data --script '" + script + "' > run.log 2>&1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the windowed script failed; see " << (dir / "run.log");
        for (const char* shot : {"menu.png", "levels.png", "garage.png"}) {
            SCOPED_TRACE(shot);
            PictureStats s = Measure(dir / shot);
            EXPECT_EQ(s.width, w);
            EXPECT_EQ(s.height, h);
            EXPECT_GT(s.distinctColours, 500u) << "looks like a flat or nearly flat image";
            EXPECT_GT(s.lumaSpread, 12.0);
            ExpectLikeReference(dir / shot, "menu-" + std::to_string(w) + "x" + std::to_string(h) +
                                                "-" + fs::path(shot).stem().string());
        }
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace furrow

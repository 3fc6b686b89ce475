// Plays checkpoint level 1 in a real window under a virtual X server and checks that every
// screenshot the script takes is a picture, not one flat colour.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace furrow {
namespace {

namespace fs = std::filesystem;

struct PictureStats {
    int width = 0, height = 0;
    size_t distinctColours = 0;
    double lumaSpread = 0;  // standard deviation of brightness, 0..255
};

PictureStats Measure(const fs::path& png) {
    PictureStats s;
    int channels = 0;
    unsigned char* px = stbi_load(png.c_str(), &s.width, &s.height, &channels, 3);
    if (!px) return s;
    std::set<uint32_t> colours;
    double sum = 0, sumSq = 0;
    const size_t n = size_t(s.width) * size_t(s.height);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = px + i * 3;
        colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += luma;
        sumSq += luma * luma;
    }
    stbi_image_free(px);
    s.distinctColours = colours.size();
    double mean = sum / double(n);
    s.lumaSpread = std::sqrt(std::max(0.0, sumSq / double(n) - mean * mean));
    return s;
}

TEST(WindowScreenshots, CheckpointLevelInTheWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    std::string templ = (fs::temp_directory_path() / "furrow-shots-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    const std::string script = std::string(FURROW_TESTS_DIR) + "/scripts/window/screenshots.txt";
    const std::string cmd = "cd '" + dir.string() + "' && xvfb-run -a -s '-screen 0 1280x720x24' " +
                            FURROW_BINARY + " --data-dir data --script '" + script +
                            "' > run.log 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the windowed script failed; see " << (dir / "run.log");

    for (const char* shot : {"driving.png", "checkpoint.png", "pause.png", "result.png", "rain.png",
                             "snow.png"}) {
        SCOPED_TRACE(shot);
        ASSERT_TRUE(fs::exists(dir / shot));
        PictureStats s = Measure(dir / shot);
        EXPECT_EQ(s.width, 1280);
        EXPECT_EQ(s.height, 720);
        EXPECT_GT(s.distinctColours, 500u) << "looks like a flat or nearly flat image";
        EXPECT_GT(s.lumaSpread, 12.0);
    }
    // Weather changes the whole image: rain and snow must not look like the clear drive.
    PictureStats clear = Measure(dir / "driving.png"), snow = Measure(dir / "snow.png");
    EXPECT_NE(clear.distinctColours, snow.distinctColours);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace furrow

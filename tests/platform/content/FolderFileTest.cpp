// A file named by outside input stays inside its folder: every way out is refused, by name,
// links included, while a link that stays inside is followed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/FolderFile.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// Builds a fresh folder tree for each test, with the allowed folder "pack" inside a base folder
// that also holds files which must stay out of reach.
class FolderFileTest : public ::testing::Test {
  protected:
    fs::path base = fs::temp_directory_path() / ("furrow-folder-" + std::to_string(::getpid()));
    fs::path pack = base / "pack";
    void SetUp() override {
        fs::create_directories(pack / "levels");
        // Comparing the paths as plain text would take "packed" for part of "pack".
        fs::create_directories(base / "packed");  // beside the folder: its name starts alike
        std::ofstream(pack / "levels" / "farming.json") << "{}";
        std::ofstream(base / "secret.json") << "{}";
        std::ofstream(base / "packed" / "x.json") << "{}";
        fs::create_symlink(pack / "levels" / "farming.json", pack / "inside.json");
        fs::create_symlink(base / "secret.json", pack / "out.json");
        // A link to a folder: "up/secret.json" has no ".." in it, so only following the links
        // shows that it leaves the pack.
        fs::create_symlink(base, pack / "up");
        fs::create_symlink("/dev/zero", pack / "device.json");
    }
    // Removing a tree deletes the links themselves and does not follow them, so the links to the
    // base folder and the device do no harm here.
    void TearDown() override { fs::remove_all(base); }
};

TEST_F(FolderFileTest, AFileInsideIsFoundAndEveryWayOutIsRefused) {
    // The result is the canonical path with links resolved, so the file and the link to it give
    // the same answer.
    EXPECT_EQ(FolderFile::Inside(pack, "levels/farming.json", "x"),
              fs::canonical(pack / "levels" / "farming.json"));
    EXPECT_EQ(FolderFile::Inside(pack, "inside.json", "x"),
              fs::canonical(pack / "levels" / "farming.json"));

    const struct {
        std::string path;
        std::string fault;
    } refused[] = {
        {"", "no file named"},
        {"/etc/hostname", "absolute path"},
        {"../secret.json", "goes up out of the folder"},
        {"levels/../../secret.json", "goes up out of the folder"},
        {"../packed/x.json", "goes up out of the folder"},
        {"out.json", "leads outside the folder"},
        {"up/secret.json", "leads outside the folder"},
        {"device.json", "leads outside the folder"},
        {"levels", "not a regular file"},
        {"missing.json", "is missing"},
    };
    for (const auto& c : refused) {
        // Returning at all is a failure. The error must name the fault and begin with the caller's
        // label, which rfind from position 0 checks.
        try {
            FolderFile::Inside(pack, c.path, "pack p");
            ADD_FAILURE() << "\"" << c.path << "\" was let through";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos)
                << c.path << ": " << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("pack p: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace furrow

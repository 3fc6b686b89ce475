/*
 * Checks how ContentFolder::Find picks the content folder and what it reports when it cannot. The
 * fixture builds a fresh tree for each test, and SearchFrom describes a search as seen from a
 * given executable path. A test then adjusts single fields of that search, or the tree itself, and
 * hands the search to Found, which expects a folder, or to Fault, which expects an error text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/ContentFolder.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;

/// A fake tree with an installed layout (prefix/bin/furrow, prefix/share/furrow) and a build
/// layout (build/furrow beside a furrow-assets link to a source content folder).
class ContentFolderTest : public ::testing::Test {
  protected:
    // The process id keeps test programs running at the same time out of each other's trees. The
    // other paths are built from dir, so it has to be declared first.
    fs::path dir = fs::temp_directory_path() / ("furrow-content-" + std::to_string(::getpid()));
    fs::path prefix = dir / "prefix", build = dir / "build", source = dir / "src" / "assets";

    void SetUp() override {
        for (const fs::path& content : {prefix / "share" / "furrow", source, dir / "other"})
            MakeContent(content);
        fs::create_directories(prefix / "bin");
        fs::create_directories(build);
        fs::create_directory_symlink(source, build / ContentFolder::kBuildLinkName);
    }
    // remove_all deletes the build link itself and does not follow it.
    void TearDown() override { fs::remove_all(dir); }

    static void MakeContent(const fs::path& folder) {
        fs::create_directories(folder / "levels");
        std::ofstream(folder / "map.json") << "{}";
    }
    // Leaves option and environment unset, and points installed at a folder that does not exist
    // until a test makes it, so by default only the places around the executable can match.
    ContentFolder::Search SearchFrom(const fs::path& executable) const {
        ContentFolder::Search s;
        s.executable = executable;
        s.installed = dir / "usr" / "share" / "furrow";
        s.required = {"levels", "map.json"};
        return s;
    }
    // A failed search yields an empty path after the error is reported, so the caller's comparison
    // fails too instead of reading an empty optional.
    static fs::path Found(const ContentFolder::Search& s) {
        std::string error;
        auto root = ContentFolder::Find(s, error);
        EXPECT_TRUE(root) << error;
        return root.value_or("");
    }
    static std::string Fault(const ContentFolder::Search& s) {
        std::string error;
        EXPECT_FALSE(ContentFolder::Find(s, error));
        return error;
    }
};

TEST_F(ContentFolderTest, SearchesInOrder) {
    auto installed = SearchFrom(prefix / "bin" / "furrow");
    EXPECT_EQ(Found(installed), fs::canonical(prefix / "share" / "furrow"));

    // The build tree's link is followed to the source content, so edits are seen at once.
    EXPECT_EQ(Found(SearchFrom(build / "furrow")), fs::canonical(source));

    // Each search here copies the one before and adds a stronger source, so the weaker ones are
    // still present and have to lose.
    auto environment = installed;
    environment.environment = (dir / "other").string();
    EXPECT_EQ(Found(environment), fs::canonical(dir / "other"));

    auto option = environment;
    option.option = source.string();
    EXPECT_EQ(Found(option), fs::canonical(source)) << "the option wins over the variable";

    // Nothing exists around dir/elsewhere, which leaves the installed folder as the only match.
    auto prefixOnly = SearchFrom(dir / "elsewhere" / "furrow");
    MakeContent(prefixOnly.installed);
    EXPECT_EQ(Found(prefixOnly), fs::canonical(prefixOnly.installed));
}

TEST_F(ContentFolderTest, FaultsNameTheFolderTried) {
    // A folder the user named is not silently replaced by one found elsewhere.
    auto option = SearchFrom(build / "furrow");
    option.option = (dir / "missing").string();
    EXPECT_EQ(Fault(option),
              "content folder " + (dir / "missing").string() + " (--assets) is not a folder");

    // src exists but holds only assets, so the first required entry, levels, is the one reported.
    auto environment = SearchFrom(build / "furrow");
    environment.environment = (dir / "src").string();
    EXPECT_EQ(Fault(environment), "content folder " + fs::canonical(dir / "src").string() +
                                      " (FURROW_ASSETS) is incomplete: levels is missing");

    fs::remove(prefix / "share" / "furrow" / "map.json");
    EXPECT_NE(Fault(SearchFrom(prefix / "bin" / "furrow")).find("incomplete: map.json is missing"),
              std::string::npos);

    // From dir/elsewhere/furrow the search tries ../share/furrow, which is dir/share/furrow, then
    // furrow-assets beside the executable, and the installed folder. The message has to list all
    // three.
    const std::string none = Fault(SearchFrom(dir / "elsewhere" / "furrow"));
    for (const fs::path& tried : {dir / "share" / "furrow", dir / "elsewhere" / "furrow-assets",
                                  dir / "usr" / "share" / "furrow"})
        EXPECT_NE(none.find(tried.string()), std::string::npos) << none;
    EXPECT_NE(none.find("--assets DIR or FURROW_ASSETS"), std::string::npos);
}

}  // namespace
}  // namespace furrow

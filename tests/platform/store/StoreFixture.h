#pragma once
// What the saved-game tests share: a data folder of their own, fresh for each test and removed
// after it, and byte-level access to the files in it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/store/Store.h"

namespace furrow::test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

/// Every file in `dir` whose name starts with `prefix`, leaving out the log files SQLite keeps
/// beside a database (they move with it).
inline std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        bool companion =
            name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.rfind(prefix, 0) == 0 && !companion) found.push_back(e.path());
    }
    return found;
}

/// The data folder is `dir_`, by default two levels below a fresh temporary `root_` so that
/// opening the store also makes the folders it needs. The log history and the player's notices
/// start empty.
class StoreFixture : public ::testing::Test {
  protected:
    /// `subfolder`: where the data folder is below the root; empty for the root itself.
    explicit StoreFixture(fs::path subfolder = fs::path("data") / "furrow")
        : subfolder_(std::move(subfolder)) {}

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "furrow-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        dir_ = subfolder_.empty() ? root_ : root_ / subfolder_;
        Log::ClearHistory();
        PlayerNotice::ClearAll();
    }
    void TearDown() override {
        PlayerNotice::ClearAll();
        fs::remove_all(root_);
    }

    std::unique_ptr<Store> OpenOk() {
        std::string error;
        auto s = Store::Open(dir_, error);
        EXPECT_TRUE(s) << error;
        return s;
    }
    fs::path db() const { return dir_ / Store::kFileName; }
    fs::path lastGood() const { return dir_ / Store::kLastGoodFileName; }

    fs::path root_, dir_;

  private:
    fs::path subfolder_;
};

}  // namespace furrow::test

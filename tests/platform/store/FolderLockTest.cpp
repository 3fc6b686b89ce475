// A second game on the folder is told who holds it: the right process or none, never a wrong one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/FolderLock.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "furrow-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        file_ = dir_ / "furrow.lock";
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Starts a child that takes the lock by `take` and holds it until Release.
    template <typename Take>
    void HoldInChild(Take take) {
        int ready[2], done[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(done), 0);
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            const bool ok = take();
            char c = ok ? 'y' : 'n';
            [[maybe_unused]] ssize_t n = write(ready[1], &c, 1);
            n = read(done[0], &c, 1);
            _exit(0);
        }
        release_ = done[1];
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, 'y') << "the child could not take the lock as asked";
    }
    void Release() {
        char c = 'x';
        [[maybe_unused]] ssize_t n = write(release_, &c, 1);
        int status = 0;
        waitpid(child_, &status, 0);
    }
    std::string Refusal() {
        std::string error;
        EXPECT_FALSE(FolderLock::Acquire(file_, error));
        return error;
    }

    fs::path dir_, file_;
    pid_t child_ = -1;
    int release_ = -1;
};

TEST_F(FolderLockTest, TheRefusalNamesTheHolderItself) {
    std::ofstream(file_) << "999999\n";  // left by a game long gone
    HoldInChild([this] {
        std::string error;
        static std::unique_ptr<FolderLock> lock;
        lock = FolderLock::Acquire(file_, error);
        return lock != nullptr;
    });
    const std::string error = Refusal();
    EXPECT_NE(error.find("in use by another running game (process " + std::to_string(child_) + ")"),
              std::string::npos)
        << error;
    Release();
    std::string error2;
    EXPECT_TRUE(FolderLock::Acquire(file_, error2)) << "free again once the holder is gone";
}

// A holder whose id is not known (an older game, or one still starting) is never given the id
// some earlier game left in the file.
TEST_F(FolderLockTest, AnUnknownHolderIsNotGivenAStaleId) {
    std::ofstream(file_) << "999999\n";
    HoldInChild([this] {
        int fd = open(file_.c_str(), O_RDWR);
        return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    });
    const std::string error = Refusal();
    EXPECT_NE(error.find("in use by another running game; lock file"), std::string::npos) << error;
    EXPECT_EQ(error.find("999999"), std::string::npos) << error;
    Release();
}

TEST_F(FolderLockTest, ASecondLockInTheSameGameIsRefusedAndTheFirstStaysHeld) {
    std::string error;
    auto first = FolderLock::Acquire(file_, error);
    ASSERT_TRUE(first) << error;
    EXPECT_NE(Refusal().find("(process " + std::to_string(getpid()) + ")"), std::string::npos);
    // Another process still meets the first lock, named.
    HoldInChild([this] {
        std::string childError;
        return !FolderLock::Acquire(file_, childError) &&
               childError.find("(process " + std::to_string(getppid()) + ")") != std::string::npos;
    });
    Release();
}

}  // namespace
}  // namespace furrow

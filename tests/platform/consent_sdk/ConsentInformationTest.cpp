// A remembered privacy choice the game may not read is a reason not to start, not damage: the
// file stays as it is and the player is not asked again.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/consent_sdk/ConsentInformation.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;

TEST(ConsentInformation, AnAnswerTheGameMayNotReadIsRefusedAndLeftAsItIs) {
    std::string tmpl = (fs::temp_directory_path() / "furrow-consent-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl, file = dir / ConsentInformation::kAnswerFileName;
    const std::string answer = R"({"status":"obtained","choice":"consent"})";
    std::ofstream(file) << answer;
    fs::permissions(file, fs::perms::none);
    fs::permissions(dir, fs::perms::all);
    // As root every file is readable, so the check runs as an ordinary user.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        Log::SetQuiet(true);
        std::string error;
        if (ConsentInformation::MayReadAnswer(dir, error)) _exit(11);
        if (error.find("'" + file.string() + "'") == std::string::npos ||
            error.find("Permission denied") == std::string::npos) {
            std::fprintf(stderr, "%s\n", error.c_str());
            _exit(12);
        }
        ConsentSettings settings;
        settings.dataDir = dir;
        ConsentInformation info(settings);  // reached by no game, but must not rename either
        _exit(PlayerNotice::Current().empty() ? 0 : 13);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "11: accepted, 12: the error does not name file and cause, 13: the player was told "
           "of damage";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::exists(file)) << "nothing was renamed";
    EXPECT_FALSE(fs::exists(dir / "consent.json.damaged"));
    std::ifstream in(file);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), answer);
    std::string error;
    EXPECT_TRUE(ConsentInformation::MayReadAnswer(dir, error));
    EXPECT_TRUE(ConsentInformation::MayReadAnswer(dir / "absent", error)) << "no answer yet";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace furrow

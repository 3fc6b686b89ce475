/*
 * Checks which addresses may be opened, what the launcher then receives, and the quit, package and
 * sleep settings. Addresses are first judged alone, then sent through OpenUrl to a small shell
 * script that writes down its arguments. Device settings and the log are shared by the whole
 * process, so the fixture sets them before a test and puts them back after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

TEST(DeviceUrl, OnlyWellFormedHttpAndHttpsAddressesAreOpenable) {
    const char* good[] = {
        "https://play.google.com/store/apps/details?id=com.example.farming",
        "http://example.com",
        "HTTPS://Example.COM:8443/a/b.html#top",
        "https://192.168.1.10/privacy",
        "https://[2001:db8::1]:443/",
        "https://example.com/search?q=tractor%20games&page=2",
    };
    for (const char* url : good) EXPECT_TRUE(Device::IsOpenableUrl(url)) << url;

    // `why` is a fragment that has to occur in the reported reason, so an address refused on the
    // wrong grounds fails as well.
    struct Bad {
        const char* url;
        const char* why;
    } bad[] = {
        {"file:///etc/passwd", "only http and https"},
        {"javascript:alert(1)", "only http and https"},
        {"https:/example.com", "//"},
        {"example.com", "no scheme"},
        {"ftp://example.com/x", "only http and https"},
        {"https://", "host"},
        {"https://-rf.example.com/", "host"},
        {"https://exa_mple.com/", "host"},
        {"https://example.com:0/", "port"},
        {"https://example.com:99999/", "port"},
        {"https://user:pw@example.com/", "user name"},
        {"https://example.com/a b", "blank"},
        {"https://example.com/$(reboot)", "'$'"},
        {"https://example.com/`id`", "'`'"},
        {"https://example.com/;rm", "';'"},
        {"https://example.com/a|b", "'|'"},
        {"https://example.com/'x'", "'''"},
        {"https://example.com/\"x\"", "'\"'"},
        {"https://example.com/a\nb", "control"},
        {"https://example.com/%zz", "percent"},
        {"", "empty"},
    };
    for (const auto& b : bad) {
        std::string why;
        EXPECT_FALSE(Device::IsOpenableUrl(b.url, &why)) << b.url;
        EXPECT_NE(why.find(b.why), std::string::npos) << b.url << ": " << why;
    }
}

/// Points the launcher at a recorder that writes its arguments, one a line, to a file.
class DeviceLaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's directory.
        dir = fs::temp_directory_path() / ("furrow-device-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        record = dir / "record.txt";
        fs::path recorder = dir / "recorder";
        // The stream is a temporary and closes at the end of this statement. The script is
        // therefore completely written, and no longer open for writing, before it is run.
        std::ofstream(recorder) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                << record.string() << "'\n";
        fs::permissions(recorder, fs::perms::owner_all);
        DeviceSettings s;
        s.urlLauncher = recorder.string();
        // The tests read the record as soon as OpenUrl returns, so the script must have finished
        // by then.
        s.waitForLauncher = true;
        s.packageIdentifier = "com.example.farm";
        Device::Configure(s);
        Log::SetQuiet(true);
        // Log::Contains searches the history, so messages from earlier tests must not be in it.
        Log::ClearHistory();
    }
    void TearDown() override {
        Log::SetQuiet(false);
        // Back to defaults; the package identifier check further down compares against a default
        // DeviceSettings.
        Device::Configure(DeviceSettings{});
        fs::remove_all(dir);
    }
    // Gives an empty string when the record does not exist, as a file that fails to open adds
    // nothing to the stream.
    std::string Recorded() {
        std::ifstream in(record);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir, record;
};

// '?', '&' and '#' mean something to a shell. The script writes one line per argument, so a single
// line equal to the address shows it was neither split nor cut.
TEST_F(DeviceLaunchTest, AnAcceptedAddressReachesTheLauncherAsOneArgument) {
    const std::string url = "https://example.com/a?b=1&c=2#d";
    EXPECT_TRUE(Device::OpenUrl(url));
    EXPECT_EQ(Recorded(), url + "\n");
}

TEST_F(DeviceLaunchTest, RefusedAddressesRunNothingAndALauncherThatCannotStartIsAnError) {
    for (const char* url : {"file:///etc/passwd", "https://example.com/;touch${IFS}pwned",
                            "https://example.com/x' && touch pwned '"}) {
        EXPECT_FALSE(Device::OpenUrl(url)) << url;
        // The script's redirection creates the record, so a missing file means the script did not
        // run.
        EXPECT_FALSE(fs::exists(record)) << "the launcher ran for " << url;
    }

    // Works on a copy of the current settings, so waitForLauncher stays on and just the launcher
    // path changes.
    DeviceSettings s = Device::settings();
    s.urlLauncher = (dir / "no-such-launcher").string();
    Device::Configure(s);
    EXPECT_FALSE(Device::OpenUrl("https://example.com/")) << "a launcher that cannot start";
    // The player only sees that no browser came up; the error says why.
    EXPECT_TRUE(Log::Contains("cannot start '" + s.urlLauncher + "'"));
}

TEST(Device, QuitPackageAndSleepTimeout) {
    World world;
    Device::Quit(world);
    // Quit merely leaves a request on the world; the test carries on after it.
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(Device::PackageIdentifier(), DeviceSettings{}.packageIdentifier);

    int heard = 0;
    Device::OnSleepTimeoutChanged([&](int t) { heard = t; });
    Device::SetSleepTimeout(Device::kNeverSleep);
    EXPECT_EQ(heard, Device::kNeverSleep);
    EXPECT_EQ(Device::sleepTimeout(), Device::kNeverSleep);
    // The handler refers to the local `heard`, so it has to be removed before the test returns.
    // Doing it before the next SetSleepTimeout also keeps that call from reaching it.
    Device::OnSleepTimeoutChanged(nullptr);
    Device::SetSleepTimeout(Device::kSystemSetting);
}

}  // namespace
}  // namespace furrow

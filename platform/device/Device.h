#pragma once
#include <functional>
#include <string>

namespace furrow {

class World;

/// Settings of the device services (the app fills them at start; tests point the launcher at a
/// harmless recorder).
struct DeviceSettings {
    /// Program that opens a web address in the user's browser, looked up on PATH; it is run with
    /// the address as its only argument, never through a shell.
    std::string urlLauncher = "xdg-open";
    /// Wait for the launcher to finish before OpenUrl returns (tests); otherwise it is reaped in
    /// the background.
    bool waitForLauncher = false;
    /// The app's own package identifier (its store page is found by it); the app sets it.
    std::string packageIdentifier;
};

/// The phone services the game uses: open a web address, quit, the package identifier, and the
/// screen sleep timeout.
class Device {
  public:
    static void Configure(DeviceSettings settings);
    static const DeviceSettings& settings();

    /// Opens an http or https address with a valid host in the browser. Anything else (another
    /// scheme, a missing or malformed host, spaces, quotes or shell characters) is refused with a
    /// message in the log, runs nothing and returns false. Also false when the launcher cannot
    /// be started.
    static bool OpenUrl(const std::string& url);
    /// Whether OpenUrl would accept the address; `whyNot` gets the reason when not.
    static bool IsOpenableUrl(const std::string& url, std::string* whyNot = nullptr);

    /// Ends the game after the current frame.
    static void Quit(World& world);
    static const std::string& PackageIdentifier();

    /// Sleep timeouts: seconds, or one of these.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static void SetSleepTimeout(int timeout);
    static int sleepTimeout();
    /// The window backend keeps the screen awake according to this (null: nobody listens).
    static void OnSleepTimeoutChanged(std::function<void(int)> listener);
};

}  // namespace furrow

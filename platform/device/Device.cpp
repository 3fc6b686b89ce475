/*
 * Checks whether a web address may be opened, starts the configured launcher with it, and keeps
 * the device settings and the sleep timeout in function-local statics. OpenUrl passes every
 * address through IsOpenableUrl before a child process gets it. IsOpenableUrl goes through scheme,
 * authority and remainder in that order and stops at the first failure, whose reason ends up in
 * the log. The sleep timeout is only stored here and handed to one listener.
 */
#include "platform/device/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/World.h"

extern char** environ;

namespace furrow {
namespace {

// Built on first use, so static initialisers elsewhere can call it too. No lock guards the
// contents: Configure must not run while another thread reads them.
DeviceSettings& Settings() {
    static DeviceSettings s;
    return s;
}

// There is one listener slot, not a list.
struct SleepState {
    int timeout = Device::kSystemSetting;
    std::function<void(int)> listener;
};
SleepState& Sleep() {
    static SleepState s;
    return s;
}

constexpr size_t kMaxUrlLength = 2048;

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// One dot-separated part of a host name, at most 63 characters as in DNS. "my-farm" passes;
// "-farm", "my_farm" and an empty label fail.
bool ValidLabel(const std::string& label) {
    if (label.empty() || label.size() > 63) return false;
    if (label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
        if (!IsAlnum(c) && c != '-') return false;
    return true;
}

// Walks the name label by label. "a..b" and "a." fail because they contain an empty label, while a
// single label or a dotted IPv4 address passes.
bool ValidHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    size_t start = 0;
    for (;;) {
        size_t dot = host.find('.', start);
        // Without a further dot, npos serves as the length and takes the rest of the string.
        if (!ValidLabel(host.substr(start, dot == std::string::npos ? dot : dot - start)))
            return false;
        if (dot == std::string::npos) return true;
        start = dot + 1;
    }
}

// Looks at length and characters only, not at the grouping: "::1" passes, and a zone suffix fails
// on its '%'.
bool ValidIpv6(const std::string& inner) {
    if (inner.empty() || inner.size() > 45) return false;
    for (char c : inner)
        if (!IsHex(c) && c != ':' && c != '.') return false;
    return inner.find(':') != std::string::npos;
}

// The limits of five characters and digits only keep std::stol from throwing. "0" and "65536" fail
// on the range, and "00080" passes as 80.
bool ValidPort(const std::string& port) {
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    long n = std::stol(port);
    return n >= 1 && n <= 65535;
}

// Returns false in every case, so a check can give its reason and fail in one statement. A null
// whyNot drops the reason.
bool Reject(std::string* whyNot, const std::string& why) {
    if (whyNot) *whyNot = why;
    return false;
}

/// The address made safe to print: anything unprintable becomes '?'.
std::string Printable(const std::string& s) {
    std::string out = s.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
    if (s.size() > 200) out += "...";
    return out;
}

}  // namespace

void Device::Configure(DeviceSettings settings) { Settings() = std::move(settings); }
const DeviceSettings& Device::settings() { return Settings(); }

bool Device::IsOpenableUrl(const std::string& url, std::string* whyNot) {
    if (url.empty()) return Reject(whyNot, "the address is empty");
    if (url.size() > kMaxUrlLength) return Reject(whyNot, "the address is too long");
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        // This must come before the character check near the end: strchr also matches the
        // terminating zero, so an embedded zero byte would pass there.
        if (u <= 0x20 || u >= 0x7F)
            return Reject(whyNot, "the address holds a blank, a control or a non-ASCII character");
    }
    size_t colon = url.find(':');
    if (colon == std::string::npos) return Reject(whyNot, "the address has no scheme");
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https")
        return Reject(whyNot, "only http and https addresses are opened");
    // Refuses forms such as "http:farm", where the text after the colon would otherwise be cut up
    // as if it were an authority.
    if (url.compare(colon, 3, "://") != 0)
        return Reject(whyNot, "the scheme is not followed by '//' and a host");

    const size_t authStart = colon + 3;
    // The authority also ends at '?' or '#', since a query or fragment may follow the host without
    // a slash.
    size_t authEnd = url.find_first_of("/?#", authStart);
    if (authEnd == std::string::npos) authEnd = url.size();
    std::string authority = url.substr(authStart, authEnd - authStart);
    // Only the authority is searched; an '@' later in the path or query is allowed.
    if (authority.find('@') != std::string::npos)
        return Reject(whyNot, "addresses with a user name are not opened");
    std::string host = authority, port;
    if (!host.empty() && host.front() == '[') {
        size_t close = host.find(']');
        if (close == std::string::npos || !ValidIpv6(host.substr(1, close - 1)))
            return Reject(whyNot, "the host is not a valid IPv6 address");
        std::string rest = host.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return Reject(whyNot, "the host is malformed");
            port = rest.substr(1);
            if (!ValidPort(port)) return Reject(whyNot, "the port is not a number from 1 to 65535");
        }
    } else {
        if (size_t p = host.find(':'); p != std::string::npos) {
            port = host.substr(p + 1);
            host = host.substr(0, p);
            if (!ValidPort(port)) return Reject(whyNot, "the port is not a number from 1 to 65535");
        }
        if (!ValidHostName(host)) return Reject(whyNot, "the host is missing or not a valid name");
    }

    // The rest may hold what a web address needs, and nothing a shell or a launcher script could
    // take for syntax: no quotes, backslashes, '$', '`', ';', '|', '<', '>', braces, parentheses,
    // brackets or '*'. Percent escapes carry anything else.
    static const char* const kAllowed = "-._~:/?#@!&+,=%";
    for (size_t i = authEnd; i < url.size(); ++i) {
        char c = url[i];
        if (IsAlnum(c)) continue;
        if (!std::strchr(kAllowed, c))
            return Reject(whyNot, std::string("the address holds the character '") + c + "'");
        // Both hex digits must lie inside the string: "%2F" passes, "%2" at the end does not.
        if (c == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])))
            return Reject(whyNot, "the address holds a broken percent escape");
    }
    return true;
}

bool Device::OpenUrl(const std::string& url) {
    std::string why;
    if (!IsOpenableUrl(url, &why)) {
        Log::Warning("not opening '" + Printable(url) + "': " + why);
        return false;
    }
    const DeviceSettings& s = Settings();
    if (s.urlLauncher.empty()) {
        // The address can be logged unchanged from here on, since the check admits only printable
        // ASCII.
        Log::Warning("not opening '" + url + "': no web address launcher is set");
        return false;
    }
    // An argument vector, no shell: the address reaches the launcher as one argument, and
    // since it starts with a scheme it cannot pass for an option.
    std::string launcher = s.urlLauncher, arg = url;
    // argv takes pointers to non-const characters, hence the local copies, which must live until
    // the spawn call returns.
    char* argv[] = {launcher.data(), arg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser may outlive the game: it must not keep our files (the saved game's lock).
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, launcher.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
    if (rc != 0) {
        Log::Error("cannot start '" + launcher + "' to open " + url + ": " + std::strerror(rc));
        return false;
    }
    Log::Debug("opening " + url);
    if (s.waitForLauncher) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // The exit status is not examined: true means that the launcher was started.
        return true;
    }
    // Reap the launcher when it ends so no zombie is left behind.
    std::thread([pid] {
        // pid is captured by value because OpenUrl has usually returned by the time the launcher
        // ends.
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void Device::Quit(World& world) {
    Log::Debug("quit requested");
    world.RequestQuit();
}

const std::string& Device::PackageIdentifier() { return Settings().packageIdentifier; }

// Stores the value before notifying, so a listener that calls sleepTimeout() sees the new one.
// Setting the same timeout again notifies again.
void Device::SetSleepTimeout(int timeout) {
    Sleep().timeout = timeout;
    if (Sleep().listener) Sleep().listener(timeout);
}

int Device::sleepTimeout() { return Sleep().timeout; }

// Replaces the previous listener and calls the new one at once, so a timeout set before
// registration still reaches it.
void Device::OnSleepTimeoutChanged(std::function<void(int)> listener) {
    Sleep().listener = std::move(listener);
    if (Sleep().listener) Sleep().listener(Sleep().timeout);
}

}  // namespace furrow

#pragma once
// Replays: a recorded run of the game, frame by frame, that plays back to the same end. A replay
// file holds one JSON record a line: first the start (format, seed, level, advert mode and the
// saved game as it stood, the remembered consent answer and whether the player answers the
// services' cards), then one line per frame with its time step, the driving input the vehicle
// read, the keys held and pressed, the pointer's primary button, the buttons pressed and the
// services' answers and banners pressed.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/DrivingInput.h"
#include "platform/store/Store.h"

namespace furrow {

struct ReplayStart {
    uint64_t seed = 1;
    /// MODE:INDEX started directly, or empty for the full start at the consent scene.
    std::string level;
    std::string ads;
    std::map<std::string, Store::Value> prefs;
    /// The consent answer remembered at the start ("consent", "decline"), or empty for none.
    std::string consent;
    /// Whether the player answered the consent form and closed adverts (in the window), or they
    /// answered and closed themselves (headless).
    bool playerAnswers = false;
    /// The packs that were on (name and version), in the order they were found; a replay
    /// refuses to play without exactly these.
    std::vector<std::pair<std::string, std::string>> packs;
};

struct ReplayFrame {
    double dt = 0;
    DrivingInput input;
    uint64_t keysHeld = 0, keysDown = 0;  // bit per Key
    bool pointerHeld = false, pointerDown = false;
    /// Paths of the buttons pressed in this frame, in order.
    std::vector<std::string> presses;
    /// The services' answers and banners pressed in this frame, by name (see ServiceLayout).
    std::vector<std::string> servicePresses;
};

class ReplayFile {
  public:
    static constexpr const char* kFormat = "furrow-replay";
    static constexpr int kVersion = 1;
    /// Longest run a replay may hold (a day at 60 frames a second) and longest line.
    static constexpr size_t kMaxFrames = 60 * 60 * 60 * 24;
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    /// Reads a whole replay, a line at a time, from a regular file (a device or a pipe is
    /// refused unread); false with `error` naming the file, line and field at fault.
    static bool Read(const std::filesystem::path& file, ReplayStart& start,
                     std::vector<ReplayFrame>& frames, std::string& error);
    /// The line of the start record and of one frame.
    static std::string StartLine(const ReplayStart& start);
    static std::string FrameLine(const ReplayFrame& frame);
    /// The most packs a start records.
    static constexpr size_t kMaxPacks = 64;
};

}  // namespace furrow

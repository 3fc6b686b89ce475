#pragma once
// Reads and checks the level files of assets/levels/. A file with a fault is rejected as a whole,
// with one message naming the file, the level and the field, so a broken level never starts.
#include <filesystem>
#include <string>
#include <vector>

#include "game/gameplay/LevelData.h"

namespace furrow {

/// The levels of one mode's file, or the reason the file was rejected.
template <class T>
struct LevelFile {
    std::string file;  // the file's name, as used in messages
    std::vector<T> levels;
    std::string error;  // empty when the file is sound: else its first fault
    /// Every level's fault (a level with one is read no further, the next one is).
    std::vector<std::string> problems;

    bool ok() const { return error.empty(); }
    /// The level at 0-based `index`; null with `why` set when the file was rejected or the index
    /// lies outside its list.
    const T* Select(int index, std::string& why) const {
        if (!ok()) {
            why = error;
            return nullptr;
        }
        if (index < 0 || index >= int(levels.size())) {
            why = file + ": level " + std::to_string(int64_t(index) + 1) + " (index " +
                  std::to_string(index) + "): no such level; the file has " +
                  std::to_string(levels.size());
            return nullptr;
        }
        return &levels[size_t(index)];
    }
};

/// Every count and number of a level file has a bound, so a damaged or hostile file is refused
/// with a message instead of exhausting memory: at most kMaxLevels levels in a mode's file,
/// kMaxRoutePoints checkpoints or route points, kMaxIntroPoints camera points, kMaxObjectiveTexts
/// objective texts, kMaxFields fields of at most kMaxCellsPerSide cells a side and
/// 1600 cells in all, kMaxMachines machines, kMaxStations stations and kMaxStartPoses
/// free-mode start poses a level; coordinates and angles within ±kMaxCoordinate, sizes and speeds
/// up to kMaxSize, times up to kMaxSeconds and rewards up to kMaxReward.
class LevelLoader {
  public:
    static constexpr size_t kMaxLevels = 200;
    static constexpr size_t kMaxRoutePoints = 256;
    static constexpr size_t kMaxIntroPoints = 64;
    static constexpr size_t kMaxObjectiveTexts = 32;
    static constexpr size_t kMaxFields = 64;
    static constexpr int kMaxCellsPerSide = 200;
    static constexpr size_t kMaxMachines = 64;
    static constexpr size_t kMaxStations = 64;
    static constexpr size_t kMaxStartPoses = 32;
    static constexpr double kMaxCoordinate = 5000;  // metres, degrees
    static constexpr double kMaxSize = 1000;        // metres, metres per second
    static constexpr int kMaxSeconds = 86400;
    static constexpr int kMaxReward = 1000000;  // coins

    /// The shipped level folder.
    static std::filesystem::path DefaultDir();
    /// File name of a mode's levels: "checkpoint.json" and so on.
    static std::string FileNameOf(const std::string& mode);

    static LevelFile<CheckpointLevelData> LoadCheckpoint(const std::filesystem::path& file);
    static LevelFile<FarmingLevelData> LoadFarming(const std::filesystem::path& file);
    static LevelFile<TransportLevelData> LoadTransport(const std::filesystem::path& file);
    /// Free mode has one area; it is entry 0.
    static LevelFile<FreeModeData> LoadFreeMode(const std::filesystem::path& file);

    /// The same from text; `fileName` names the source in messages.
    static LevelFile<CheckpointLevelData> ParseCheckpoint(const std::string& text,
                                                          const std::string& fileName);
    static LevelFile<FarmingLevelData> ParseFarming(const std::string& text,
                                                    const std::string& fileName);
    static LevelFile<TransportLevelData> ParseTransport(const std::string& text,
                                                        const std::string& fileName);
    static LevelFile<FreeModeData> ParseFreeMode(const std::string& text,
                                                 const std::string& fileName);
};

}  // namespace furrow

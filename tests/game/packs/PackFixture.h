#pragma once
// Pack folders written for a test, next to the example pack that ships with the game.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace furrow::test {

class PackFolders {
  public:
    PackFolders() { std::filesystem::create_directories(base); }
    ~PackFolders() { std::filesystem::remove_all(base); }

    static std::filesystem::path Example() { return FURROW_TESTS_DIR "/../packs/example"; }

    /// pack.json of a pack that adds `files` (a JSON list), in base/NAME.
    std::filesystem::path Pack(const std::string& name, const std::string& files,
                               const std::string& version = "1.0") {
        const auto dir = base / name;
        std::filesystem::create_directories(dir);
        Write(dir / "pack.json", "{\"name\": \"" + name + "\", \"version\": \"" + version +
                                     "\", \"author\": \"Tester\", \"game\": \"0.2.0\", "
                                     "\"files\": " +
                                     files + "}");
        return dir;
    }
    /// A farming level with that id; `fieldCells` gives the field's "cellsX" and what follows.
    static std::string FarmingLevel(const std::string& id,
                                    const std::string& fieldCells = "8, \"cellsZ\": 8") {
        return R"({"id": ")" + id + R"(", "startPos": {"position": [140, 0, 120], "yaw": 270},
            "levelTime": 200, "levelReward": 100, "objectiveText": ["Cut the grass."],
            "wayPoints": [{"position": [100, 0, 120], "yaw": 270}],
            "introPath": [{"position": [150, 5, 120], "rotation": [10, 270, 0]}],
            "fields": [{"center": [75, 0, 75], "cellsX": )" +
               fieldCells +
               R"(, "cellSize": 3, "job": "grassCutter"}],
            "machines": [{"kind": "grassCutter", "position": [100, 0, 120], "yaw": 270}]})";
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("furrow-packs-" + std::to_string(::getpid()));
};

}  // namespace furrow::test

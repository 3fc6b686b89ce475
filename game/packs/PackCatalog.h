#pragma once
// The content packs this game sees: the shipped content (always first, always on), the packs
// that come with the game (share/furrow/packs), every folder in the player's packs folder
// (DATA/packs/NAME, DATA being $XDG_DATA_HOME/furrow or the
// --data-dir folder), then every folder named with --pack, in that order. Each is on or off as
// the saved game says (off until the player turns it on); a pack that is off is not read past
// its pack.json.
#include <filesystem>
#include <string>
#include <vector>

#include "game/packs/PackManifest.h"

namespace furrow {

struct ContentPack {
    PackManifest manifest;
    std::filesystem::path folder;
    bool shipped = false;
    bool enabled = false;
    /// Why the pack turned itself off, in one line for the menu and the log; empty when sound.
    std::string problem;
    /// Every fault found, for authors (--check-pack).
    std::vector<std::string> problems;

    /// "example 1.0"
    std::string Label() const { return manifest.name + " " + manifest.version; }
    /// Disables the pack with `problems` (the first one is its message).
    void Refuse(std::vector<std::string> faults);
    /// How faults name one of the pack's files: "example/levels/farming.json".
    std::string FileName(const PackFileEntry& entry) const {
        return manifest.name + "/" + entry.path;
    }
    /// Where one of the pack's files is, never outside its folder (throws ContentError).
    std::filesystem::path FilePath(const PackFileEntry& entry) const;
};

class PackCatalog {
  public:
    /// The shipped content's name: no pack may take it.
    static constexpr const char* kShippedName = "furrow";
    static constexpr std::size_t kMaxPacks = 64;

    /// Where the packs are looked for from now on: the packs that come with the game (each
    /// folder of `withGame`), the player's, then `extra`.
    static void Configure(const std::filesystem::path& userFolder,
                          const std::vector<std::filesystem::path>& extra,
                          const std::filesystem::path& withGame = {});
    /// The player's packs folder in use.
    static std::filesystem::path UserFolder();

    /// Every pack found now, the shipped content first, with manifest faults, names taken twice
    /// and the on/off state of the saved game applied. Content is not read yet.
    static std::vector<ContentPack> Find();
    /// The same from given folders (tests); `shipped` is the content folder.
    static std::vector<ContentPack> Find(const std::filesystem::path& shipped,
                                         const std::filesystem::path& userFolder,
                                         const std::vector<std::filesystem::path>& extra,
                                         const std::filesystem::path& withGame = {});
    /// One pack folder: its manifest read, or its faults.
    static ContentPack Read(const std::filesystem::path& folder);

    /// The saved-game key of a pack's on/off state: "PackEnabled.NAME".
    static std::string EnabledKey(const std::string& name);
    static bool IsEnabled(const std::string& name);
    /// Stores the state as one write.
    static void SetEnabled(const std::string& name, bool on);
};

}  // namespace furrow

#pragma once
// A content pack's pack.json: who made it, for which game, and the files it adds, each of a
// known kind. Files of any other kind are left unread (a newer game may know them).
#include <cstddef>
#include <string>
#include <vector>

namespace furrow {

/// One file a pack adds.
struct PackFileEntry {
    std::string kind;  // one of PackManifest::kKinds
    std::string mode;  // the mode a levels file adds to
    std::string path;  // relative to the pack's folder
};

struct PackManifest {
    static constexpr const char* kFileName = "pack.json";
    static constexpr std::size_t kMaxFiles = 32;
    static constexpr std::size_t kMaxNameLength = 32;
    /// The kinds of file this game reads: level files, skins, tractors, model files (the
    /// format of the shipped models) and WAV sounds.
    static constexpr const char* kKinds[] = {"levels", "skins", "tractors", "models", "sounds"};

    std::string name;     // lower-case letters, digits and '-': also its saved-game keys
    std::string version;  // the pack's own
    std::string author;
    std::string description;  // may be empty
    std::string game;         // the game version it was made for
    std::vector<PackFileEntry> files;
    /// Entries of kinds this game does not read, by kind, for the log.
    std::vector<std::string> ignored;

    /// Reads `text` (from a file called `fileName`). Every fault goes to `problems`, each field
    /// on its own, so an author sees them all at once; the manifest is sound when none came.
    static PackManifest Parse(const std::string& text, const std::string& fileName,
                              std::vector<std::string>& problems);
    /// True for a name of 1..kMaxNameLength lower-case letters, digits and '-'.
    static bool IsName(const std::string& text);
    static bool IsKnownKind(const std::string& kind);

    /// Why a game of version `running` cannot read this pack: it was made for a newer one (a
    /// newer game may have written what this one does not know). Empty when it can.
    std::string NewerGameProblem(const std::string& running) const;
    /// True when the pack was made for an older game than `running`, which reads it.
    bool MadeForOlderGame(const std::string& running) const;
};

}  // namespace furrow

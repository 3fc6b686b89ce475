#pragma once
// The one place that knows where the game's content (levels, map, fonts, sounds, ...) lives.
// Loaders name their files relative to it: ContentFolder::File("world/map.json").
//
// Search order: the --assets option, the FURROW_ASSETS environment variable, then beside the
// executable (../share/furrow in an installed tree; the furrow-assets link the build writes next
// to the executable, pointing at the source content), then the folder of the install prefix.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

class ContentFolder {
  public:
    /// Name of the link the build writes beside the executable.
    static constexpr const char* kBuildLinkName = "furrow-assets";
    static constexpr const char* kEnvironmentVariable = "FURROW_ASSETS";

    /// What the search looks at; Resolve fills it from the running process.
    struct Search {
        std::string option;                 // --assets DIR, empty when not given
        std::string environment;            // $FURROW_ASSETS, empty when unset
        std::filesystem::path executable;   // the running executable, empty when unknown
        std::filesystem::path installed;    // the install prefix's content folder
        std::vector<std::string> required;  // entries a complete folder holds
    };

    /// The first candidate of `search` that exists; a folder named by the option or the variable
    /// is taken as given (no falling back past the user's choice). Fails with one message naming
    /// the folder tried (or every folder looked at), and names the missing entry of an incomplete
    /// folder.
    static std::optional<std::filesystem::path> Find(const Search& search, std::string& error);

    /// Finds the folder for this process and uses it from then on.
    static bool Resolve(const std::string& option, const std::vector<std::string>& required,
                        std::string& error);

    /// The folder in use. Until Resolve or Use, found on first call without the option.
    static std::filesystem::path Root();
    /// A file or folder inside the content folder.
    static std::filesystem::path File(const std::filesystem::path& relative);
    /// Uses `root` from now on (tests point it at fixtures).
    static void Use(const std::filesystem::path& root);

    /// The running executable (from /proc), empty when the system does not tell.
    static std::filesystem::path RunningExecutable();
};

}  // namespace furrow

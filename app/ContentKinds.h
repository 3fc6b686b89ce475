#pragma once
// Every kind of content file an author can write, with the shipped files of that kind and the
// game's own loader for it. The authors' reference (docs/CONTENT.md) is made by reading each
// shipped file through its loader with the field log on; a new kind joins with one entry here.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace furrow {

struct ContentKind {
    /// The name the reference gives it: the shipped file's path, or a pattern ("models/*.json").
    std::string name;
    /// One line on what such a file holds.
    std::string summary;
    /// The shipped files of this kind, relative to the content folder, read in this order.
    std::vector<std::string> files;
    /// Reads `files` as the game does; the loader's message, or empty when all are sound.
    std::function<std::string(const std::vector<std::filesystem::path>& files)> load;
};

/// The kinds, in the order the reference lists them.
const std::vector<ContentKind>& ContentKinds();

}  // namespace furrow

#pragma once
// Texts made from the script driver's verb table: `furrow --script-help` and the README's table.
#include <optional>
#include <string>

namespace furrow {

class ScriptVerbDocs {
  public:
    /// What `furrow --script-help` prints.
    static std::string Help();
    /// The README's table of commands (Markdown).
    static std::string ReadmeTable();
    /// `readme` with the text between the table markers replaced by ReadmeTable(); nullopt when
    /// the markers are missing.
    static std::optional<std::string> WithReadmeTable(const std::string& readme);

    static constexpr const char* kReadmeBegin =
        "<!-- commands: made from the script verb table -->";
    static constexpr const char* kReadmeEnd = "<!-- end of commands -->";
};

}  // namespace furrow

#pragma once
// Texts made from the option table: the --help text, the man page and the README's option list.
#include <optional>
#include <string>

namespace furrow {

class OptionDocs {
  public:
    /// What `furrow --help` prints.
    static std::string Usage();
    /// The man page furrow.6 in troff, for the given version ("0.2.0").
    static std::string ManPage(const std::string& version);
    /// The README's option list: an indented block, one option a line.
    static std::string ReadmeList();
    /// `readme` with the text between the option-list markers replaced by ReadmeList(); nullopt
    /// when the markers are missing.
    static std::optional<std::string> WithReadmeList(const std::string& readme);

    static constexpr const char* kReadmeBegin = "<!-- options: made from the option table -->";
    static constexpr const char* kReadmeEnd = "<!-- end of options -->";
};

}  // namespace furrow

#pragma once
// The README's generated parts stand between two marker comments, so that regenerating them
// leaves the hand-written text around them alone.
#include <optional>
#include <string>

namespace furrow {

class ReadmeSection {
  public:
    /// `readme` with the text between `begin` and the first `end` after it replaced by `body`
    /// (the markers stay); nullopt when either marker is missing.
    static std::optional<std::string> Replace(const std::string& readme, const std::string& begin,
                                              const std::string& end, const std::string& body) {
        const size_t at = readme.find(begin);
        if (at == std::string::npos) return std::nullopt;
        const size_t from = at + begin.size();
        const size_t to = readme.find(end, from);
        if (to == std::string::npos) return std::nullopt;
        return readme.substr(0, from) + body + readme.substr(to);
    }
};

}  // namespace furrow

#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/content/ContentError.h"

namespace furrow {

/// Reads a whole file of outside input within a size limit.
class TextFile {
  public:
    /// The file's bytes; throws ContentError naming it as `name` when it is missing, a folder or
    /// larger than `maxBytes`. Reading stops at the limit, so a device that never ends (such as
    /// /dev/zero) cannot exhaust memory.
    static std::string Read(const std::filesystem::path& file, const std::string& name,
                            std::size_t maxBytes);
};

}  // namespace furrow

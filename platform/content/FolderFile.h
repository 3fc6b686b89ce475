#pragma once
#include <filesystem>
#include <string>

#include "platform/content/ContentError.h"

namespace furrow {

/// A file that outside input names inside a folder it must not leave.
class FolderFile {
  public:
    /// `relative` inside `folder`, in canonical form. Throws ContentError starting with `name`
    /// when the path is empty, absolute or has a ".." part, when it (or a link on the way)
    /// resolves outside the folder, or when it is not a regular file.
    static std::filesystem::path Inside(const std::filesystem::path& folder,
                                        const std::string& relative, const std::string& name);
};

}  // namespace furrow

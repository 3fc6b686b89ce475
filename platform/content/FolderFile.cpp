/*
 * Turns a file name from outside input into a canonical path, in two stages. The text is checked
 * first, before the disk is touched; then links in both the folder and the file are resolved and
 * the two results compared.
 */
#include "platform/content/FolderFile.h"

#include <algorithm>
#include <system_error>

namespace furrow {
namespace fs = std::filesystem;

fs::path FolderFile::Inside(const fs::path& folder, const std::string& relative,
                            const std::string& name) {
    const fs::path given(relative);
    if (relative.empty()) throw ContentError(name + ": no file named");
    if (given.is_absolute() || given.has_root_name() || given.has_root_directory())
        throw ContentError(name + ": \"" + relative + "\" is an absolute path; name a file " +
                           "inside the folder");
    for (const fs::path& part : given)
        if (part == "..")
            throw ContentError(name + ": \"" + relative + "\" goes up out of the folder (\"..\")");
    std::error_code ec;
    // The folder is resolved too, since the file's canonical path could not begin with a folder
    // path that still held a link.
    const fs::path root = fs::canonical(folder, ec);
    if (ec) throw ContentError(name + ": the folder " + folder.string() + " cannot be read");
    // Links are followed to their end: one that resolves outside the folder is refused.
    const fs::path file = fs::canonical(root / given, ec);
    if (ec) throw ContentError(name + ": \"" + relative + "\" is missing");
    // Compared part by part, not as text: /data/maps2/a.json begins with the characters of
    // /data/maps, but its part "maps2" differs from "maps", so it is refused.
    auto inside = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (inside.first != root.end())
        throw ContentError(name + ": \"" + relative + "\" leads outside the folder (a link to " +
                           file.string() + ")");
    if (!fs::is_regular_file(file, ec))
        throw ContentError(name + ": \"" + relative + "\" is not a regular file");
    return file;
}

}  // namespace furrow

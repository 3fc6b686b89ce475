/*
 * Decides which folder holds the content and keeps it for the whole process. Find does the search
 * on plain inputs, ThisProcess fills those from the running program, and Resolve stores the result
 * through Use. Root returns the stored folder or searches once by itself, and File builds on Root.
 * The mutex guards the stored path.
 */
#include "platform/content/ContentFolder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#ifndef FURROW_INSTALL_DATADIR
// Applies only when the build does not define the macro.
#define FURROW_INSTALL_DATADIR "/usr/local/share/furrow"
#endif

namespace furrow {
namespace fs = std::filesystem;

namespace {

// Not recursive: Root holds it while calling Find, so Find and its helpers must not call Root,
// File or Use.
std::mutex gMutex;
std::optional<fs::path> gRoot;

bool IsFolder(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec);
}

/// Checks a chosen folder; on success returns it in a canonical form for messages and logs.
std::optional<fs::path> Accept(const fs::path& folder, const std::string& how,
                               const std::vector<std::string>& required, std::string& error) {
    if (!IsFolder(folder)) {
        error = "content folder " + folder.string() + " (" + how + ") is not a folder";
        return std::nullopt;
    }
    std::error_code ec;
    // Resolves links, so messages show the real folder behind the build's link. If that fails, the
    // path is used as given.
    fs::path root = fs::weakly_canonical(folder, ec);
    if (ec) root = folder;
    for (const std::string& entry : required) {
        if (!fs::exists(root / entry, ec)) {
            error = "content folder " + root.string() + " (" + how + ") is incomplete: " + entry +
                    " is missing";
            return std::nullopt;
        }
    }
    return root;
}

ContentFolder::Search ThisProcess(const std::string& option,
                                  const std::vector<std::string>& required) {
    ContentFolder::Search search;
    search.option = option;
    if (const char* env = std::getenv(ContentFolder::kEnvironmentVariable))
        search.environment = env;
    search.executable = ContentFolder::RunningExecutable();
    search.installed = FURROW_INSTALL_DATADIR;
    search.required = required;
    return search;
}

}  // namespace

// A non-empty option or variable is final, even when its folder turns out to be unusable.
// Otherwise the first candidate that is a folder decides, and an incomplete one is an error, not a
// reason to try the next.
std::optional<fs::path> ContentFolder::Find(const Search& search, std::string& error) {
    if (!search.option.empty()) return Accept(search.option, "--assets", search.required, error);
    if (!search.environment.empty())
        return Accept(search.environment, kEnvironmentVariable, search.required, error);

    std::vector<std::pair<fs::path, std::string>> candidates;
    if (!search.executable.empty()) {
        const fs::path dir = search.executable.parent_path();
        // For /usr/local/bin/game this gives /usr/local/bin/../share/furrow, shown in messages as
        // /usr/local/share/furrow.
        candidates.emplace_back(dir / ".." / "share" / "furrow", "beside the executable");
        candidates.emplace_back(dir / kBuildLinkName, "the build's link");
    }
    if (!search.installed.empty()) candidates.emplace_back(search.installed, "install prefix");
    std::string tried;
    for (const auto& [folder, how] : candidates) {
        if (IsFolder(folder)) return Accept(folder, how, search.required, error);
        tried += (tried.empty() ? "" : ", ") + folder.lexically_normal().string();
    }
    error = "no content folder found (tried " + (tried.empty() ? std::string("nothing") : tried) +
            "); name one with --assets DIR or " + kEnvironmentVariable;
    return std::nullopt;
}

fs::path ContentFolder::RunningExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

bool ContentFolder::Resolve(const std::string& option, const std::vector<std::string>& required,
                            std::string& error) {
    // Searches without the lock, since Use takes it. On failure the folder in use stays as it was.
    auto root = Find(ThisProcess(option, required), error);
    if (!root) return false;
    Use(*root);
    return true;
}

fs::path ContentFolder::Root() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gRoot) {
        // No entries are required here, so any existing folder is accepted. The result is kept,
        // even the default, until Use replaces it.
        std::string ignored;
        // Unresolved, loaders still get a path, and their own errors name the missing file.
        gRoot = Find(ThisProcess("", {}), ignored).value_or(fs::path(FURROW_INSTALL_DATADIR));
    }
    return *gRoot;
}

fs::path ContentFolder::File(const fs::path& relative) { return Root() / relative; }

void ContentFolder::Use(const fs::path& root) {
    std::lock_guard<std::mutex> lock(gMutex);
    gRoot = root;
}

}  // namespace furrow

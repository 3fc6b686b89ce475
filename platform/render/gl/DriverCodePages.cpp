#include "platform/render/gl/DriverCodePages.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace furrow {

namespace {

/// The shader compiler's library, by the start of its file name.
bool IsCompilerLibrary(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return file.rfind("libLLVM", 0) == 0;
}

}  // namespace

void DriverCodePages::Release() {
#if defined(__linux__)
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream in(line);
        std::string range, perms, offset, device, inode, path;
        in >> range >> perms >> offset >> device >> inode >> path;
        // Executable and never written: its pages are exactly the file's, so dropping them
        // loses nothing. Writable or relocated (read-only after start) data is left alone.
        if (perms != "r-xp" || path.empty() || !IsCompilerLibrary(path)) continue;
        const size_t dash = range.find('-');
        if (dash == std::string::npos) continue;
        const uintptr_t begin = std::stoull(range.substr(0, dash), nullptr, 16);
        const uintptr_t end = std::stoull(range.substr(dash + 1), nullptr, 16);
        if (end <= begin) continue;
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }
#endif
}

}  // namespace furrow

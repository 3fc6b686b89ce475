// Replays saved inputs through the fuzz targets without a fuzzer, so any compiler's build checks
// the corpus (and every crash ever found) on each test run.
//   furrow_fuzz_replay TARGET FILE|FOLDER...
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/fuzz/FuzzTargets.h"

int main(int argc, char** argv) {
    const furrow::fuzz::Target* target = argc > 1 ? furrow::fuzz::FindTarget(argv[1]) : nullptr;
    if (!target || argc < 3) {
        std::fprintf(stderr, "usage: furrow_fuzz_replay TARGET FILE|FOLDER...\n");
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (int i = 2; i < argc; ++i) {
        if (std::filesystem::is_directory(argv[i])) {
            for (auto& entry : std::filesystem::recursive_directory_iterator(argv[i]))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            files.emplace_back(argv[i]);
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        target->run(bytes.data(), bytes.size());
    }
    std::printf("%s: %zu inputs replayed\n", target->name, files.size());
    return files.empty() ? 1 : 0;
}

// libFuzzer entry of every target: one program, run under the target's name (fuzz_TARGET, a link
// to it made by the build), so the sanitizer build links the game once, not once a target.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/fuzz/FuzzTargets.h"

namespace {

const furrow::fuzz::Target* chosen = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::string name = *argc > 0 ? (*argv)[0] : "";
    name = name.substr(name.find_last_of('/') + 1);
    const std::string prefix = "fuzz_";
    if (name.rfind(prefix, 0) == 0) chosen = furrow::fuzz::FindTarget(name.substr(prefix.size()));
    if (!chosen) {
        std::fprintf(stderr, "%s: run as fuzz_TARGET, a link to this program\n", name.c_str());
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    chosen->run(data, size);
    return 0;
}

// libFuzzer entry of one target, chosen when the program is built (FURROW_FUZZ_TARGET).
#include <cstdio>
#include <cstdlib>

#include "tools/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const furrow::fuzz::Target* target = [] {
        const auto* found = furrow::fuzz::FindTarget(FURROW_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "no fuzz target %s\n", FURROW_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    target->run(data, size);
    return 0;
}

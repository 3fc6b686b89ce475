#pragma once
// The fuzz targets: each takes one input of raw bytes and hands it to one reader of outside
// input (a content loader, the consent answer, the saved game's open, the script line parser,
// the replay reader).
// A target returns normally whatever the bytes are; a crash, a sanitizer report, a hang or a
// runaway allocation is the fault being looked for.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace furrow::fuzz {

struct Target {
    const char* name;
    void (*run)(const uint8_t* data, size_t size);
};

const std::vector<Target>& Targets();
const Target* FindTarget(const std::string& name);

}  // namespace furrow::fuzz

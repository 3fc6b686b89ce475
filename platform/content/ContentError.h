#pragma once
#include <stdexcept>

namespace furrow {

/// A fault in a content file. The message is complete and names the file, the record and the
/// field ("levels.json: level 3 (index 2): time: must be at least 1").
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace furrow

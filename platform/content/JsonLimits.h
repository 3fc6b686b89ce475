#pragma once
#include <cstddef>

namespace furrow {

/// What a content file may be at most before it is refused unread. Content is small and flat;
/// the limits keep a hostile or damaged file from exhausting memory or the stack.
struct JsonLimits {
    std::size_t maxBytes = 4u << 20;   // size of the file
    int maxDepth = 16;                 // nesting of lists and records
    std::size_t maxTextLength = 4096;  // any one text, in bytes
};

}  // namespace furrow

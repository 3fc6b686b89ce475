#pragma once
// A software OpenGL driver (Mesa's llvmpipe) carries a whole compiler (LLVM): tens of megabytes
// of machine code that run only while shaders are compiled, at start-up and when a new draw
// state first comes along. Once touched, those pages stay mapped in the process long after.
#include <cstddef>

namespace furrow {

class DriverCodePages {
  public:
    /// Unmaps, from this process only, the resident code pages of the driver's shader compiler:
    /// clean pages of a read-only, executable file mapping, which the system reads back from
    /// its page cache when the compiler runs again. Returns the kilobytes released (0 where the
    /// system does not say, or no such driver is loaded).
    static size_t Release();
};

}  // namespace furrow

#pragma once
// A software OpenGL driver (Mesa's llvmpipe) carries a whole compiler (LLVM): tens of megabytes
// of machine code that run only while shaders are compiled, at start-up and when a new draw
// state first comes along. Once touched, those pages stay mapped in the process long after.
namespace furrow {

class DriverCodePages {
  public:
    /// Unmaps, from this process only, the resident code pages of the driver's shader compiler:
    /// clean pages of a read-only, executable file mapping, which the system maps again from
    /// its page cache when the compiler runs again. Does nothing where no such driver is loaded
    /// or the system has no such call.
    static void Release();
};

}  // namespace furrow

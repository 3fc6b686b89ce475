#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/content/ContentError.h"

namespace furrow {

/// Reads a file of outside input a line at a time, holding no more than one line of at most
/// `maxLineBytes` however the file goes on: a line past the limit is refused as soon as it
/// passes it, so a device that never ends (such as /dev/zero) cannot exhaust memory.
class LineReader {
  public:
    enum class Files { Any, RegularOnly };
    enum class Next { Line, End, TooLong };

    /// Opens `file`; throws ContentError naming it as `name` when it is missing, a folder, or
    /// (with Files::RegularOnly) not a regular file, such as a device or a pipe.
    LineReader(const std::filesystem::path& file, const std::string& name, size_t maxLineBytes,
               Files files = Files::Any);

    /// The next line into `line`, without its '\n'; End after the last one, TooLong when the
    /// line passes the limit (the reader is done then). Throws ContentError when the file cannot
    /// be read.
    Next Read(std::string& line);
    /// The number of the line last read, from 1.
    size_t lineNumber() const { return lineNumber_; }
    /// All bytes read so far.
    size_t bytesRead() const { return bytesRead_; }

  private:
    bool Fill();

    std::string name_;
    size_t maxLineBytes_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in_;
    std::unique_ptr<char[]> buffer_;
    size_t begin_ = 0, end_ = 0;
    size_t lineNumber_ = 0;
    size_t bytesRead_ = 0;
};

}  // namespace furrow

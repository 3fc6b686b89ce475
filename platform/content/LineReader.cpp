/*
 * Splits a file into lines through one fixed buffer. The constructor opens the file and checks its
 * kind on the open descriptor, so the file checked is the file read. Read() then takes pieces from
 * the buffer and calls Fill() whenever it is used up, joining a line that spans several fills.
 */
#include "platform/content/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace furrow {
namespace {

constexpr size_t kBufferBytes = 1 << 16;

}  // namespace

LineReader::LineReader(const std::filesystem::path& file, const std::string& name,
                       size_t maxLineBytes, Files files)
    : name_(name), maxLineBytes_(maxLineBytes), in_(nullptr, &std::fclose) {
    // Not blocking while it opens, so a pipe with no writer is refused rather than waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw ContentError(name + ": cannot be read: " + std::strerror(errno));
    struct stat info {};
    std::string refusal;
    if (::fstat(fd, &info) != 0)
        refusal = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        refusal = "it is a folder, not a file";
    else if (files == Files::RegularOnly && !S_ISREG(info.st_mode))
        refusal = "it is not a regular file (a device, a pipe or a socket)";
    if (refusal.empty() && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refusal = std::strerror(errno);
    if (refusal.empty()) in_.reset(::fdopen(fd, "rb"));
    // Until fdopen succeeds nothing owns the descriptor, so it is closed by hand; afterwards in_
    // closes it. The error text is taken before close(), which may change errno.
    if (!in_) {
        if (refusal.empty()) refusal = std::strerror(errno);
        ::close(fd);
        throw ContentError(name + ": cannot be read: " + refusal);
    }
    buffer_ = std::make_unique<char[]>(kBufferBytes);
}

bool LineReader::Fill() {
    begin_ = 0;
    end_ = std::fread(buffer_.get(), 1, kBufferBytes, in_.get());
    if (end_ == 0 && std::ferror(in_.get()))
        throw ContentError(name_ + ": cannot be read: " + std::strerror(errno));
    bytesRead_ += end_;
    return end_ > 0;
}

LineReader::Next LineReader::Read(std::string& line) {
    line.clear();
    for (;;) {
        if (begin_ == end_ && !Fill()) {
            // "a\nb" gives "a", "b", End, and "a\n" gives "a", End: a final line break starts no
            // extra empty line.
            if (line.empty()) return Next::End;
            ++lineNumber_;  // a last line without a line break
            return Next::Line;
        }
        const char* start = buffer_.get() + begin_;
        const auto* lineBreak = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        const size_t take = lineBreak ? size_t(lineBreak - start) : end_ - begin_;
        // Tested before appending, so `line` never outgrows the limit: with a limit of 4, "abcd"
        // passes and "abcde" does not. The caller must stop after TooLong, since the rest of the
        // buffer is dropped.
        if (line.size() + take > maxLineBytes_) {
            ++lineNumber_;
            begin_ = end_ = 0;
            return Next::TooLong;
        }
        line.append(start, take);
        begin_ += take;
        if (lineBreak) {
            ++begin_;
            ++lineNumber_;
            return Next::Line;
        }
    }
}

}  // namespace furrow

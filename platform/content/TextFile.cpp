/*
 * Copies a file into memory in 64 KiB chunks, testing the limit before each append, so the text
 * never outgrows maxBytes. The handle closes itself when an error throws.
 */
#include "platform/content/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace furrow {

std::string TextFile::Read(const std::filesystem::path& file, const std::string& name,
                           std::size_t maxBytes) {
    std::error_code ec;
    // Tested first because some platforms let fopen open a folder and fail only on reading. With
    // the error code, a missing path gives false here instead of throwing, and fopen then reports
    // it.
    if (std::filesystem::is_directory(file, ec))
        throw ContentError(name + ": cannot be read: it is a folder, not a file");
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                       &std::fclose);
    if (!in)
        throw ContentError(name + ": cannot be read" +
                           (errno ? std::string(": ") + std::strerror(errno) : std::string()));
    std::string text;
    char chunk[1 << 16];
    while (std::size_t bytesRead = std::fread(chunk, 1, sizeof chunk, in.get())) {
        if (text.size() + bytesRead > maxBytes)
            throw ContentError(name + ": larger than " + std::to_string(maxBytes) +
                               " bytes; refused");
        text.append(chunk, bytesRead);
    }
    // fread returns 0 both at the end of the file and on failure; ferror tells them apart.
    if (std::ferror(in.get()))
        throw ContentError(name + ": cannot be read: " + std::strerror(errno));
    return text;
}

}  // namespace furrow

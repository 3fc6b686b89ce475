#pragma once
// Reads content files as JSON within limits. Every fault (a missing file, a folder, a file too
// large or nested too deep, a syntax error, a number past double range) becomes one ContentError
// naming the file, so no exception of the JSON library reaches a loader.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/content/ContentError.h"
#include "platform/content/JsonLimits.h"

namespace furrow {

class JsonFile {
  public:
    /// Reads and parses `file`; messages call it by its file name.
    static nlohmann::json Load(const std::filesystem::path& file, const JsonLimits& limits = {});
    /// The same, with `name` as the file's name in messages.
    static nlohmann::json Load(const std::filesystem::path& file, const std::string& name,
                               const JsonLimits& limits);
    /// Parses text that came from `name`.
    static nlohmann::json Parse(std::string_view text, const std::string& name,
                                const JsonLimits& limits = {});
    /// The whole file as bytes, refused past `maxBytes` without reading further (so a device
    /// such as /dev/zero cannot exhaust memory).
    static std::string ReadText(const std::filesystem::path& file, const std::string& name,
                                std::size_t maxBytes);
    /// The deepest nesting of lists and records in JSON text, counted outside strings.
    static int Depth(std::string_view text);
};

}  // namespace furrow

#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace furrow {

class Texture;

/// GPU copies of textures, keyed by texture id and refreshed when the pixels change.
class GlTextureCache {
  public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GLuint Get(const Texture& texture, uint64_t frame);
    /// A 1x1 white texture for materials without one.
    GLuint White();
    void Collect(uint64_t frame, uint64_t maxAge);

  private:
    struct Entry {
        GLuint tex = 0;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
    };
    std::unordered_map<uint64_t, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace furrow

/*
 * Uploads a texture on its first Get and again when its version changes, otherwise returning the
 * GL name it already has. Get stamps the entry with the caller's frame and Collect deletes by that
 * stamp, so both need the same counter. The white texture sits outside the map, so Collect leaves
 * it alone.
 */
#include "platform/render/gl/GlTextureCache.h"

#include "platform/render/Texture.h"

namespace furrow {

GlTextureCache::~GlTextureCache() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.tex);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(const Texture& t, uint64_t frame) {
    Entry& e = entries_[t.id()];
    e.lastUsedFrame = frame;
    // A new entry has tex 0, so it is uploaded even when the texture's version is also 0.
    if (e.tex && e.version == t.version()) return e.tex;
    if (!e.tex) glGenTextures(1, &e.tex);
    glBindTexture(GL_TEXTURE_2D, e.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    bool linear = t.filter == Texture::Filter::Linear;
    if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default minifying filter expects mipmaps; a single-level texture left with it would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    t.mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                              : (linear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = t.version();
    return e.tex;
}

GLuint GlTextureCache::White() {
    if (!white_) {
        const uint32_t px = 0xFFFFFFFFu;
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

void GlTextureCache::Collect(uint64_t frame, uint64_t maxAge) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With maxAge 60, a texture last used at frame 100 survives frame 160 and goes at 161. The
        // subtraction is unsigned, so frame must not lie behind the stamp.
        if (frame - it->second.lastUsedFrame > maxAge) {
            glDeleteTextures(1, &it->second.tex);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace furrow

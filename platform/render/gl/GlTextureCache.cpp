/*
 * Keeps one OpenGL texture per texture id and uploads the pixels again only when the version
 * differs from the one last uploaded. Each lookup stamps its entry with the caller's frame number,
 * and collection deletes entries whose stamp is too old; the next lookup of such an id uploads it
 * afresh. The white fallback lives outside the map, so collection leaves it alone. All calls, the
 * destructor included, need the GL context current.
 */
#include "platform/render/gl/GlTextureCache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

namespace furrow {

namespace {

/// The smaller levels of an RGBA image, each the box average of the one above (a texel of the
/// edge row or column stands in for the missing one of an odd size), uploaded one by one. Made
/// here rather than by glGenerateMipmap: a software driver compiles drawing shaders for that,
/// tens of milliseconds at the first texture of a run.
void UploadSmallerLevels(int w, int h, const uint8_t* pixels) {
    std::vector<uint8_t> above(pixels, pixels + size_t(w) * h * 4), level;
    // Runs down to 1x1, since a mipmapping filter needs the full chain: 8x2 gives 4x1, 2x1 and
    // 1x1.
    for (int index = 1; w > 1 || h > 1; ++index) {
        const int lw = std::max(1, w / 2), lh = std::max(1, h / 2);
        level.resize(size_t(lw) * lh * 4);
        for (int y = 0; y < lh; ++y) {
            // Once the height is 1, both rows clamp to row 0, so a 4x1 image still averages four
            // samples.
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int x = 0; x < lw; ++x) {
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                for (int c = 0; c < 4; ++c) {
                    const int sum = above[(size_t(y0) * w + x0) * 4 + c] +
                                    above[(size_t(y0) * w + x1) * 4 + c] +
                                    above[(size_t(y1) * w + x0) * 4 + c] +
                                    above[(size_t(y1) * w + x1) * 4 + c];
                    // Adding 2 rounds to nearest: a sum of 10 gives 3, and the largest, 1020,
                    // gives 255, so the byte cannot overflow.
                    level[(size_t(y) * lw + x) * 4 + c] = uint8_t((sum + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
        above.swap(level);
        w = lw;
        h = lh;
    }
}

}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.tex);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(const Texture& t, uint64_t frame) {
    Entry& e = entries_[t.id()];
    e.lastUsedFrame = frame;
    // The handle is tested too, because a new entry starts at version 0 and could match a
    // texture's version before anything was uploaded.
    if (e.tex && e.version == t.version()) return e.tex;
    if (!e.tex) glGenTextures(1, &e.tex);
    glBindTexture(GL_TEXTURE_2D, e.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    bool linear = t.filter == Texture::Filter::Linear;
    if (t.mipmaps && t.pixels().size() == size_t(t.width()) * t.height() * 4)
        UploadSmallerLevels(t.width(), t.height(), t.pixels().data());
    else if (t.mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default minifying filter expects mipmaps, so a texture without them would be incomplete
    // unless this is set.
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
        // The subtraction is unsigned, so the frame must not lie behind a stamp. With a maximum
        // age of 60, an entry stamped 100 survives frame 160 and goes at 161.
        if (frame - it->second.lastUsedFrame > maxAge) {
            glDeleteTextures(1, &it->second.tex);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace furrow

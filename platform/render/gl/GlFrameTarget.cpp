/*
 * Owns an offscreen framebuffer with a colour texture and a depth-stencil renderbuffer. Resize
 * builds all three or leaves none, and ReadPixels copies the colour back as a top-down image.
 * Every call that touches these objects, the destructor included, needs their OpenGL context to be
 * current.
 */
#include "platform/render/gl/GlFrameTarget.h"

#include <cstring>

namespace furrow {

GlFrameTarget::~GlFrameTarget() { Release(); }

void GlFrameTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Clearing the names makes a second Release do nothing, as when the destructor follows a
    // failed Resize.
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool GlFrameTarget::Resize(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    // An unchanged size keeps the existing objects, so this is cheap to call repeatedly.
    if (fbo_ && w == width_ && h == height_) return true;
    Release();
    glGenFramebuffers(1, &fbo_);
    // The colour is a texture, so it can be stretched onto the window by a draw.
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 here, the texture would be
    // incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the default framebuffer bound, not whichever one was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Release();
        return false;
    }
    width_ = w;
    height_ = h;
    return true;
}

std::vector<uint8_t> GlFrameTarget::ReadPixels() const {
    std::vector<uint8_t> px(size_t(width_) * height_ * 4);
    if (!fbo_) return px;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL rows start at the bottom; images start at the top.
    size_t row = size_t(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 trade places and the
    // middle one stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = px.data() + size_t(y) * row;
        uint8_t* b = px.data() + size_t(height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The frame is opaque whatever alpha the blending left behind.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

}  // namespace furrow

#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace furrow {

/// An off-screen colour + depth buffer the frame is drawn into. It holds the last finished frame
/// until the next one is drawn, so a screenshot can be read at any point of the frame, and it is
/// copied to the window when the frame is presented.
class GlFrameTarget {
  public:
    GlFrameTarget() = default;
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    /// (Re)creates the buffers when the size changed. False if the driver refused them.
    bool Resize(int width, int height);
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    /// RGBA8 rows from the top.
    std::vector<uint8_t> ReadPixels() const;
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint fbo() const { return fbo_; }
    GLuint colorTexture() const { return color_; }

  private:
    void Release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace furrow

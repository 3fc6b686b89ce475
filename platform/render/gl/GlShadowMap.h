#pragma once
#include <epoxy/gl.h>

namespace furrow {

/// The sun's depth map, sampled with hardware depth compare for soft filtered edges.
class GlShadowMap {
  public:
    explicit GlShadowMap(int size);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    bool ok() const { return ok_; }
    int size() const { return size_; }
    void BeginWrite() const;  // binds, sets the viewport, clears depth
    GLuint texture() const { return tex_; }

  private:
    GLuint fbo_ = 0, tex_ = 0;
    int size_;
    bool ok_ = false;
};

}  // namespace furrow

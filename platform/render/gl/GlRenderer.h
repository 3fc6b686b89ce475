#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/GlFrameTarget.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureCache.h"

namespace furrow {

class Camera;
class GlShadowMap;
class Material;
class Texture;
class ParticleSystem;
struct SkyLook;

/// Draws the world with OpenGL 3.3 into an off-screen frame: the sky, every camera in order of
/// depth (instanced batches, sun shadows, fog), and the particle effects. Added only in
/// windowed runs, with the GL context current; the window presents the frame afterwards.
class GlRenderer : public EngineSystem {
public:
    struct Options {
        int shadowMapSize = 2048;
        bool shadows = true;
    };

    GlRenderer();
    explicit GlRenderer(const Options& options);
    ~GlRenderer() override;

    /// False when the shaders or buffers could not be made; error() says why.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    /// Size in pixels of the frame to draw (the window's drawable size).
    void SetFrameSize(int width, int height);
    void OnRender(World& world) override;

    const RenderStats& stats() const { return stats_; }
    /// The frame being drawn (UI drawing binds it too).
    GlFrameTarget& frame() { return frames_[current_]; }
    /// Copies the frame being drawn to the window's back buffer and makes it the finished one.
    void Present();
    /// Writes the last finished frame as a PNG (complete, with its UI, whenever it is called).
    /// False when no frame was finished yet or the file could not be written.
    bool SaveScreenshot(const std::string& path) const;
    /// Writes the frame being drawn (call after everything is drawn, before Present).
    bool SaveCurrentFrame(const std::string& path) const;
    /// The camera the last frame was drawn for (its main camera), or null.
    const Mat4& lastViewProj() const { return lastViewProj_; }

    /// Draws one camera's view of the world into the currently bound framebuffer region.
    /// `withSky` paints the sky behind; `withParticles` the effects. A `minRadius` above 0
    /// draws a map: nothing smaller than that, and the simplest stand-in of every mesh.
    void DrawView(World& world, const Mat4& view, const Mat4& proj, const Vec3& eye,
                  bool withSky, bool withParticles, bool withShadows, float minRadius = 0);

    /// A top-down map of the world into a square texture of `sizePx`, centred on `center`,
    /// turned so `yawDeg` points up, `halfExtent` metres from the centre to an edge, seen from
    /// `height` metres up. Redrawn at most every `interval` frames (the map moves slowly) and
    /// kept per `key`. Objects smaller than a metre are left out. Returns the GL texture.
    GLuint MapView(const void* key, const Vec3& center, float yawDeg, float halfExtent,
                   float height, int sizePx, int interval = 2);
    /// The GL texture of a texture (uploaded now if new or changed), for UI pictures.
    GLuint TextureHandle(const Texture& texture);
    /// The view-projection the map of `key` was last drawn with (to place route lines on it).
    Mat4 MapViewProj(const void* key) const;

private:
    struct Lighting;
    struct Offscreen {
        GLuint fbo = 0, tex = 0, depth = 0;
        int width = 0, height = 0;
        uint64_t drawnFrame = 0, usedFrame = 0;
        Mat4 viewProj;
    };
    Offscreen& OffscreenFor(const void* key, int w, int h);
    void DrawOffscreen(Offscreen& target, const Mat4& view, const Mat4& proj, const Vec3& eye,
                       const Color& background);
    void PasteRounded(GLuint tex, int x, int y, int w, int h, float radius, float border);
    void ReleaseOffscreen(Offscreen& o);
    bool Build();
    void PrepareLighting(World& world);
    void ShadowPass(const Vec3& eye, const Vec3& forward);
    void DrawSky(const Mat4& view, const Mat4& proj, const Vec3& eye);
    void DrawBatches(const RenderQueue::ViewFilter& filter, bool withShadows);
    void BindMaterial(const Material& m);
    void DrawParticles(World& world, const Mat4& viewProj, const Mat4& view, const Vec3& eye);
    void SimulateParticles(World& world, const Vec3& eye);

    Options options_;
    bool ok_ = false;
    std::string error_;
    int width_ = 1280, height_ = 720;
    uint64_t frameNo_ = 0;

    // Two frames in turn: one being drawn, one finished (kept for screenshots).
    GlFrameTarget frames_[2];
    int current_ = 0;
    int finished_ = -1;
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlShadowMap> shadow_;
    GlProgram surface_, depth_, sky_, particles_, panel_;
    std::unordered_map<const void*, Offscreen> offscreen_;
    World* world_ = nullptr;
    GLuint emptyVao_ = 0;
    GLuint cloudTex_ = 0;
    GLuint particleVao_ = 0, particleQuad_ = 0, particleInstances_ = 0;

    RenderQueue queue_;
    RenderStats stats_;
    std::unique_ptr<Lighting> light_;
    Mat4 lightViewProj_;
    bool shadowsThisFrame_ = false;
    float shadowBias_ = 0.001f;
    Mat4 lastViewProj_;
    const Material* boundMaterial_ = nullptr;
    uint64_t boundMaterialVersion_ = 0;
};

}  // namespace furrow

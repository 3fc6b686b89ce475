#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/render/MapBake.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/GlFrameTarget.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlPassTimer.h"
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
        int shadowMapSize = 1024;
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
    /// The 3D world is drawn at this fraction of the frame size (0.25..1) and scaled up before
    /// the UI, which stays sharp: the lever that keeps slow software renderers at frame rate.
    void SetRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    /// Redraw the sun's shadow map every `frames` frames (1: every frame). Between redraws the
    /// last map is used, so moving shadows trail a little: a last resort for slow machines.
    void SetShadowInterval(int frames) { shadowInterval_ = frames < 1 ? 1 : frames; }
    /// The fewest frames between two looks for changes on a map's still picture, and between
    /// two drawings of a map camera's view (2 by default; a cheaper picture may look less often).
    void SetMapInterval(int frames) { mapInterval_ = frames < 1 ? 1 : frames; }
    int mapInterval() const { return mapInterval_; }
    /// Off, a sky camera's sky is the horizon's colour alone: no pass of its own.
    void SetSkyDetail(bool on) { skyDetail_ = on; }
    int shadowInterval() const { return shadowInterval_; }
    /// The sun's shadow map size in texels; 0 switches shadows off (and frees the map).
    void SetShadowMapSize(int texels);
    int shadowMapSize() const;
    /// Share of the fog's reach that is drawn (0.25..1): the fog closes in with it, so what is
    /// left out beyond it was already lost in the haze. 1 draws everything.
    void SetViewDistance(float fraction);
    float viewDistance() const { return viewDistance_; }
    /// Share of every effect's particles that are emitted (0..1).
    void SetParticleDensity(float density);
    float particleDensity() const { return particleDensity_; }
    /// Draws the frame into the window's back buffer, moving the effects on by the frame's time.
    void OnRender(World& world) override { Draw(world, true); }
    /// Draws the world as it is now; `advanceEffects` false leaves particles where they are
    /// (a picture taken between frames must not move time on).
    void Draw(World& world, bool advanceEffects);

    /// Stretches a world drawn below full scale onto the window's back buffer (once a frame;
    /// nothing at full scale). Call it as late as the frame allows, just before the UI's
    /// drawing: a software renderer (llvmpipe) waits there until the world is finished, as
    /// the stretch reads what the world pass writes, so the UI laid out before it overlaps
    /// the world's drawing instead of waiting behind it.
    void PresentScene();

    const RenderStats& stats() const { return stats_; }
    /// Per-pass timing for benchmarks (off by default; it slows the frame down).
    GlPassTimer& passTimer() { return passTimer_; }
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    /// Writes what the window's back buffer holds now as a PNG; false if the file could not be
    /// written. Call after the frame (and its UI) is drawn and before the swap.
    bool SaveBackBuffer(const std::string& path) const;
    /// The view-projection of the main camera in the last frame.
    const Mat4& lastViewProj() const { return lastViewProj_; }

    /// Draws one camera's view of the world into the currently bound framebuffer region.
    /// `withSky` paints the sky behind; `withParticles` the effects. A `minRadius` above 0
    /// draws a map: nothing smaller than that, and the simplest stand-in of every mesh.
    void DrawView(World& world, const Mat4& view, const Mat4& proj, const Vec3& eye, bool withSky,
                  bool withParticles, bool withShadows, float minRadius = 0);

    /// A top-down map's picture as the UI pastes it: the texture, and where on it the view's
    /// centre, its right edge and its top edge fall (texture coordinates, 0..1).
    struct MapPicture {
        GLuint texture = 0;
        Vec3 center, right, up;
    };
    /// A top-down map of the world centred on `center`, turned so `yawDeg` points up,
    /// `halfExtent` metres from the centre to an edge, seen from `height` metres up, shown over
    /// `sizePx` pixels; kept per `key`. The still world (what no body moves, nothing under a metre
    /// across) is baked into a picture around the view once, and only the blocks where it changed
    /// are redrawn, at the start of a frame from the last request (see MapBake); the view is a
    /// window turned and moved over that picture, so what moves is the caller's to draw on top.
    /// A map's first request, or one that jumped off its picture, gets no texture (0) for the few
    /// frames its picture takes, drawn in strips at the start of each so no frame pays it all.
    MapPicture MapView(const void* key, const Vec3& center, float yawDeg, float halfExtent,
                       float height, int sizePx);
    /// The GL texture of a texture (uploaded now if new or changed), for UI pictures.
    GLuint TextureHandle(const Texture& texture);
    /// The view-projection of the map of `key` as last asked for (to place marks on it).
    Mat4 MapViewProj(const void* key) const;

  private:
    struct Lighting;
    struct Offscreen {
        GLuint fbo = 0, tex = 0, depth = 0;
        int width = 0, height = 0;
        uint64_t drawnFrame = 0, usedFrame = 0;
        Mat4 viewProj;
        // A map's still picture and its last request, to bring the picture up to date ahead of
        // the next frames' world.
        bool isMap = false;
        MapBake bake;
        Vec3 mapCenter;
        float mapHalf = 0, mapHeight = 0;
        int mapPx = 0;
        uint64_t checkedFrame = 0;
        // A picture drawn whole while none is shown (a map's first, or after a jump) goes in
        // strips over a few frames; the map shows once it holds all of them.
        bool mapReady = false;
        int stripsLeft = 0;
    };
    Offscreen& OffscreenFor(const void* key, int w, int h);
    void DrawOffscreen(Offscreen& target, const Mat4& view, const Mat4& proj, const Vec3& eye,
                       const Color& background);
    void RedrawDueMaps();
    /// Brings a map's still picture up to date with the world collected this frame.
    void UpdateMapBake(const void* key, Offscreen& map);
    uint64_t MapLookKey() const;
    void PasteRounded(GLuint tex, int x, int y, int w, int h, float radius, float border);
    void ReleaseOffscreen(Offscreen& o);
    bool Build();
    void PrepareLighting(World& world);
    void ShadowPass(const Vec3& eye, const Vec3& forward);
    void DrawSky(const Mat4& view, const Mat4& proj, const Vec3& eye);
    void DrawBatches(RenderQueue::ViewFilter filter, bool withShadows);
    void SetViewUniforms(GlProgram& program, const RenderQueue::ViewFilter& filter);
    void BindMaterial(GlProgram& program, const Material& m);
    void DrawParticles(World& world, const Mat4& viewProj, const Mat4& view, const Vec3& eye);
    void SimulateParticles(World& world, const Vec3& eye);
    /// Draws one pixel of the bound target with every combination of program and state the
    /// frame uses on such a target (see the definition); once per kind of target.
    void WarmPrograms(int targetKind, bool particles);

    Options options_;
    bool ok_ = false;
    std::string error_;
    int width_ = 1280, height_ = 720;
    uint64_t frameNo_ = 0;

    // The frame goes straight into the window's back buffer (a copy through an off-screen
    // buffer costs a software renderer milliseconds); below full scale the 3D goes here first.
    GlFrameTarget scene_;
    float renderScale_ = 1;
    bool stretchPending_ = false;  // the world is in scene_, not yet on the window
    int shadowInterval_ = 1;
    int mapInterval_ = 2;
    bool skyDetail_ = true;
    float viewDistance_ = 1;
    float particleDensity_ = 1;
    uint64_t shadowFrame_ = 0;
    std::unique_ptr<GlMeshCache> meshes_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlShadowMap> shadow_;
    // Surface programs by variant: a bit for a textured material, a bit for shadows looked up.
    static constexpr int kTextured = 1, kShadowed = 2, kSurfaceVariants = 4;
    GlProgram surface_[kSurfaceVariants];
    static constexpr int kParticleShapes = 6;  // one per ParticleShape
    GlProgram particles_[kParticleShapes];
    GlProgram depth_, sky_, panel_, stretch_;
    std::unordered_map<const void*, Offscreen> offscreen_;
    World* world_ = nullptr;
    GLuint emptyVao_ = 0;
    GLuint cloudTex_ = 0;
    GLuint particleVao_ = 0, particleQuad_ = 0, particleInstances_ = 0;

    RenderQueue queue_;
    std::vector<float> particleData_;
    RenderStats stats_;
    GlPassTimer passTimer_;
    std::unique_ptr<Lighting> light_;
    Mat4 lightViewProj_;
    std::vector<Mat4> shadowedViews_;
    bool shadowsThisFrame_ = false;
    bool mapStillOnly_ = false;  // drawing a map's still picture: leave out what moves
    float shadowBias_ = 0.001f;
    Mat4 lastViewProj_;
    const Material* boundMaterial_ = nullptr;
    uint64_t boundMaterialVersion_ = 0;
    struct WarmUp;
    std::unique_ptr<WarmUp> warm_;
    // Kinds of target warmed so far, a bit each: the window, the scaled scene, a map's picture.
    static constexpr int kWindowTarget = 1, kSceneTarget = 2, kMapTarget = 4;
    int warmedTargets_ = 0;
};

}  // namespace furrow

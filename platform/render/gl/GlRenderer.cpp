#include "platform/render/gl/GlRenderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyCells.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/GlShadowMap.h"

namespace furrow {

struct GlRenderer::Lighting {
    Vec3 sunDir{0, -1, 0};
    Vec3 sunColor{1, 1, 1};
    Vec3 ambSky{0.5f, 0.5f, 0.5f};
    Vec3 ambGround{0.4f, 0.4f, 0.4f};
    bool shadows = true;
    float shadowStrength = 0.5f;
    float shadowDistance = 90;
    SkyLook look;
    bool fog = true;
};

namespace {

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// What a map shows where nothing is drawn: grass.
const Color kMapGround = Color::Hex(0x5FA83E);

// The default sun when a scene has no light: a warm mid-morning sun from behind the left shoulder.
Quat DefaultSunRotation() { return Quat::Euler(50, 35, 0); }

// Three octaves of tiling value noise in one channel: the sky samples it once per pixel instead
// of computing noise there.
GLuint MakeCloudTexture() {
    const int size = 256;
    auto lattice = [](int x, int y, int cells, uint32_t seed) {
        x = ((x % cells) + cells) % cells;
        y = ((y % cells) + cells) % cells;
        uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
    };
    auto noise = [&](float fx, float fy, int cells, uint32_t seed) {
        int ix = int(std::floor(fx)), iy = int(std::floor(fy));
        float tx = fx - ix, ty = fy - iy;
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        float a = lattice(ix, iy, cells, seed), b = lattice(ix + 1, iy, cells, seed);
        float c = lattice(ix, iy + 1, cells, seed), d = lattice(ix + 1, iy + 1, cells, seed);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    };
    std::vector<uint8_t> px(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float v = 0, amp = 0.6f;
            int cells = 6;
            for (int o = 0; o < 3; ++o) {
                v += amp * noise(float(x) * cells / size, float(y) * cells / size, cells, 11u + o);
                amp *= 0.5f;
                cells *= 2;
            }
            px[size_t(y) * size + x] = uint8_t(std::clamp(v / 1.05f, 0.0f, 1.0f) * 255);
        }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The smaller levels are averaged here, not by glGenerateMipmap: a software driver would
    // compile shaders for it, which costs more at start-up than all the noise above.
    for (int level = 0, side = size;; ++level, side /= 2) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE,
                     px.data());
        if (side == 1) break;
        const int half = side / 2;
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < half; ++x) {
                const uint8_t* row = px.data() + size_t(2 * y) * side + 2 * x;
                const int sum = row[0] + row[1] + row[side] + row[side + 1];
                px[size_t(y) * half + x] = uint8_t((sum + 2) / 4);
            }
    }
    // Read at the sky grid's corners only, so the smoothest filter costs nothing that shows.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return tex;
}

}  // namespace

GlRenderer::GlRenderer() : GlRenderer(Options{}) {}

GlRenderer::GlRenderer(const Options& options) : options_(options), light_(new Lighting) {
    ok_ = Build();
    if (!ok_) Log::Error("renderer: " + error_);
}

GlRenderer::~GlRenderer() {
    for (auto& [key, o] : offscreen_) ReleaseOffscreen(o);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (cloudTex_) glDeleteTextures(1, &cloudTex_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (particleQuad_) glDeleteBuffers(1, &particleQuad_);
    if (particleInstances_) glDeleteBuffers(1, &particleInstances_);
}

bool GlRenderer::Build() {
    for (int v = 0; v < kSurfaceVariants; ++v) {
        std::string head = "#version 330 core\n";
        if (v & kTextured) head += "#define TEXTURED\n";
        if (v & kShadowed) head += "#define SHADOWED\n";
        std::string vs = head + shaders::kSurfaceVert, fs = head + shaders::kSurfaceFrag;
        if (!surface_[v].Build(vs.c_str(), fs.c_str(), error_)) return false;
        surface_[v].Use();
        if (v & kTextured) surface_[v].Set("uTex", 0);
        if (v & kShadowed) surface_[v].Set("uShadow", 1);
    }
    if (!depth_.Build(shaders::kDepthVert, shaders::kDepthFrag, error_)) return false;
    if (!sky_.Build(shaders::kSkyVert, shaders::kSkyFrag, error_)) return false;
    for (int shape = 0; shape < kParticleShapes; ++shape) {
        std::string head = "#version 330 core\n#define SHAPE " + std::to_string(shape) + "\n";
        std::string vs = head + shaders::kParticleVert, fs = head + shaders::kParticleFrag;
        if (!particles_[shape].Build(vs.c_str(), fs.c_str(), error_)) return false;
    }
    if (!panel_.Build(shaders::kPanelVert, shaders::kPanelFrag, error_)) return false;
    if (!stretch_.Build(shaders::kStretchVert, shaders::kStretchFrag, error_)) return false;
    stretch_.Use();
    stretch_.Set("uTex", 0);
    meshes_ = std::make_unique<GlMeshCache>();
    textures_ = std::make_unique<GlTextureCache>();
    if (options_.shadows) {
        shadow_ = std::make_unique<GlShadowMap>(options_.shadowMapSize);
        if (!shadow_->ok()) shadow_.reset();
    }
    glGenVertexArrays(1, &emptyVao_);
    // Particle quad corners plus three per-instance vec4s.
    const float corners[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleQuad_);
    glGenBuffers(1, &particleInstances_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    for (int i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(1 + i);
        glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, 48, (void*)(size_t(i) * 16));
        glVertexAttribDivisor(1 + i, 1);
    }
    glBindVertexArray(0);
    sky_.Use();
    sky_.Set("uCloudTex", 0);
    cloudTex_ = MakeCloudTexture();
    return true;
}

void GlRenderer::SetRenderScale(float scale) {
    renderScale_ = std::isnan(scale) ? 1.0f : std::clamp(scale, 0.25f, 1.0f);
}

void GlRenderer::SetShadowMapSize(int texels) {
    if (texels <= 0) {
        shadow_.reset();
        shadowsThisFrame_ = false;
        return;
    }
    if (shadow_ && shadow_->size() == texels) return;
    shadow_ = std::make_unique<GlShadowMap>(texels);
    if (!shadow_->ok()) shadow_.reset();
    shadowsThisFrame_ = false;  // the new map holds nothing yet
}

int GlRenderer::shadowMapSize() const { return shadow_ ? shadow_->size() : 0; }

void GlRenderer::SetViewDistance(float fraction) {
    viewDistance_ = std::isnan(fraction) ? 1.0f : std::clamp(fraction, 0.25f, 1.0f);
}

void GlRenderer::SetParticleDensity(float density) {
    particleDensity_ = std::isnan(density) ? 1.0f : std::clamp(density, 0.0f, 1.0f);
}

void GlRenderer::SetFrameSize(int w, int h) {
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
}

void GlRenderer::PrepareLighting(World& world) {
    Lighting& L = *light_;
    const RenderSettings& rs = RenderSettings::Of(world);
    L.look = rs.look();
    L.fog = rs.fog;
    if (viewDistance_ < 1) {
        L.look.fogStart *= viewDistance_;
        L.look.fogEnd *= viewDistance_;
    }
    Light* sun = queue_.lights().empty() ? nullptr : queue_.lights().front();
    Light defaults;
    const Light& s = sun ? *sun : defaults;
    Quat rot = sun ? sun->transform().rotation() : DefaultSunRotation();
    L.sunDir = (rot * Vec3::Forward()).Normalized();
    float k = s.intensity * L.look.sunIntensity;
    L.sunColor = Rgb(s.color) * k;
    L.ambSky = Rgb(s.ambientSky) * (0.6f * L.look.ambient);
    L.ambGround = Rgb(s.ambientGround) * (0.6f * L.look.ambient);
    L.shadows = s.shadows && shadow_ != nullptr;
    // Under a grey sky shadows fade with the sun.
    L.shadowStrength = s.shadowStrength * std::clamp(L.look.sunIntensity * 1.2f, 0.0f, 1.0f);
    L.shadowDistance = s.shadowDistance;
}

void GlRenderer::Draw(World& world, bool advanceEffects) {
    if (!ok_) return;
    ++frameNo_;
    stats_ = {};
    boundMaterial_ = nullptr;
    // Below full scale the world goes into a smaller buffer that is stretched onto the frame.
    bool scaled = renderScale_ < 0.999f;
    int sw = scaled ? std::max(16, int(std::lround(width_ * renderScale_))) : width_;
    int sh = scaled ? std::max(16, int(std::lround(height_ * renderScale_))) : height_;
    if (scaled && !scene_.Resize(sw, sh)) scaled = false;
    const GLuint targetFbo = scaled ? scene_.fbo() : 0;
    auto bindTarget = [targetFbo] { glBindFramebuffer(GL_FRAMEBUFFER, targetFbo); };
    // Camera viewports and pasted maps below work in the target's pixels.
    const int fullW = width_, fullH = height_;
    width_ = sw;
    height_ = sh;
    passTimer_.Mark("logic");
    queue_.Collect(world);
    PrepareLighting(world);

    std::vector<Camera*> cams = queue_.cameras();
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // The main camera: the one tagged so, else the lowest-depth non-map camera.
    Camera* main = nullptr;
    for (Camera* c : cams) {
        if (c->isMinimap) continue;
        if (c->gameObject().tag() == "MainCamera") {
            main = c;
            break;
        }
        if (!main) main = c;
    }

    Vec3 eye = main ? main->transform().position() : Vec3{};
    if (advanceEffects) SimulateParticles(world, eye);

    world_ = &world;
    passTimer_.Mark("logic");
    RedrawDueMaps();
    passTimer_.Mark("minimap");
    if (main && light_->shadows) {
        if (!shadowsThisFrame_ || frameNo_ - shadowFrame_ >= uint64_t(shadowInterval_)) {
            // The views that look the shadows up: casters that cannot shade them are skipped.
            // Between redraws (a shadow interval above 1) the cameras move on, so then every
            // caster in reach is kept.
            shadowedViews_.clear();
            if (shadowInterval_ == 1)
                for (Camera* cam : cams) {
                    if (cam->isMinimap) continue;
                    int vw = std::max(1, int(std::lround(cam->viewport.width * width_)));
                    int vh = std::max(1, int(std::lround(cam->viewport.height * height_)));
                    shadowedViews_.push_back(cam->ProjectionMatrix(float(vw) / float(vh)) *
                                             cam->ViewMatrix());
                }
            ShadowPass(eye, main->transform().forward());
            shadowFrame_ = frameNo_;
        }
    } else {
        shadowsThisFrame_ = false;
    }
    passTimer_.Mark("shadow");

    // Cleared after the shadow pass: a software rasteriser then clears each tile as it starts
    // drawing it, instead of running a pass of its own over the whole frame.
    bindTarget();
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    // Before the clear, which paints over the pixel the warming draws. A map's picture is
    // warmed here too, on a picture of its own, so the first map drawn later pays nothing.
    if (!(warmedTargets_ & kMapTarget)) {
        Offscreen& o = OffscreenFor(&warmedTargets_, 4, 4);
        glBindFramebuffer(GL_FRAMEBUFFER, o.fbo);
        glViewport(0, 0, o.width, o.height);
        WarmPrograms(kMapTarget, false);
        bindTarget();
        glViewport(0, 0, width_, height_);
    }
    WarmPrograms(scaled ? kSceneTarget : kWindowTarget, true);
    Color bg = light_->look.horizon;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bool targetFresh = true;  // depth still clear from the line above

    world_ = &world;
    for (Camera* cam : cams) {
        int vx = int(std::lround(cam->viewport.x * width_));
        int vy = int(std::lround(cam->viewport.y * height_));
        int vw = std::max(1, int(std::lround(cam->viewport.width * width_)));
        int vh = std::max(1, int(std::lround(cam->viewport.height * height_)));
        Mat4 view = cam->ViewMatrix();
        Mat4 proj = cam->ProjectionMatrix(float(vw) / float(vh));
        ++stats_.cameras;
        if (cam->isMinimap) {
            // Drawn into its own picture every other frame, then pasted with rounded corners.
            Offscreen& o = OffscreenFor(cam, vw, vh);
            if (o.drawnFrame == 0 || frameNo_ - o.drawnFrame >= uint64_t(mapInterval_))
                DrawOffscreen(o, view, proj, cam->transform().position(), cam->background);
            bindTarget();
            PasteRounded(o.tex, vx, vy, vw, vh, std::min(vw, vh) * 0.12f,
                         std::max(2.0f, std::min(vw, vh) * 0.025f));
            continue;
        }
        bindTarget();
        glViewport(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        const bool sky = cam->clear == Camera::Clear::Sky && skyDetail_;
        // A plain sky is the frame's clear colour, the horizon's: painted again only where
        // another view has drawn since.
        const bool plainSky = cam->clear == Camera::Clear::Sky && !skyDetail_;
        if (cam->clear == Camera::Clear::SolidColor || (plainSky && !targetFresh)) {
            const Color c = plainSky ? light_->look.horizon : cam->background;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (!targetFresh) {
            // A clear inside a scissor box is a drawn pass for a software rasteriser: skip it
            // when nothing has been drawn since the whole frame was cleared.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        targetFresh = false;
        DrawView(world, view, proj, cam->transform().position(), sky, true, true);
        if (cam == main) lastViewProj_ = proj * view;
        glDisable(GL_SCISSOR_TEST);
        passTimer_.Mark("world");
    }
    glDisable(GL_SCISSOR_TEST);
    width_ = fullW;
    height_ = fullH;
    // A world drawn below full scale is stretched onto the window later, by PresentScene.
    stretchPending_ = scaled;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // Hand the world to the rasteriser now, so a software renderer's threads draw it while
    // this thread lays out the UI.
    glFlush();
    if (frameNo_ % 600 == 0) {
        meshes_->Collect(frameNo_, 600);
        textures_->Collect(frameNo_, 600);
        for (auto it = offscreen_.begin(); it != offscreen_.end();) {
            if (frameNo_ - it->second.usedFrame > 600) {
                ReleaseOffscreen(it->second);
                it = offscreen_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void GlRenderer::PresentScene() {
    if (!stretchPending_) return;
    stretchPending_ = false;
    // Stretched by a draw of our own: a software renderer's blit runs a slower path.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    stretch_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.colorTexture());
    // At half scale each pixel becomes a whole 2x2 block: sampled nearest, the stretch
    // costs a software renderer half what a filtered one does, for blockier edges.
    const GLint filter = renderScale_ <= 0.5f ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    boundMaterial_ = nullptr;
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
    passTimer_.Mark("upscale");
}

void GlRenderer::DrawView(World& world, const Mat4& view, const Mat4& proj, const Vec3& eye,
                          bool withSky, bool withParticles, bool withShadows, float minRadius) {
    RenderQueue::ViewFilter f;
    f.viewProj = proj * view;
    f.cameraPosition = eye;
    f.lodOrigin = eye;
    f.minRadius = minRadius;
    f.simplest = minRadius > 0;
    f.stillOnly = mapStillOnly_;
    // Past the fog's end everything is fog colour; a shorter view leaves it out altogether,
    // and brings the simpler stand-ins in closer by the same share.
    if (minRadius <= 0 && viewDistance_ < 1) {
        f.maxDistance = light_->look.fogEnd;
        f.lodScale = 1.0f / viewDistance_;
    }
    DrawBatches(f, withShadows && shadowsThisFrame_);
    // A map's picture is booked as a pass of its own.
    const bool map = minRadius > 0;
    passTimer_.Mark(map ? "minimap" : "world");
    // The sky goes in after the opaque world, only where the depth buffer is still empty.
    if (withSky) DrawSky(view, proj, eye);
    passTimer_.Mark(map ? "minimap" : "sky");
    if (withParticles) DrawParticles(world, f.viewProj, view, eye);
    passTimer_.Mark(map ? "minimap" : "particles");
}

void GlRenderer::ShadowPass(const Vec3& eye, const Vec3& forward) {
    const Lighting& L = *light_;
    // Centre the shadowed square where the camera looks at the ground, and grow it with the
    // camera's height so an overview gets shadows as well as the chase view.
    float R = std::clamp(std::max(L.shadowDistance * 0.5f, eye.y * 1.7f), 10.0f, 120.0f);
    Vec3 flat = Vec3(forward.x, 0, forward.z).Normalized();
    float ahead = R * 0.75f;
    if (forward.y < -0.05f && eye.y > 0) ahead = std::min(eye.y / -forward.y * 0.8f, R * 1.5f);
    Vec3 focus = eye + flat * ahead;
    focus.y = 0;
    Vec3 up = std::fabs(L.sunDir.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    Mat4 rot = Mat4::LookAt({0, 0, 0}, L.sunDir, up, /*mirrored=*/true);
    // Snap the box to whole texels so shadow edges do not crawl as the camera moves.
    Vec3 p = rot.TransformPoint(focus);
    float texel = 2 * R / float(shadow_->size());
    p.x = std::floor(p.x / texel) * texel;
    p.y = std::floor(p.y / texel) * texel;
    float depthRange = 3 * R;
    // About three texels of depth: enough to keep lit faces (and thin glass) clean, small
    // enough that shadows still touch what casts them.
    shadowBias_ = 3.0f * texel / (2 * depthRange);
    Mat4 proj =
        Mat4::Ortho(p.x - R, p.x + R, p.y - R, p.y + R, -p.z - depthRange, -p.z + depthRange);
    lightViewProj_ = proj * rot;

    RenderQueue::ViewFilter f;
    f.viewProj = lightViewProj_;
    f.cameraPosition = focus;
    f.lodOrigin = eye;
    f.lodScale = 1.0f / viewDistance_;  // the casters' detail matches what is drawn
    f.shadowCastersOnly = true;
    f.shadowedViews = shadowedViews_.empty() ? nullptr : &shadowedViews_;
    f.lightDirection = L.sunDir;
    queue_.Build(f);
    shadow_->BeginWrite();
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.5f, 4.0f);
    depth_.Use();
    depth_.Set("uViewProj", lightViewProj_);
    const auto& inst = queue_.instances();
    meshes_->UploadInstances(inst.data(), inst.size() * sizeof(Mat4));
    for (const Batch& b : queue_.batches()) {
        const auto& e = meshes_->Get(*b.mesh, frameNo_);
        meshes_->BindInstances(e, b.first * sizeof(Mat4));
        glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(b.count));
        ++stats_.drawCalls;
        ++stats_.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    shadowsThisFrame_ = true;
}

void GlRenderer::DrawSky(const Mat4& view, const Mat4& proj, const Vec3& eye) {
    const SkyLook& look = light_->look;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    // The sky only needs the view's rotation: drop the translation before inverting.
    Mat4 rotOnly = view;
    rotOnly.m[12] = rotOnly.m[13] = rotOnly.m[14] = 0;
    const Mat4 inv = (proj * rotOnly).Inverse();
    // Cells of about 50 x 30 pixels at 1280 x 720: fine enough for the soft clouds worked out at
    // their corners, few enough that the corners cost less than the pixels would. A smaller
    // picture keeps the cells' size in its own pixels, so it has fewer corners to work out.
    const int grid = std::max(8, int(std::lround(24.0f * renderScale_)));
    // Only the cells that reach above the horizon: below it the ground covers the view (or the
    // clear colour, which is the horizon's), and a software rasteriser pays for every pixel a
    // pass touches, even those the depth test throws away.
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
    for (const SkyCellRun& run : SkyCellRuns(inv, grid)) {
        firsts.push_back(GLint(run.first * 6));  // six vertices a cell
        counts.push_back(GLsizei(run.count * 6));
    }
    if (firsts.empty()) {
        glDepthMask(GL_TRUE);
        return;
    }
    sky_.Set("uInvViewProj", inv);
    sky_.Set("uGrid", grid);
    sky_.Set("uZenith", Rgb(look.zenith));
    sky_.Set("uHorizon", Rgb(look.horizon));
    sky_.Set("uSunDir", light_->sunDir);
    sky_.Set("uSunColor", light_->sunColor * look.sunGlow);
    sky_.Set("uClouds", look.clouds);
    sky_.Set("uCloudColor", Rgb(look.cloudColor));
    sky_.Set("uTime", float(frameNo_) / 60.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cloudTex_);
    boundMaterial_ = nullptr;
    glBindVertexArray(emptyVao_);
    glMultiDrawArrays(GL_TRIANGLES, firsts.data(), counts.data(), GLsizei(firsts.size()));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

void GlRenderer::BindMaterial(GlProgram& program, const Material& m) {
    if (boundMaterial_ == &m && boundMaterialVersion_ == m.version()) return;
    boundMaterial_ = &m;
    boundMaterialVersion_ = m.version();
    const Color& c = m.color();
    program.Set("uColor", c.r, c.g, c.b, c.a);
    program.Set("uTiling", m.tilingU(), m.tilingV());
    program.Set("uEmission", Rgb(m.emission()));
    program.Set("uGloss", m.gloss());
    program.Set("uUnlit", m.shading() == Material::Shading::Unlit ? 1 : 0);
    if (m.texture()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_->Get(*m.texture(), frameNo_));
    }
    if (m.blend() == Material::Blend::Transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlRenderer::SetViewUniforms(GlProgram& p, const RenderQueue::ViewFilter& f) {
    const Lighting& L = *light_;
    p.Set("uViewProj", f.viewProj);
    p.Set("uLightViewProj", lightViewProj_);
    p.Set("uSunDir", L.sunDir);
    p.Set("uSunColor", L.sunColor);
    p.Set("uAmbSky", L.ambSky);
    p.Set("uAmbGround", L.ambGround);
    p.Set("uShadowStrength", L.shadowStrength);
    p.Set("uShadowBias", shadowBias_);
    p.Set("uCamPos", f.cameraPosition);
    p.Set("uFogColor", Rgb(L.look.fogColor));
    const float fogSpan = std::max(L.look.fogEnd - L.look.fogStart, 1.0f);
    p.Set("uFog", 1.0f / fogSpan, -L.look.fogStart / fogSpan, L.fog ? 1.0f : 0.0f);
    p.Set("uGroundTint", L.look.groundTint);
    const Color& sb = L.look.surfaceBlend;
    p.Set("uSnow", sb.r, sb.g, sb.b, sb.a);
}

void GlRenderer::DrawBatches(RenderQueue::ViewFilter f, bool withShadows) {
    withShadows = withShadows && shadow_;
    // Objects out of the shadow map's reach, or where no caster's shadow can fall, get the
    // programs without the lookup.
    if (withShadows) {
        f.shadowReach = &lightViewProj_;
        f.shadowFootprints = &queue_.shadowFootprints();
    }
    queue_.Build(f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    if (withShadows) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_->texture());
    }
    // Each variant gets this view's uniforms the first time a batch needs it.
    bool viewSet[kSurfaceVariants] = {};
    int current = -1;
    boundMaterial_ = nullptr;

    const auto& inst = queue_.instances();
    meshes_->UploadInstances(inst.data(), inst.size() * sizeof(Mat4));
    for (const Batch& b : queue_.batches()) {
        const int variant =
            (b.material->texture() ? kTextured : 0) | (withShadows && b.shadowed ? kShadowed : 0);
        GlProgram& program = surface_[variant];
        if (variant != current) {
            program.Use();
            if (!viewSet[variant]) SetViewUniforms(program, f);
            viewSet[variant] = true;
            current = variant;
            boundMaterial_ = nullptr;
        }
        BindMaterial(program, *b.material);
        const auto& e = meshes_->Get(*b.mesh, frameNo_);
        meshes_->BindInstances(e, b.first * sizeof(Mat4));
        glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(b.count));
        ++stats_.drawCalls;
        ++stats_.batches;
        stats_.instances += int(b.count);
        stats_.triangles += int64_t(e.indexCount / 3) * int64_t(b.count);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::SimulateParticles(World& world, const Vec3& eye) {
    float dt = world.clock().deltaTime();
    for (ParticleSystem* ps : queue_.particleSystems()) ps->Simulate(dt, eye, particleDensity_);
}

void GlRenderer::DrawParticles(World& world, const Mat4& viewProj, const Mat4& view,
                               const Vec3& eye) {
    const std::vector<ParticleSystem*>& systems = queue_.particleSystems();
    if (systems.empty()) return;
    const Lighting& L = *light_;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    const float light = std::clamp(0.7f + 0.3f * L.look.sunIntensity, 0.0f, 1.0f);
    const float fogSpan = std::max(L.look.fogEnd - L.look.fogStart, 1.0f);
    bool viewSet[kParticleShapes] = {};
    auto use = [&](int shape) -> GlProgram& {
        GlProgram& p = particles_[shape];
        p.Use();
        if (viewSet[shape]) return p;
        viewSet[shape] = true;
        p.Set("uViewProj", viewProj);
        // Camera axes in world space are the first two rows of the view matrix.
        p.Set("uCamRight", Vec3(view.m[0], view.m[4], view.m[8]));
        p.Set("uCamUp", Vec3(view.m[1], view.m[5], view.m[9]));
        p.Set("uCamPos", eye);
        p.Set("uFogColor", Rgb(L.look.fogColor));
        p.Set("uFog", 1.0f / fogSpan, -L.look.fogStart / fogSpan, L.fog ? 1.0f : 0.0f);
        p.Set("uLight", light);
        return p;
    };
    // Every effect's particles go up in one buffer, then each effect draws its slice.
    std::vector<float>& data = particleData_;
    data.clear();
    struct Slice {
        int shape;
        size_t first, count;
    };
    std::vector<Slice> slices;
    for (ParticleSystem* ps : systems) {
        const auto& parts = ps->particles();
        if (parts.empty()) continue;
        const int shape = int(ps->settings.shape);
        const size_t first = data.size() / 12;
        for (const Particle& p : parts) {
            // Only those in view go to the GL: weather fills a box all round the camera, and
            // every quad costs a software renderer's vertex stage.
            const float streak = shape == 0 ? p.velocity.Length() * 0.04f : 0.0f;
            if (!RenderQueue::SphereVisible(viewProj, p.position, p.size + streak)) continue;
            float fade =
                std::clamp((p.lifetime - p.age) / std::max(0.25f * p.lifetime, 1e-3f), 0.0f, 1.0f);
            fade *= std::clamp(p.age / 0.08f, 0.0f, 1.0f);
            if (ps->settings.followCamera)
                fade = std::clamp((p.lifetime - p.age) / 0.3f, 0.0f, 1.0f);
            if (shape == int(ParticleShape::Puff)) {
                // A puff at the lens covers the screen at a faint alpha: all fill, no look.
                // Puffs fade out within two sizes of the camera and are not drawn inside one.
                const float near = ((p.position - eye).Length() - p.size) / (2 * p.size);
                fade *= std::clamp(near, 0.0f, 1.0f);
                if (fade <= 0) continue;
            }
            data.insert(data.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r,
                                     p.color.g, p.color.b, p.color.a * fade, p.velocity.x,
                                     p.velocity.y, p.velocity.z, p.spin});
        }
        const size_t count = data.size() / 12 - first;
        if (count > 0) slices.push_back({shape, first, count});
    }
    if (slices.empty()) return;
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    for (const Slice& sl : slices) {
        for (int i = 0; i < 3; ++i)
            glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, 48,
                                  (void*)(sl.first * 48 + size_t(i) * 16));
        use(sl.shape);
        glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, GLsizei(sl.count));
        ++stats_.drawCalls;
        stats_.particles += int(sl.count);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

GlRenderer::Offscreen& GlRenderer::OffscreenFor(const void* key, int w, int h) {
    Offscreen& o = offscreen_[key];
    o.usedFrame = frameNo_;
    if (o.fbo && o.width == w && o.height == h) return o;
    ReleaseOffscreen(o);
    glGenFramebuffers(1, &o.fbo);
    glGenTextures(1, &o.tex);
    glGenRenderbuffers(1, &o.depth);
    glBindTexture(GL_TEXTURE_2D, o.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, o.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, o.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, o.tex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, o.depth);
    o.width = w;
    o.height = h;
    o.drawnFrame = 0;
    return o;
}

void GlRenderer::ReleaseOffscreen(Offscreen& o) {
    if (o.fbo) glDeleteFramebuffers(1, &o.fbo);
    if (o.tex) glDeleteTextures(1, &o.tex);
    if (o.depth) glDeleteRenderbuffers(1, &o.depth);
    o.fbo = o.tex = o.depth = 0;
}

void GlRenderer::DrawOffscreen(Offscreen& o, const Mat4& view, const Mat4& proj, const Vec3& eye,
                               const Color& bg) {
    if (!world_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, o.fbo);
    glViewport(0, 0, o.width, o.height);
    WarmPrograms(kMapTarget, false);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Maps leave out what is under a metre across (posts, small parts) and the fog: seen from
    // high above, a map would otherwise drown in it.
    // Snow is thinned too, or a winter map is white on white.
    bool fog = light_->fog;
    SkyLook look = light_->look;
    light_->fog = false;
    light_->look.surfaceBlend.a *= 0.4f;
    DrawView(*world_, view, proj, eye, false, false, false, 1.0f);
    light_->fog = fog;
    light_->look = look;
    o.viewProj = proj * view;
    o.drawnFrame = frameNo_;
}

/// What the warming draws with: a triangle over the whole target, and a material for each
/// state a material can ask for.
struct GlRenderer::WarmUp {
    Mesh triangle{"WarmUp"};
    std::vector<std::unique_ptr<Material>> materials;
    WarmUp() {
        // In clip space (the view-projection and the instance are the identity), in front.
        triangle.AddFlatTriangle({-1, -1, -1}, {3, -1, -1}, {-1, 3, -1}, Color::White());
        for (bool textured : {false, true})
            for (bool clamped : {false, true}) {
                if (clamped && !textured) continue;
                for (bool seeThrough : {false, true}) {
                    auto m = std::make_unique<Material>("WarmUp");
                    if (textured) {
                        auto t = Texture::Solid("WarmUp", Color::White());
                        t->repeat = !clamped;
                        m->SetTexture(t);
                    }
                    if (seeThrough) m->SetBlend(Material::Blend::Transparent);
                    materials.push_back(std::move(m));
                }
            }
    }
};

void GlRenderer::WarmPrograms(int targetKind, bool particles) {
    // A software renderer makes the machine code of a program for each combination of render
    // states (blending, depth writes, the texture's sampling, the target's format) at the
    // first draw that needs it, 50 to 150 ms each: the first textured tractor after the intro,
    // the first puff of dust or burst of coins stalled a frame in the middle of play. Drawing
    // one pixel with each combination when a kind of target is first drawn pays for them all
    // while the level starts.
    if (warmedTargets_ & targetKind) return;
    warmedTargets_ |= targetKind;
    if (!warm_) warm_ = std::make_unique<WarmUp>();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    const bool shadows = particles && shadow_;  // maps are drawn without shadows
    if (shadows) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_->texture());
    }
    RenderQueue::ViewFilter f;
    f.viewProj = Mat4::Identity();
    const Mat4 identity = Mat4::Identity();
    meshes_->UploadInstances(&identity, sizeof identity);
    const GlMeshCache::Entry& e = meshes_->Get(warm_->triangle, frameNo_);
    for (int variant = 0; variant < kSurfaceVariants; ++variant) {
        if ((variant & kShadowed) && !shadows) continue;
        GlProgram& program = surface_[variant];
        program.Use();
        SetViewUniforms(program, f);
        boundMaterial_ = nullptr;
        for (const auto& m : warm_->materials) {
            if (bool(m->texture()) != bool(variant & kTextured)) continue;
            BindMaterial(program, *m);
            meshes_->BindInstances(e, 0);
            glDrawElementsInstanced(GL_TRIANGLES, e.indexCount, GL_UNSIGNED_INT, nullptr, 1);
        }
    }
    boundMaterial_ = nullptr;
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    if (particles) {
        // As DrawParticles draws them: blended, tested against depth but not writing it.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        const float one[12] = {0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 0, 0};
        glBindVertexArray(particleVao_);
        glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
        glBufferData(GL_ARRAY_BUFFER, sizeof one, one, GL_STREAM_DRAW);
        for (int i = 0; i < 3; ++i)
            glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, 48, (void*)(size_t(i) * 16));
        for (GlProgram& p : particles_) {
            p.Use();
            p.Set("uViewProj", identity);
            glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, 1);
        }
        glBindVertexArray(0);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::PasteRounded(GLuint tex, int x, int y, int w, int h, float radius, float border) {
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    panel_.Use();
    float x0 = 2.0f * x / width_ - 1, y0 = 2.0f * y / height_ - 1;
    float x1 = 2.0f * (x + w) / width_ - 1, y1 = 2.0f * (y + h) / height_ - 1;
    panel_.Set("uRect", x0, y0, x1, y1);
    panel_.Set("uSize", float(w), float(h));
    panel_.Set("uRadius", radius);
    panel_.Set("uBorder", border);
    panel_.Set("uBorderColor", 1.0f, 1.0f, 1.0f, 1.0f);
    panel_.Set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    boundMaterial_ = nullptr;
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    ++stats_.drawCalls;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::RedrawDueMaps() {
    // A map asked for in the last frame's UI has its still picture brought up to date here,
    // ahead of the world, from that request: drawn in the middle of the UI instead, a software
    // renderer would wait for it there before drawing the picture.
    for (auto& [key, o] : offscreen_)
        if (o.isMap && o.usedFrame + 1 >= frameNo_ &&
            (!o.mapReady || frameNo_ - o.checkedFrame >= uint64_t(mapInterval_)))
            UpdateMapBake(key, o);
}

uint64_t GlRenderer::MapLookKey() const {
    // The light the picture was drawn in, in steps too small to see: another weather or time
    // of day draws it again, a sun that creeps does not every frame.
    const Lighting& L = *light_;
    const SkyLook& k = L.look;
    const float values[] = {L.sunDir.x,      L.sunDir.y,       L.sunDir.z,       L.sunColor.x,
                            L.sunColor.y,    L.sunColor.z,     L.ambSky.x,       L.ambSky.y,
                            L.ambSky.z,      L.ambGround.x,    L.ambGround.y,    L.ambGround.z,
                            k.groundTint,    k.surfaceBlend.r, k.surfaceBlend.g, k.surfaceBlend.b,
                            k.surfaceBlend.a};
    uint64_t h = 14695981039346656037ull;
    for (float v : values) h = (h ^ uint64_t(int64_t(std::lround(v * 128)))) * 1099511628211ull;
    return h;
}

void GlRenderer::UpdateMapBake(const void* key, Offscreen& o) {
    if (!world_) return;
    o.checkedFrame = frameNo_;
    const MapBake::Work work = o.bake.Update(queue_.items(), o.mapCenter, o.mapHalf, o.mapPx,
                                             o.mapHeight, 1.0f, MapLookKey());
    if (!work.any() && o.stripsLeft == 0) return;
    const int side = o.bake.texels();
    OffscreenFor(key, side, side);  // a new size makes a new texture, which Update draws whole
    glBindFramebuffer(GL_FRAMEBUFFER, o.fbo);
    WarmPrograms(kMapTarget, false);
    // Maps leave out what is under a metre across (posts, small parts), what moves, and the
    // fog: seen from high above, a map would otherwise drown in it. Snow is thinned too, or a
    // winter map is white on white.
    const bool fog = light_->fog;
    const SkyLook look = light_->look;
    light_->fog = false;
    light_->look.surfaceBlend.a *= 0.4f;
    mapStillOnly_ = true;
    const Vec3 eye = o.bake.view().Inverse().TransformPoint({0, 0, 0});
    std::vector<MapBake::Texels> blocks = work.blocks;
    // About four milliseconds for a whole picture at two render threads: one that nobody sees
    // yet goes in strips, so it does not land on top of the busy frame a level's HUD comes in.
    constexpr int kStrips = 4;
    if (work.whole && !o.mapReady) o.stripsLeft = kStrips;
    if (work.whole && o.mapReady) blocks = {{0, 0, side, side}};
    if (o.stripsLeft > 0) {
        const int k = kStrips - o.stripsLeft--;
        const int y0 = side * k / kStrips, y1 = side * (k + 1) / kStrips;
        blocks.push_back({0, y0, side, y1 - y0});
        o.mapReady = o.stripsLeft == 0;
    }
    glDepthMask(GL_TRUE);
    glClearColor(kMapGround.r, kMapGround.g, kMapGround.b, 1);
    for (const MapBake::Texels& b : blocks) {
        glViewport(b.x, b.y, b.width, b.height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(b.x, b.y, b.width, b.height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        // Only a block's own part of the world reaches the rasteriser.
        DrawView(*world_, o.bake.view(), o.bake.Projection(b), eye, false, false, false, 1.0f);
    }
    mapStillOnly_ = false;
    light_->fog = fog;
    light_->look = look;
    o.drawnFrame = frameNo_;
}

GlRenderer::MapPicture GlRenderer::MapView(const void* key, const Vec3& center, float yawDeg,
                                           float halfExtent, float height, int sizePx) {
    // A map is a view of the world like any other, shown at the world's share of the pixels.
    sizePx = std::clamp(int(std::lround(float(sizePx) * renderScale_)), 16, 2048);
    Offscreen& o = offscreen_[key];
    o.usedFrame = frameNo_;
    o.isMap = true;
    o.mapCenter = center;
    o.mapHalf = std::max(halfExtent, 1.0f);
    o.mapHeight = height;
    o.mapPx = sizePx;
    // Looking straight down, with the heading at the top of the picture.
    const Quat rot = Quat::AngleAxis(yawDeg, Vec3::Up()) * Quat::AngleAxis(90, Vec3::Right());
    const Mat4 view = Mat4::View(center + Vec3(0, height, 0), rot);
    o.viewProj =
        Mat4::Ortho(-o.mapHalf, o.mapHalf, -o.mapHalf, o.mapHalf, 1.0f, height + 50) * view;
    // A map's first frame, or a view that jumped off its picture (another level, the vehicle
    // put somewhere else): the picture is drawn at the start of the next frames, with the world,
    // not in the middle of the UI, where the rasteriser would have to finish it before the UI
    // could go on; until it is whole there is nothing to show.
    if (!o.fbo || !o.bake.Covers(center, o.mapHalf)) o.mapReady = false;
    if (!o.mapReady) return {};
    // The view's corners on the picture: both are straight down, so the one maps onto the
    // other by a turn, a shift and a scale, and three points tell it.
    const Mat4 toWorld = o.viewProj.Inverse();
    auto at = [&](float x, float y) { return o.bake.PictureAt(toWorld.TransformPoint({x, y, 0})); };
    const Vec3 c = at(0, 0);
    return {o.tex, c, at(1, 0) - c, at(0, 1) - c};
}

GLuint GlRenderer::TextureHandle(const Texture& texture) {
    return textures_->Get(texture, frameNo_);
}

Mat4 GlRenderer::MapViewProj(const void* key) const {
    auto it = offscreen_.find(key);
    return it == offscreen_.end() ? Mat4::Identity() : it->second.viewProj;
}

bool GlRenderer::SaveBackBuffer(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0) return false;
    std::vector<uint8_t> px(size_t(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // OpenGL rows start at the bottom; images start at the top. The frame is opaque whatever
    // alpha the blending left behind.
    const size_t row = size_t(width_) * 4;
    std::vector<uint8_t> out(px.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(px.data() + size_t(height_ - 1 - y) * row, row, out.data() + size_t(y) * row);
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return stbi_write_png(path.c_str(), width_, height_, 4, out.data(), int(row)) != 0;
}

}  // namespace furrow

/*
 * Holds the state of a surface and counts its changes. Each setter stores its value and then calls
 * Changed(), so a holder can compare version() with the number it last saw. The factories return
 * shared pointers, and edits through one reach every holder.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <atomic>

namespace furrow {

namespace {
// Atomic, so materials made on different threads still get distinct ids; numbering starts at 1.
std::atomic<uint64_t> nextMaterialId{1};
}

Material::Material(std::string name, const Color& color)
    : name_(std::move(name)), color_(color), id_(nextMaterialId++) {}

void Material::SetColor(const Color& c) {
    color_ = c;
    // The version rises even when the new value equals the old one.
    Changed();
}

void Material::SetTexture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    Changed();
}

void Material::SetTiling(float u, float v) {
    tilingU_ = u;
    tilingV_ = v;
    Changed();
}

void Material::SetShading(Shading s) {
    shading_ = s;
    Changed();
}

void Material::SetBlend(Blend b) {
    blend_ = b;
    Changed();
}

void Material::SetEmission(const Color& c) {
    emission_ = c;
    Changed();
}

void Material::SetGloss(float g) {
    gloss_ = std::clamp(g, 0.0f, 1.0f);
    Changed();
}

void Material::SetSky(const SkyLook& look) {
    sky_ = look;
    Changed();
}

void Material::SetDrawOrder(int order) {
    drawOrder_ = order;
    Changed();
}

std::shared_ptr<Material> Material::Clone(std::string newName) const {
    // The copy has its own id and stays at version 1, since the fields are written directly. The
    // texture itself is shared, not duplicated. A new field must be added to this list or clones
    // lose it.
    auto m = std::make_shared<Material>(std::move(newName), color_);
    m->texture_ = texture_;
    m->tilingU_ = tilingU_;
    m->tilingV_ = tilingV_;
    m->shading_ = shading_;
    m->blend_ = blend_;
    m->emission_ = emission_;
    m->gloss_ = gloss_;
    m->drawOrder_ = drawOrder_;
    m->sky_ = sky_;
    return m;
}

std::shared_ptr<Material> Material::Make(std::string name, const Color& color) {
    return std::make_shared<Material>(std::move(name), color);
}

std::shared_ptr<Material> Material::Sky(std::string name, const SkyLook& look) {
    auto m = std::make_shared<Material>(std::move(name), look.zenith);
    m->SetShading(Shading::Unlit);
    m->SetSky(look);
    return m;
}

}  // namespace furrow

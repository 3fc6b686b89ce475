#include "platform/render/MapBake.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace furrow {
namespace {

// A word at a time: the keys of every still thing in reach are worked out each frame.
uint64_t Mix(uint64_t h, uint64_t v) {
    v *= 0x87c37b91114253d5ull;
    v = (v << 31) | (v >> 33);
    h ^= v * 0x4cf5ad432745937full;
    h = (h << 27) | (h >> 37);
    return h * 5 + 0x52dce729;
}

// What an item looks like on the map: the same key means the same picture there.
uint64_t KeyOf(const DrawItem& it) {
    uint64_t h = Mix(reinterpret_cast<uintptr_t>(it.mesh), it.mesh->version());
    h = Mix(h, reinterpret_cast<uintptr_t>(it.material));
    h = Mix(h, it.material->version());
    uint32_t bits[16];
    std::memcpy(bits, it.model.m, sizeof bits);
    for (int i = 0; i < 16; i += 2) h = Mix(h, uint64_t(bits[i]) << 32 | bits[i + 1]);
    return h;
}

bool Overlap(const MapBake::Texels& a, const MapBake::Texels& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
}

MapBake::Texels Union(const MapBake::Texels& a, const MapBake::Texels& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

MapBake::Work MapBake::Update(const std::vector<DrawItem>& items, const Vec3& center,
                              float viewHalf, int viewPx, float height, float minRadius,
                              uint64_t lookKey) {
    Work work;
    viewHalf = std::max(viewHalf, 1.0f);
    viewPx = std::max(viewPx, 16);
    const int texels = std::clamp(int(std::lround(kReach * float(viewPx))), kMinTexels, kMaxTexels);
    const float half = kReach * viewHalf;
    const bool sameScale = texels_ == texels && half_ == half && height_ == height;
    // Drawn again a little before the view reaches the edge, so the frame that would need it
    // never has to wait for it.
    if (!sameScale || lookKey != lookKey_ || !Covers(center, viewHalf, viewHalf * 0.2f)) {
        texels_ = texels;
        half_ = half;
        density_ = float(texels) / (2 * half);
        height_ = height;
        lookKey_ = lookKey;
        Place(center, height);
        Record(items, minRadius, drawn_);
        work.whole = true;
        return work;
    }
    Record(items, minRadius, now_);
    const bool same = now_.size() == drawn_.size() &&
                      std::equal(now_.begin(), now_.end(), drawn_.begin(),
                                 [](const Drawn& a, const Drawn& b) { return a.key == b.key; });
    if (same) return work;
    // What was drawn and is no more, or is new: redraw where it was and where it is.
    sortedWas_ = drawn_;
    sortedNow_ = now_;
    std::sort(sortedWas_.begin(), sortedWas_.end());
    std::sort(sortedNow_.begin(), sortedNow_.end());
    std::vector<Texels> changed;
    auto add = [&](const Drawn& d) {
        Texels b = BlockOf(d);
        if (b.width <= 0 || b.height <= 0) return;
        // Blocks that touch become one, so no texel is drawn twice.
        for (size_t i = 0; i < changed.size();) {
            if (Overlap(changed[i], b)) {
                b = Union(changed[i], b);
                changed.erase(changed.begin() + long(i));
                i = 0;
            } else {
                ++i;
            }
        }
        changed.push_back(b);
    };
    size_t i = 0, j = 0;
    while (i < sortedWas_.size() || j < sortedNow_.size()) {
        if (j == sortedNow_.size() ||
            (i < sortedWas_.size() && sortedWas_[i].key < sortedNow_[j].key)) {
            add(sortedWas_[i++]);
        } else if (i == sortedWas_.size() || sortedNow_[j].key < sortedWas_[i].key) {
            add(sortedNow_[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    drawn_.swap(now_);
    long area = 0;
    for (const Texels& b : changed) area += long(b.width) * b.height;
    // A change over a good part of the picture (another level, the weather's snow) is drawn
    // whole: one pass costs less than many blocks that cover nearly all of it.
    if (area * 4 > long(texels_) * texels_) {
        work.whole = true;
        return work;
    }
    work.blocks = std::move(changed);
    return work;
}

void MapBake::Record(const std::vector<DrawItem>& items, float minRadius,
                     std::vector<Drawn>& out) const {
    out.clear();
    const float x0 = center_.x - half_, x1 = center_.x + half_;
    const float z0 = center_.z - half_, z1 = center_.z + half_;
    for (const DrawItem& it : items) {
        if (it.moving || it.radius < minRadius) continue;
        const Drawn d{0, it.center.x - it.radius, it.center.z - it.radius, it.center.x + it.radius,
                      it.center.z + it.radius};
        if (d.x1 < x0 || d.x0 > x1 || d.z1 < z0 || d.z0 > z1) continue;
        out.push_back(d);
        out.back().key = KeyOf(it);
    }
}

void MapBake::Place(const Vec3& center, float height) {
    // On whole texels, so the picture's grid stays put between two drawings of it.
    center_ = {std::round(center.x * density_) / density_, center.y,
               std::round(center.z * density_) / density_};
    const Quat down = Quat::AngleAxis(90, Vec3::Right());
    view_ = Mat4::View(center_ + Vec3(0, height, 0), down);
    proj_ = Projection();
    viewProj_ = proj_ * view_;
}

Mat4 MapBake::Projection(const Texels& b) const {
    const float t = 2 * half_ / float(std::max(texels_, 1));
    return Mat4::Ortho(-half_ + float(b.x) * t, -half_ + float(b.x + b.width) * t,
                       -half_ + float(b.y) * t, -half_ + float(b.y + b.height) * t, 1.0f,
                       height_ + 50);
}

Vec3 MapBake::PictureAt(const Vec3& world) const {
    const Vec3 n = viewProj_.TransformPoint(world);
    return {(n.x + 1) * 0.5f, (n.y + 1) * 0.5f, 0};
}

bool MapBake::Covers(const Vec3& center, float viewHalf, float spare) const {
    if (texels_ == 0) return false;
    const float room = half_ - viewHalf - spare - 2 / density_;  // two texels spare for the filter
    return std::fabs(center.x - center_.x) <= room && std::fabs(center.z - center_.z) <= room;
}

MapBake::Texels MapBake::BlockOf(const Drawn& d) const {
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (float x : {d.x0, d.x1})
        for (float z : {d.z0, d.z1}) {
            const Vec3 p = PictureAt({x, center_.y, z});
            u0 = std::min(u0, p.x);
            u1 = std::max(u1, p.x);
            v0 = std::min(v0, p.y);
            v1 = std::max(v1, p.y);
        }
    // A texel more all round: the edge texels a drawing touches are its neighbours' too.
    const float s = float(texels_);
    const int x0 = std::clamp(int(std::floor(u0 * s)) - 1, 0, texels_);
    const int y0 = std::clamp(int(std::floor(v0 * s)) - 1, 0, texels_);
    const int x1 = std::clamp(int(std::ceil(u1 * s)) + 1, 0, texels_);
    const int y1 = std::clamp(int(std::ceil(v1 * s)) + 1, 0, texels_);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace furrow

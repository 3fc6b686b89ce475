/*
 * Stores RGBA8 images in memory and paints simple procedural ones. The pattern functions each fill
 * a byte buffer through Put and hand it to the constructor, which goes through SetPixels, so size
 * limits and padding are applied in one place. Every texture takes a fresh id from a shared
 * counter, and edits raise its version, so a cache can tell both which image it holds and whether
 * it is stale.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace furrow {

namespace {
// Atomic, so textures created on different threads still get different ids.
std::atomic<uint64_t> nextTextureId{1};

// Writes texel i with the lowest byte of the packed colour first, whatever the machine's byte
// order. The index is not checked, so callers must keep it inside the buffer.
void Put(std::vector<uint8_t>& px, size_t i, const Color& c) {
    uint32_t v = c.ToRgba8();
    px[i * 4 + 0] = uint8_t(v);
    px[i * 4 + 1] = uint8_t(v >> 8);
    px[i * 4 + 2] = uint8_t(v >> 16);
    px[i * 4 + 3] = uint8_t(v >> 24);
}
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), id_(nextTextureId++) {
    SetPixels(width, height, std::move(rgba));
    // SetPixels has just raised the version; a new texture starts again from 1.
    version_ = 1;
}

Color Texture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0, 0, 0, 0);
    // Widening y first keeps the product from overflowing int on large images.
    size_t i = (size_t(y) * width_ + x) * 4;
    return Color(pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f,
                 pixels_[i + 3] / 255.0f);
}

void Texture::SetPixel(int x, int y, const Color& c) {
    // A write outside the image changes nothing, so the version stays put and no new upload is
    // caused.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Put(pixels_, size_t(y) * width_ + x, c);
    ++version_;
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    // A size of zero or less becomes 1, so there is always at least one texel.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // A short buffer is padded with opaque white rather than read past its end.
    rgba.resize(size_t(width_) * height_ * 4, 255);
    pixels_ = std::move(rgba);
    ++version_;
}

std::shared_ptr<Texture> Texture::Solid(std::string name, const Color& c) {
    std::vector<uint8_t> px(4 * 4 * 4);
    for (size_t i = 0; i < 16; ++i) Put(px, i, c);
    return std::make_shared<Texture>(std::move(name), 4, 4, std::move(px));
}

std::shared_ptr<Texture> Texture::Stripes(std::string name, int size, const Color& a,
                                          const Color& b, int stripeWidth, bool horizontal) {
    size = std::max(size, 2);
    stripeWidth = std::max(stripeWidth, 1);
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // With stripeWidth 4, rows or columns 0 to 3 give k = 0 and colour a, 4 to 7 give k =
            // 1 and colour b.
            int k = (horizontal ? y : x) / stripeWidth;
            Put(px, size_t(y) * size + x, (k & 1) ? b : a);
        }
    return std::make_shared<Texture>(std::move(name), size, size, std::move(px));
}

std::shared_ptr<Texture> Texture::Checker(std::string name, int size, const Color& a,
                                          const Color& b, int cells) {
    size = std::max(size, 2);
    cells = std::clamp(cells, 1, size);
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The parity of column plus row picks the colour. With size 8 and 2 cells, texel (5,
            // 1) is in column 1, row 0, so k = 1 and it gets b.
            int k = (x * cells / size) + (y * cells / size);
            Put(px, size_t(y) * size + x, (k & 1) ? b : a);
        }
    return std::make_shared<Texture>(std::move(name), size, size, std::move(px));
}

std::shared_ptr<Texture> Texture::Blotches(std::string name, int size, const Color& a,
                                           const Color& b, uint32_t seed) {
    size = std::max(size, 8);
    // A few random blobs, wrapped at the edges so the pattern tiles.
    struct Blob {
        float x, y, r;
    };
    std::vector<Blob> blobs;
    blobs.reserve(9);
    uint32_t s = seed * 747796405u + 2891336453u;
    auto next = [&s] {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xFFFFFF) / float(0xFFFFFF);
    };
    // Values in braces are evaluated left to right, so x, y and r draw from the generator in a
    // fixed order and a seed repeats its pattern.
    for (int i = 0; i < 9; ++i)
        blobs.push_back({next() * size, next() * size, (0.08f + 0.1f * next()) * size});
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool in = false;
            for (const Blob& bl : blobs) {
                float dx = std::fabs(x - bl.x), dy = std::fabs(y - bl.y);
                // Takes the shorter way round the edge: at size 64, a blob at 60 is 6 away from
                // texel 2, not 58.
                dx = std::min(dx, size - dx);
                dy = std::min(dy, size - dy);
                // Weighting the vertical distance makes blobs wider than they are tall.
                if (dx * dx + dy * dy * 1.6f < bl.r * bl.r) in = true;
            }
            Put(px, size_t(y) * size + x, in ? b : a);
        }
    return std::make_shared<Texture>(std::move(name), size, size, std::move(px));
}

std::shared_ptr<Texture> Texture::Noise(std::string name, int size, const Color& a, const Color& b,
                                        int cells, uint32_t seed) {
    size = std::max(size, 8);
    cells = std::clamp(cells, 1, size);
    // Gives a repeatable value from 0 to 1 for a lattice point. Wrapping the coordinates makes
    // column `cells` equal column 0, which is why the image tiles.
    auto lattice = [&](int x, int y) {
        x = ((x % cells) + cells) % cells;
        y = ((y % cells) + cells) % cells;
        uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
    };
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Position in lattice cells: at size 64 with 8 cells, x = 18 gives 2.25, so ix is 2
            // and tx 0.25.
            float fx = float(x) * cells / size, fy = float(y) * cells / size;
            int ix = int(fx), iy = int(fy);
            float tx = fx - ix, ty = fy - iy;
            // Easing the fraction (0.25 becomes about 0.16) flattens the slope at lattice points,
            // so cell borders do not show as creases.
            tx = tx * tx * (3 - 2 * tx);
            ty = ty * ty * (3 - 2 * ty);
            float v0 = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
            float v1 = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
            Put(px, size_t(y) * size + x, Color::Lerp(a, b, v0 + (v1 - v0) * ty));
        }
    return std::make_shared<Texture>(std::move(name), size, size, std::move(px));
}

std::shared_ptr<Texture> Texture::Band(std::string name, int size, const Color& a, const Color& b,
                                       const Color& c) {
    size = std::max(size, 8);
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float f = float(y) / size;
            Color col = a;
            if (f > 0.38f && f < 0.62f) col = b;
            // Tested last so the trim wins where it overlaps the band: at size 256, row 98 has f
            // of about 0.383, which lies in both and gets c.
            if (std::fabs(f - 0.36f) < 0.025f || std::fabs(f - 0.64f) < 0.025f) col = c;
            Put(px, size_t(y) * size + x, col);
        }
    return std::make_shared<Texture>(std::move(name), size, size, std::move(px));
}

}  // namespace furrow

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace furrow {

/// An RGBA8 image kept on the CPU; the renderer uploads it when first used and again whenever
/// its version changes. Shared between materials through std::shared_ptr.
class Texture {
  public:
    enum class Filter { Nearest, Linear };

    /// `rgba` holds width * height * 4 bytes, rows from the top.
    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    /// Replaces the whole image (may change its size).
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);

    Filter filter = Filter::Linear;
    bool repeat = true;
    bool mipmaps = true;

    /// Unique for the life of the process (renderer caches key on it, never on the address).
    uint64_t id() const { return id_; }
    /// Changes whenever the pixels change.
    uint64_t version() const { return version_; }

    // Procedural images in flat colours (no noisy photos).
    static std::shared_ptr<Texture> Solid(std::string name, const Color& c);
    /// Stripes of `stripeWidth` texels across `size`; `horizontal` runs them along x.
    static std::shared_ptr<Texture> Stripes(std::string name, int size, const Color& a,
                                            const Color& b, int stripeWidth, bool horizontal);
    static std::shared_ptr<Texture> Checker(std::string name, int size, const Color& a,
                                            const Color& b, int cells);
    /// Soft blotches of `b` over `a` (a camouflage paint), repeatable for a seed.
    static std::shared_ptr<Texture> Blotches(std::string name, int size, const Color& a,
                                             const Color& b, uint32_t seed);
    /// Smooth value noise between `a` and `b` with `cells` blobs across, tiling seamlessly
    /// (gentle variation for lawns and soil, never speckle).
    static std::shared_ptr<Texture> Noise(std::string name, int size, const Color& a,
                                          const Color& b, int cells, uint32_t seed);
    /// Paint with a band of `b` across the middle and a thin trim line of `c`.
    static std::shared_ptr<Texture> Band(std::string name, int size, const Color& a, const Color& b,
                                         const Color& c);

  private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace furrow

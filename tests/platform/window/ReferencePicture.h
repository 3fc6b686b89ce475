#pragma once
// A screenshot held against the picture checked in for it under tests/reference/NAME.png, so a
// wrong picture fails, not only a flat one. Both are shrunk to the reference's small size (an
// area average), which also evens out the few pixels the software rasteriser draws differently
// from one thread count to the next, then compared twice: the share of pixels that differ
// plainly in colour, over the whole picture and in any small patch, and the structural
// similarity (SSIM) of the grey pictures, which falls when shapes move, vanish or appear.
//
// FURROW_UPDATE_REFERENCES=1 writes the shrunk screenshots as the new references (after a change
// to the looks, checked by eye). A failed comparison leaves the screenshot and a picture of the
// difference in FURROW_FAILED_SHOTS_DIR for inspection.
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace furrow {

/// An RGB picture in memory.
struct RgbPicture {
    int width = 0, height = 0;
    std::vector<float> rgb;  // 0..255, row by row

    static RgbPicture Load(const std::string& path) {
        RgbPicture p;
        int channels = 0;
        unsigned char* px = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
        if (!px) return {};
        p.rgb.assign(px, px + size_t(p.width) * size_t(p.height) * 3);
        stbi_image_free(px);
        return p;
    }

    bool Save(const std::string& path) const {
        std::vector<unsigned char> bytes(rgb.size());
        for (size_t i = 0; i < rgb.size(); ++i)
            bytes[i] = (unsigned char)std::clamp(std::lround(rgb[i]), 0L, 255L);
        return stbi_write_png(path.c_str(), width, height, 3, bytes.data(), width * 3) != 0;
    }

    /// The picture averaged down to w x h: each target pixel is the mean of the source area it
    /// covers (partly covered source pixels count by the share covered).
    RgbPicture Shrunk(int w, int h) const {
        RgbPicture out{w, h, std::vector<float>(size_t(w) * size_t(h) * 3, 0.f)};
        const double sx = double(width) / w, sy = double(height) / h;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                double sum[3] = {0, 0, 0}, weight = 0;
                for (int v = int(y * sy); v < std::min(height, int(std::ceil((y + 1) * sy))); ++v) {
                    const double wy = std::min(v + 1.0, (y + 1) * sy) - std::max(double(v), y * sy);
                    for (int u = int(x * sx); u < std::min(width, int(std::ceil((x + 1) * sx)));
                         ++u) {
                        const double wx =
                            std::min(u + 1.0, (x + 1) * sx) - std::max(double(u), x * sx);
                        const float* p = &rgb[(size_t(v) * size_t(width) + size_t(u)) * 3];
                        for (int c = 0; c < 3; ++c) sum[c] += p[c] * wx * wy;
                        weight += wx * wy;
                    }
                }
                for (int c = 0; c < 3; ++c)
                    out.rgb[(size_t(y) * size_t(w) + size_t(x)) * 3 + c] = float(sum[c] / weight);
            }
        }
        return out;
    }

    std::vector<float> Grey() const {
        std::vector<float> g(size_t(width) * size_t(height));
        for (size_t i = 0; i < g.size(); ++i)
            g[i] = 0.299f * rgb[i * 3] + 0.587f * rgb[i * 3 + 1] + 0.114f * rgb[i * 3 + 2];
        return g;
    }
};

/// How a screenshot compares with its reference.
struct ReferenceMatch {
    // A pixel differs when one of its channels is off by more than this (of 255) at the
    // reference's size: far beyond rasteriser noise, well within any change a player would see.
    static constexpr float kPixelTolerance = 40.f;
    // At most this share of the pixels may differ (a small moving part, a digit of the clock)...
    static constexpr double kMaxDifferingShare = 0.02;
    // ...and at most this share of any 8x8 patch, so a missing button or a moved object fails
    // even where it is small beside the whole picture.
    static constexpr double kMaxPatchDifferingShare = 0.25;
    // The grey pictures' structural similarity must reach this (1 = the same picture).
    static constexpr double kMinSimilarity = 0.90;

    std::string problem;  // empty when the screenshot matches
    double differingShare = 0;
    double worstPatchShare = 0;  // the share of differing pixels in the worst 8x8 patch
    double similarity = 0;

    bool matches() const { return problem.empty(); }
};

/// Mean SSIM over 8x8 windows a half window apart, on 0..255 grey pictures of equal size.
inline double StructuralSimilarity(const std::vector<float>& a, const std::vector<float>& b, int w,
                                   int h) {
    constexpr int kWin = 8, kStep = 4;
    constexpr double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    double total = 0;
    int windows = 0;
    for (int y = 0; y + kWin <= h; y += kStep) {
        for (int x = 0; x + kWin <= w; x += kStep) {
            double ma = 0, mb = 0, va = 0, vb = 0, cov = 0;
            for (int v = y; v < y + kWin; ++v)
                for (int u = x; u < x + kWin; ++u) {
                    ma += a[size_t(v) * size_t(w) + size_t(u)];
                    mb += b[size_t(v) * size_t(w) + size_t(u)];
                }
            constexpr double n = kWin * kWin;
            ma /= n;
            mb /= n;
            for (int v = y; v < y + kWin; ++v)
                for (int u = x; u < x + kWin; ++u) {
                    const double da = a[size_t(v) * size_t(w) + size_t(u)] - ma;
                    const double db = b[size_t(v) * size_t(w) + size_t(u)] - mb;
                    va += da * da;
                    vb += db * db;
                    cov += da * db;
                }
            va /= n - 1;
            vb /= n - 1;
            cov /= n - 1;
            total +=
                ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
            ++windows;
        }
    }
    return windows ? total / windows : 0;
}

/// Compares a screenshot with a reference picture of the same shape, at the reference's size;
/// diff (when given) receives their difference, four times brighter.
inline ReferenceMatch ComparePictures(const RgbPicture& shot, const RgbPicture& ref,
                                      RgbPicture* diff = nullptr) {
    ReferenceMatch m;
    const RgbPicture small = shot.Shrunk(ref.width, ref.height);
    if (diff) *diff = RgbPicture{ref.width, ref.height, std::vector<float>(ref.rgb.size())};
    std::vector<unsigned char> off(size_t(ref.width) * size_t(ref.height));
    for (size_t i = 0; i < off.size(); ++i) {
        float worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const float d = std::abs(small.rgb[i * 3 + c] - ref.rgb[i * 3 + c]);
            worst = std::max(worst, d);
            if (diff) diff->rgb[i * 3 + c] = std::min(255.f, d * 4);
        }
        off[i] = worst > ReferenceMatch::kPixelTolerance;
    }
    m.differingShare = double(std::count(off.begin(), off.end(), 1)) / double(off.size());
    constexpr int kPatch = 8;
    for (int y = 0; y + kPatch <= ref.height; y += kPatch / 2)
        for (int x = 0; x + kPatch <= ref.width; x += kPatch / 2) {
            int count = 0;
            for (int v = y; v < y + kPatch; ++v)
                for (int u = x; u < x + kPatch; ++u)
                    count += off[size_t(v) * size_t(ref.width) + size_t(u)];
            m.worstPatchShare = std::max(m.worstPatchShare, count / double(kPatch * kPatch));
        }
    m.similarity = StructuralSimilarity(small.Grey(), ref.Grey(), ref.width, ref.height);
    if (m.differingShare > ReferenceMatch::kMaxDifferingShare ||
        m.worstPatchShare > ReferenceMatch::kMaxPatchDifferingShare ||
        m.similarity < ReferenceMatch::kMinSimilarity)
        m.problem = "differs from its reference: " + std::to_string(m.differingShare * 100) +
                    " % of pixels off (" + std::to_string(m.worstPatchShare * 100) +
                    " % in the worst patch), structural similarity " + std::to_string(m.similarity);
    return m;
}

/// Compares the screenshot at shotPath with tests/reference/NAME.png (see the file comment).
inline ReferenceMatch CompareWithReference(const std::string& shotPath, const std::string& name) {
    namespace fs = std::filesystem;
    ReferenceMatch m;
    const RgbPicture shot = RgbPicture::Load(shotPath);
    if (shot.rgb.empty()) {
        m.problem = "the screenshot " + shotPath + " is not a picture";
        return m;
    }
    const std::string refPath = std::string(FURROW_REFERENCE_DIR) + "/" + name + ".png";
    const char* update = std::getenv("FURROW_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        // Reference pictures are 160 pixels wide: enough for every shape a player would miss.
        const int w = 160, h = std::max(1, int(std::lround(160.0 * shot.height / shot.width)));
        fs::create_directories(FURROW_REFERENCE_DIR);
        if (!shot.Shrunk(w, h).Save(refPath)) m.problem = "could not write " + refPath;
        return m;
    }
    const RgbPicture ref = RgbPicture::Load(refPath);
    if (ref.rgb.empty()) {
        m.problem = "no reference picture " + refPath + " (FURROW_UPDATE_REFERENCES=1 writes it)";
        return m;
    }
    if (std::abs(double(shot.width) / shot.height - double(ref.width) / ref.height) > 0.02) {
        m.problem = "the screenshot's shape " + std::to_string(shot.width) + "x" +
                    std::to_string(shot.height) + " is not the reference's";
        return m;
    }
    RgbPicture diff;
    m = ComparePictures(shot, ref, &diff);
    std::printf("%s: %.2f %% of pixels off (%.0f %% in the worst patch), similarity %.4f\n",
                name.c_str(), m.differingShare * 100, m.worstPatchShare * 100, m.similarity);
    if (!m.matches()) {
        const fs::path out = FURROW_FAILED_SHOTS_DIR;
        fs::create_directories(out);
        fs::copy_file(shotPath, out / (name + "-actual.png"), fs::copy_options::overwrite_existing);
        diff.Save((out / (name + "-diff.png")).string());
        m.problem =
            name + " " + m.problem + "; see " + (out / name).string() + "-actual.png and -diff.png";
    }
    return m;
}

}  // namespace furrow

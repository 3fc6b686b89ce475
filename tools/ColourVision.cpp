// Shows a screenshot as players with protanopia and deuteranopia see it (the simulation matrices
// of Machado, Oliveira and Fernandes, 2009, at full severity, applied in linear RGB), so a look
// at the pictures tells whether markers differ by more than their colour.
//
//   furrow_colour_vision IN.png OUT [X,Y ...]
//
// writes OUT-protanopia.png and OUT-deuteranopia.png, and prints the colour at each X,Y as seen
// with normal vision and with each of the two.
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

struct Vision {
    const char* name;
    Matrix m;
};

constexpr Vision kVisions[] = {
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}}},
};

float ToLinear(unsigned char c) {
    const float v = float(c) / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

unsigned char ToSrgb(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    const float s = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
    return static_cast<unsigned char>(std::lround(s * 255.0f));
}

std::array<unsigned char, 3> Seen(const Matrix& m, const unsigned char* rgb) {
    const float in[3] = {ToLinear(rgb[0]), ToLinear(rgb[1]), ToLinear(rgb[2])};
    std::array<unsigned char, 3> out{};
    for (int row = 0; row < 3; ++row)
        out[size_t(row)] = ToSrgb(m[size_t(row)][0] * in[0] + m[size_t(row)][1] * in[1] +
                                  m[size_t(row)][2] * in[2]);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s IN.png OUT [X,Y ...]\n", argv[0]);
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &channels, 3);
    if (!px) {
        std::fprintf(stderr, "%s: cannot read: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    const std::vector<unsigned char> picture(px, px + size_t(w) * size_t(h) * 3);
    stbi_image_free(px);

    std::vector<std::pair<int, int>> points;
    for (int i = 3; i < argc; ++i) {
        int x = -1, y = -1;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= w || y >= h) {
            std::fprintf(stderr, "%s: not a point inside the %dx%d picture\n", argv[i], w, h);
            return 2;
        }
        points.emplace_back(x, y);
    }

    for (const Vision& v : kVisions) {
        std::vector<unsigned char> out(picture.size());
        for (size_t i = 0; i < picture.size(); i += 3) {
            const auto c = Seen(v.m, &picture[i]);
            std::copy(c.begin(), c.end(), out.begin() + std::ptrdiff_t(i));
        }
        const std::string path = std::string(argv[2]) + "-" + v.name + ".png";
        if (!stbi_write_png(path.c_str(), w, h, 3, out.data(), w * 3)) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    for (const auto& [x, y] : points) {
        const unsigned char* c = &picture[(size_t(y) * size_t(w) + size_t(x)) * 3];
        std::printf("%d,%d  normal #%02X%02X%02X", x, y, c[0], c[1], c[2]);
        for (const Vision& v : kVisions) {
            const auto s = Seen(v.m, c);
            std::printf("  %s #%02X%02X%02X", v.name, s[0], s[1], s[2]);
        }
        std::printf("\n");
    }
    return 0;
}

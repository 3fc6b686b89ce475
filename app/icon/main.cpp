// furrow_icon SIZE FILE: writes the game's icon as a SIZE x SIZE PNG.
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/IconPainter.h"

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: furrow_icon SIZE FILE  (SIZE 16..1024)\n");
        return 2;
    }
    const auto pixels = furrow::IconPainter::Paint(size);
    if (!stbi_write_png(argv[2], size, size, 4, pixels.data(), size * 4)) {
        std::fprintf(stderr, "furrow_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

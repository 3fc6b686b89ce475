// The baked outlines of light text: every character the game writes has one, and a halo draws
// the same dark rim the five copies it replaces drew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/ui/paint/TextHalos.h"
#include "tests/platform/window/DrawListPicture.h"
#include "tests/platform/window/HeadlessImGui.h"

namespace furrow {
namespace {

using test::DrawListPicture;

constexpr ImWchar kRanges[] = {0x0020, 0x007E, 0x2013, 0x2013, 0x2026, 0x2026, 0x20AC, 0x20AC, 0};

struct TextHalosTest : ::testing::Test {
    test::HeadlessImGui imgui;
    TextHalos halos;
    std::vector<ImFont*> fonts;

    // Sizes from the smallest label at 720p to the largest title at 4K, and 50 pixels, where
    // the outline is three whole pixels.
    void SetUp() override {
        for (float px : {15.0f, 27.0f, 50.0f, 192.0f})
            for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
                fonts.push_back(imgui.AddFont(file, px));
        halos.Reserve(imgui.atlas(), kRanges);
        imgui.Build();
        halos.Bake(imgui.atlas());
    }
    DrawListPicture Picture(const ImDrawList& dl) {
        DrawListPicture p(480, 120);
        p.Draw(dl, imgui.atlas().TexPixelsAlpha8, imgui.atlas().TexWidth, imgui.atlas().TexHeight);
        return p;
    }
};

TEST_F(TextHalosTest, EveryCharacterTheGameWritesHasAHaloInEveryFont) {
    for (ImFont* font : fonts) {
        SCOPED_TRACE(font->FontSize);
        for (ImWchar c = 0x21; c <= 0x7E; ++c) EXPECT_TRUE(halos.Has(font, c)) << char(c);
        for (ImWchar c : {ImWchar(0x2013), ImWchar(0x2026), ImWchar(0x20AC)})
            EXPECT_TRUE(halos.Has(font, c)) << c;
    }
}

TEST_F(TextHalosTest, AHaloDrawsWhatTheFiveCopiesDrew) {
    // Placed half a pixel off the grid, where the old copies landed exactly the outline width
    // (three pixels) out and the drop shadow seven pixels down.
    const char* text = "Level: 1 \xE2\x80\xA6 00:09";
    const ImU32 dark = IM_COL32(20, 28, 36, 255), white = IM_COL32_WHITE;
    for (ImFont* font : {fonts[4], fonts[5]}) {
        SCOPED_TRACE(font->FontSize);
        ASSERT_FLOAT_EQ(TextHalos::OutlinePx(font->FontSize), 3.0f);
        const ImVec2 at(20.5f, 30.5f);
        auto copies = imgui.List();
        const ImU32 shade = IM_COL32(20, 28, 36, int(255 * TextHalos::kShade));
        for (ImVec2 d :
             {ImVec2(-3, -3), ImVec2(3, -3), ImVec2(-3, 3), ImVec2(3, 3), ImVec2(0, 6.6f)})
            copies->AddText(font, font->FontSize, ImVec2(at.x + d.x, at.y + d.y), shade, text);
        copies->AddText(font, font->FontSize, at, white, text);
        auto halo = imgui.List();
        ASSERT_TRUE(
            halos.AddText(*halo, font, font->FontSize, at, dark, text, text + strlen(text)));
        halo->AddText(font, font->FontSize, at, white, text);
        // A copy's glyph quad cut the filtered edge of its last texel column off; the halo keeps
        // that sliver of half a pixel. Nothing else may differ.
        DrawListPicture a = Picture(*halo), b = Picture(*copies);
        EXPECT_LT(DrawListPicture::MaxDifference(a, b), 0.25f);
        EXPECT_LT(DrawListPicture::MeanAlphaDifference(a, b), 0.01f);
    }
}

TEST_F(TextHalosTest, ALineWithACharacterWithoutAHaloIsLeftToTheCaller) {
    auto dl = imgui.List();
    const char* text = "Caf\xC3\xA9";  // U+00E9 is in the font but not among the haloed characters
    EXPECT_FALSE(halos.AddText(*dl, fonts[0], 15, ImVec2(10, 10), IM_COL32_BLACK, text,
                               text + strlen(text)));
    EXPECT_EQ(dl->VtxBuffer.Size, 0);
}

}  // namespace
}  // namespace furrow

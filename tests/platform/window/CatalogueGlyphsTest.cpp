// Every character of every shipped translation is baked into the font atlas: in the glyph
// ranges the game asks for, and in both bundled fonts.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>

#include "HeadlessImGui.h"
#include "platform/i18n/Translator.h"
#include "platform/window/ImGuiLayer.h"

namespace furrow {
namespace {

bool InRanges(unsigned c) {
    // The ranges are a flat list of first and last pairs, both ends included, closed by a zero in
    // place of a first.
    for (const ImWchar* r = ImGuiLayer::GlyphRanges(); r[0]; r += 2)
        if (c >= r[0] && c <= r[1]) return true;
    return false;
}

TEST(CatalogueGlyphs, EveryCharacterOfEveryCatalogueIsInTheAtlasOfBothFonts) {
    test::HeadlessImGui imgui;
    ImFont* regular = imgui.AddFont("DejaVuSans.ttf", 22);
    ImFont* bold = imgui.AddFont("DejaVuSans-Bold.ttf", 22);
    ASSERT_TRUE(regular && bold);
    // Both fonts must be added before this, since glyphs can be looked up only once the atlas is
    // built.
    imgui.Build();
    const std::string folder = Translator::CatalogueFolder();
    const std::vector<std::string> languages = Translator::Available(folder);
    ASSERT_GE(languages.size(), 6u) << "English and five catalogues in " << folder;
    for (const std::string& code : languages) {
        if (code == Translator::kEnglish) continue;
        MessageCatalog catalog;
        std::string error;
        ASSERT_TRUE(catalog.Load(folder + "/" + code + ".mo", error)) << error;
        EXPECT_GT(catalog.size(), 100u) << code;
        for (const auto& [id, text] : catalog.entries()) {
            for (const char* p = text.c_str(); *p;) {
                unsigned c = 0;
                // Returns the bytes used: "é" is C3 A9, so c becomes 0xE9 and p moves on by 2. A
                // result of 0 would loop for ever, hence the assert.
                const int n = ImTextCharFromUtf8(&c, p, nullptr);
                ASSERT_GT(n, 0);
                p += n;
                if (c == '\n') continue;
                EXPECT_TRUE(InRanges(c)) << code << ": U+" << std::hex << c << " of \"" << text
                                         << "\" is outside the atlas's ranges";
                // The plain FindGlyph answers with the fallback glyph for a missing character,
                // which would hide the gap. The ranges are checked with the full code point,
                // before ImWchar can narrow it.
                EXPECT_TRUE(regular->FindGlyphNoFallback(ImWchar(c)) &&
                            bold->FindGlyphNoFallback(ImWchar(c)))
                    << code << ": U+" << std::hex << c << " of \"" << text << "\" has no glyph";
            }
        }
    }
}

}  // namespace
}  // namespace furrow

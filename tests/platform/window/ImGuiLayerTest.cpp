// The UI's font atlas in a real window: one texture, one byte a texel, and no copy of its pixels
// kept in memory; a rebuilt atlas replaces the texture. Needs a display (run under xvfb-run);
// without one the tests skip.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <memory>

#include "platform/core/World.h"
#include "platform/window/Window.h"
#include "platform/window/WindowBackend.h"
#include "tests/platform/window/TestDisplay.h"

namespace furrow {
namespace {

struct AtlasTexture {
    GLuint name = 0;
    GLint width = 0, height = 0, format = 0;
};

// Level parameters are read through the binding point, so the texture is bound for the queries and
// the earlier binding put back, leaving the backend's GL state as it was. Needs a current GL
// context.
AtlasTexture Describe(GLuint name) {
    AtlasTexture t;
    t.name = name;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &t.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &t.height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &t.format);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    return t;
}

/// Every live texture of the atlas's size (names are handed out from 1 up).
int TexturesOfAtlasSize() {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    int n = 0;
    for (GLuint name = 1; name < 4096; ++name) {
        // Describe() binds the name, which for an unused one would create a texture or raise a GL
        // error.
        if (!glIsTexture(name)) continue;
        const AtlasTexture t = Describe(name);
        if (t.width == atlas.TexWidth && t.height == atlas.TexHeight) ++n;
    }
    return n;
}

// Each test calls Open() first, then Frames() to let the UI run before looking at the atlas. The
// backend is declared after the world, so it is destroyed before it.
struct FontAtlasWindow : ::testing::Test {
    World world;
    std::unique_ptr<WindowBackend> backend;

    bool Open() {
        WindowOptions o;
        o.vsync = false;
        o.audio = false;
        o.shadows = false;
        backend = std::make_unique<WindowBackend>(o);
        return backend->Open(world);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) backend->Step(world, 1.0 / 60.0);
    }
    void TearDown() override {
        // Null when a test skipped for want of a display. After a failed Open() the backend exists
        // and is still closed here.
        if (backend) backend->Close();
    }
};

TEST_F(FontAtlasWindow, IsOneTextureOfOneByteATexelWithNoPixelsKeptBeside) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    Frames(3);
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    ASSERT_TRUE(atlas.IsBuilt());
    // TexID carries the GL texture name in a pointer-sized value; the step through intptr_t is
    // needed because a pointer cannot be cast straight to a narrower integer.
    const auto name = GLuint(reinterpret_cast<intptr_t>(atlas.TexID));
    ASSERT_TRUE(glIsTexture(name));
    const AtlasTexture t = Describe(name);
    EXPECT_EQ(t.width, atlas.TexWidth);
    EXPECT_EQ(t.height, atlas.TexHeight);
    EXPECT_EQ(t.format, GL_R8);
    EXPECT_EQ(TexturesOfAtlasSize(), 1);
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
    EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
}

TEST_F(FontAtlasWindow, RebuiltForANewSizeReplacesTheOldTexture) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    Frames(3);
    // Copied by value, because the atlas's own TexID changes on a rebuild.
    const ImTextureID before = ImGui::GetIO().Fonts->TexID;
    const int heightBefore = ImGui::GetIO().Fonts->TexHeight;
    backend->window()->SetSize(1920, 1080);
    Frames(3);
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    int w = 0, h = 0;
    backend->window()->DrawableSize(w, h);
    if (h != 1080) GTEST_SKIP() << "the display did not grant the new size";
    // Must hold before the old name is tested below, or that test would look at the live texture.
    // It also needs the old texture to outlive the making of the new one, since GL may hand out a
    // freed name again.
    ASSERT_NE(atlas.TexID, before);
    EXPECT_GT(atlas.TexHeight, heightBefore);
    EXPECT_FALSE(glIsTexture(GLuint(reinterpret_cast<intptr_t>(before))));
    // Counts at the new atlas size, so a leftover of the old size is caught by the check above,
    // not here.
    EXPECT_EQ(TexturesOfAtlasSize(), 1);
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
}

}  // namespace
}  // namespace furrow

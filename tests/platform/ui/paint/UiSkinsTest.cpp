// Widget skins in a real window: a piece that stands still becomes one quad, a changed piece is
// drawn as triangles again until it settles, a skin looks like the piece drawn directly, and the
// places of dropped skins go to new ones.
// Needs a display (run under xvfb-run); without one the tests skip.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/paint/UiSkins.h"
#include "platform/window/ImGuiLayer.h"
#include "platform/window/WindowBackend.h"
#include "tests/platform/window/TestDisplay.h"

namespace furrow {
namespace {

struct UiSkinsWindow : ::testing::Test {
    World world;
    std::unique_ptr<WindowBackend> backend;
    std::unique_ptr<UiSkins> skins;
    ImU32 face = IM_COL32(46, 158, 62, 230);
    std::function<void(ImGuiLayer&)> overlay;

    bool Open() {
        WindowOptions o;
        o.width = 1280;
        o.height = 720;
        o.vsync = false;
        o.resizable = false;
        o.audio = false;
        o.shadows = false;
        backend = std::make_unique<WindowBackend>(o);
        if (!backend->Open(world)) return false;
        skins = std::make_unique<UiSkins>();
        backend->onDrawOverlay = [this](ImGuiLayer& imgui) {
            if (overlay) overlay(imgui);
            skins->EndFrame();
        };
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) backend->Step(world, 1.0 / 60.0);
    }
    // The window's next frame, the skinned piece at (50, 100) against its plain copy 300 pixels
    // to the right: the largest colour difference between the two, or -1 when no picture came.
    int WorstDifferenceOfTheTwoCopies(const char* name) {
        const std::string path =
            (std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".png"))
                .string();
        if (!backend->SaveScreenshot(path)) return -1;
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
        std::filesystem::remove(path);
        if (!px) return -1;
        int worst = 0;
        for (int y = 95; y < 200; ++y)
            for (int x = 45; x < 260; ++x)
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(int(px[(y * w + x) * 3 + c]) -
                                                     int(px[(y * w + x + 300) * 3 + c])));
        stbi_image_free(px);
        return worst;
    }
    void TearDown() override {
        skins.reset();  // its textures go while the window's GL context is there
        if (backend) backend->Close();
    }

    // A button-like piece: a see-through rounded face with a shadowed, outlined caption, off
    // the pixel grid by fractions.
    std::unique_ptr<ImDrawList> Piece(ImGuiLayer& imgui, ImVec2 at) const {
        auto p = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
        p->_ResetForNewFrame();
        p->Flags = ImGui::GetForegroundDrawList()->Flags;
        p->PushTextureID(ImGui::GetIO().Fonts->TexID);
        p->PushClipRectFullScreen();
        imgui.shapes().RectFilled(*p, ImVec2(at.x + 0.3f, at.y + 0.6f),
                                  ImVec2(at.x + 200.7f, at.y + 90.2f), IM_COL32(20, 90, 30, 255),
                                  16, ImDrawFlags_RoundCornersBottom);
        imgui.shapes().RectFilled(*p, ImVec2(at.x + 0.3f, at.y + 0.6f),
                                  ImVec2(at.x + 200.7f, at.y + 80.2f), face, 16);
        ImFont* font = imgui.Font(ImGuiLayer::FontRole::Heading, 40);
        const char* text = "GO 12:30";
        imgui.halos().AddText(*p, font, 40, ImVec2(at.x + 20.5f, at.y + 18.25f),
                              IM_COL32(20, 28, 36, 255), text, text + 8);
        p->AddText(font, 40, ImVec2(at.x + 20.5f, at.y + 18.25f), IM_COL32_WHITE, text);
        return p;
    }
};

TEST_F(UiSkinsWindow, APieceBecomesOneQuadOnceItStandsStill) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    std::vector<int> added;  // vertices the piece put in the list, frame by frame
    int pieceVertices = 0;
    overlay = [&](ImGuiLayer& imgui) {
        ImDrawList* fg = ImGui::GetForegroundDrawList();
        auto piece = Piece(imgui, ImVec2(100, 100));
        pieceVertices = piece->VtxBuffer.Size;
        const int before = fg->VtxBuffer.Size;
        skins->Place(*fg, *piece, ImGui::GetIO().Fonts->TexID);
        added.push_back(fg->VtxBuffer.Size - before);
    };
    Frames(3);
    face = IM_COL32(200, 40, 40, 230);  // pressed, say
    Frames(2);
    ASSERT_EQ(added.size(), 5u);
    EXPECT_EQ(added[0], pieceVertices) << "first sight: its own triangles";
    EXPECT_EQ(added[1], 4) << "the same again: its skin";
    EXPECT_EQ(added[2], 4);
    EXPECT_EQ(added[3], pieceVertices) << "changed: triangles until it settles";
    EXPECT_EQ(added[4], 4);
    EXPECT_EQ(skins->size(), 2u);
}

TEST_F(UiSkinsWindow, SkinsShareOnePicture) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    // A screenful of buttons: a software renderer stalls on every texture a frame adds.
    std::set<ImTextureID> drawnWith;
    overlay = [&](ImGuiLayer& imgui) {
        ImDrawList* fg = ImGui::GetForegroundDrawList();
        const int firstCmd = fg->CmdBuffer.Size;
        for (int i = 0; i < 12; ++i) {
            face = IM_COL32(40 + 15 * i, 158, 62, 230);  // each its own piece
            skins->Place(*fg,
                         *Piece(imgui, ImVec2(20 + 300 * float(i % 4), 40 + 150 * float(i / 4))),
                         ImGui::GetIO().Fonts->TexID);
        }
        drawnWith.clear();
        for (int c = firstCmd; c < fg->CmdBuffer.Size; ++c)
            if (fg->CmdBuffer[c].ElemCount > 0 && !fg->CmdBuffer[c].UserCallback)
                drawnWith.insert(fg->CmdBuffer[c].TextureId);
    };
    Frames(3);
    EXPECT_EQ(skins->size(), 12u);
    EXPECT_EQ(skins->pages(), 1u);
    ASSERT_EQ(drawnWith.size(), 1u);
    EXPECT_NE(*drawnWith.begin(), ImGui::GetIO().Fonts->TexID) << "all as skins";
}

TEST_F(UiSkinsWindow, ASkinLooksLikeItsPieceDrawnDirectly) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    // The same piece twice, a whole number of pixels apart: once through the skins, once as
    // plain triangles, on the same flat ground.
    overlay = [&](ImGuiLayer& imgui) {
        ImDrawList* fg = ImGui::GetForegroundDrawList();
        fg->AddRectFilled(ImVec2(0, 0), ImVec2(700, 400), IM_COL32(110, 170, 230, 255));
        skins->Place(*fg, *Piece(imgui, ImVec2(50, 100)), ImGui::GetIO().Fonts->TexID);
        UiSkins::Append(*fg, *Piece(imgui, ImVec2(350, 100)));
    };
    Frames(3);
    ASSERT_EQ(skins->size(), 1u);
    const int worst = WorstDifferenceOfTheTwoCopies("furrow-ui-skin-");
    ASSERT_GE(worst, 0) << "the window's picture";
    EXPECT_LE(worst, 4) << "a skin only rounds its colours to whole steps";
}

TEST_F(UiSkinsWindow, SkinsKeepTheirLookWhenTheirPictureGrows) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    // A picture starts a few rows tall and grows as skins fill it: thirty buttons fill three
    // shelves of ten, past its first rows. The first skin, made before it grew, must still be
    // read from the right place.
    overlay = [&](ImGuiLayer& imgui) {
        ImDrawList* fg = ImGui::GetForegroundDrawList();
        fg->AddRectFilled(ImVec2(0, 0), ImVec2(700, 400), IM_COL32(110, 170, 230, 255));
        face = IM_COL32(46, 158, 62, 230);
        skins->Place(*fg, *Piece(imgui, ImVec2(50, 100)), ImGui::GetIO().Fonts->TexID);
        UiSkins::Append(*fg, *Piece(imgui, ImVec2(350, 100)));
        for (int i = 0; i < 29; ++i) {
            face = IM_COL32(40 + 7 * i, 60, 200, 230);  // each its own piece, out of the way
            skins->Place(*fg, *Piece(imgui, ImVec2(800, 420 + 5 * float(i % 40))),
                         ImGui::GetIO().Fonts->TexID);
        }
    };
    Frames(4);
    ASSERT_EQ(skins->size(), 30u);
    EXPECT_EQ(skins->pages(), 1u);
    const int worst = WorstDifferenceOfTheTwoCopies("furrow-ui-skin-grown-");
    ASSERT_GE(worst, 0) << "the window's picture";
    EXPECT_LE(worst, 4);
}

TEST_F(UiSkinsWindow, ACountingPieceReusesThePlacesOfItsOldSkinsAndStillLooksRight) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    // A counter that changes every four frames, each look settling into a new skin: far more
    // skins than one page holds are made and dropped. Their places must be reused (the page
    // stays as tall as the skins alive at once need), and a skin on a reused place must show
    // nothing of the skins that were there before.
    int frame = 0;
    bool counting = true;
    overlay = [&](ImGuiLayer& imgui) {
        ImDrawList* fg = ImGui::GetForegroundDrawList();
        fg->AddRectFilled(ImVec2(0, 0), ImVec2(700, 400), IM_COL32(110, 170, 230, 255));
        if (counting) face = IM_COL32(40 + (frame / 4) % 200, 60 + (frame / 800) * 40, 200, 230);
        ++frame;
        skins->Place(*fg, *Piece(imgui, ImVec2(50, 100)), ImGui::GetIO().Fonts->TexID);
        UiSkins::Append(*fg, *Piece(imgui, ImVec2(350, 100)));
    };
    Frames(1200);
    EXPECT_EQ(skins->pages(), 1u);
    EXPECT_LE(skins->rows(), 1024) << "about 75 skins alive at once, 10 a shelf of 91 rows";
    counting = false;
    face = IM_COL32(46, 158, 62, 230);
    Frames(3);
    const int worst = WorstDifferenceOfTheTwoCopies("furrow-ui-skin-reused-");
    ASSERT_GE(worst, 0) << "the window's picture";
    EXPECT_LE(worst, 4);
}

}  // namespace
}  // namespace furrow

#pragma once
// A Dear ImGui context with a font atlas built on the CPU and no window: enough to record draw
// lists and look at the atlas pixels.
#include <imgui.h>

#include <memory>
#include <string>

#include "platform/content/ContentFolder.h"
#include "platform/window/ImGuiLayer.h"

namespace furrow::test {

class HeadlessImGui {
  public:
    HeadlessImGui() : context_(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60.0f;
    }
    ~HeadlessImGui() { ImGui::DestroyContext(context_); }
    HeadlessImGui(const HeadlessImGui&) = delete;
    HeadlessImGui& operator=(const HeadlessImGui&) = delete;

    ImFontAtlas& atlas() { return *ImGui::GetIO().Fonts; }

    /// A bundled font baked as the game bakes its fonts.
    ImFont* AddFont(const char* file, float px) {
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        cfg.OversampleV = 1;
        cfg.PixelSnapH = false;
        const std::string path = ContentFolder::File("fonts").string() + "/" + file;
        return atlas().AddFontFromFileTTF(path.c_str(), px, &cfg, ImGuiLayer::GlyphRanges());
    }

    /// Builds the atlas and starts a frame, so draw lists can be recorded.
    void Build() {
        atlas().Build();
        atlas().TexID = ImTextureID(intptr_t(1));
        ImGui::NewFrame();
    }

    /// A draw list as the UI records into: anti-aliased, atlas bound, whole screen.
    std::unique_ptr<ImDrawList> List() const {
        auto dl = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
        dl->_ResetForNewFrame();
        dl->Flags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                    ImDrawListFlags_AntiAliasedFill;
        dl->PushTextureID(ImGui::GetIO().Fonts->TexID);
        dl->PushClipRectFullScreen();
        return dl;
    }

  private:
    ImGuiContext* context_;
};

}  // namespace furrow::test

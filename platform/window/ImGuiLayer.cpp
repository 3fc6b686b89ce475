#include "platform/window/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"

namespace furrow {

namespace {
// Reference pixel sizes baked into the atlas; drawing picks the nearest one above and scales.
constexpr float kReferenceSizes[] = {22, 30, 40, 54, 72, 96};
}  // namespace

ImGuiLayer::~ImGuiLayer() { Shutdown(); }

bool ImGuiLayer::Init(SDL_Window* window, void* glContext, const std::string& fontDir) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    fontDir_ = fontDir;
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) return false;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) return false;
    // The backend makes its shaders and buffers on its first frame, and with them a texture of
    // whatever the atlas holds then. Made now, that is ImGui's small default font, dropped at
    // once: the game's own atlas is uploaded once, by BuildFonts.
    if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) return false;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts->Clear();
    ImGuiStyle& st = ImGui::GetStyle();
    st.WindowRounding = 18;
    st.FrameRounding = 14;
    st.WindowBorderSize = 0;
    ready_ = true;
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!ready_) return;
    DropFontTexture();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    ready_ = false;
}

void ImGuiLayer::BuildFonts(float scale) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    std::string regular = fontDir_ + "/DejaVuSans.ttf";
    std::string bold = fontDir_ + "/DejaVuSans-Bold.ttf";
    bool haveFiles = std::filesystem::exists(regular) && std::filesystem::exists(bold);
    if (!haveFiles)
        Log::Warning("ui: fonts not found in " + fontDir_ + "; using the built-in font");
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = false;
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0x20AC, 0x20AC, 0};
    for (int i = 0; i < kSizes; ++i) {
        float px = std::max(8.0f, std::round(kReferenceSizes[i] * scale));
        bakedPx_[i] = px;
        if (haveFiles) {
            regular_[i] = io.Fonts->AddFontFromFileTTF(regular.c_str(), px, &cfg, kRanges);
            bold_[i] = io.Fonts->AddFontFromFileTTF(bold.c_str(), px, &cfg, kRanges);
        } else {
            ImFontConfig d;
            d.SizePixels = px;
            regular_[i] = bold_[i] = io.Fonts->AddFontDefault(&d);
        }
    }
    // Outlines for the characters the game's texts use; others fall back to drawn copies.
    static const ImWchar kHaloRanges[] = {0x0020, 0x007E, 0x2013, 0x2013, 0x2026,
                                          0x2026, 0x20AC, 0x20AC, 0};
    // They make the atlas taller: keep it as tall as it needs, not the next power of two.
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    halos_.Reserve(*io.Fonts, kHaloRanges);
    // Corners for rounded boxes and discs up to the minimap's size.
    shapes_.Reserve(*io.Fonts, 170 * scale);
    io.Fonts->Build();
    halos_.Bake(*io.Fonts);
    shapes_.Bake(*io.Fonts);
    UploadFontTexture();
    builtScale_ = scale;
}

void ImGuiLayer::UploadFontTexture() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // The atlas is coverage only (white glyphs): one byte a texel, read as (1, 1, 1, coverage)
    // by every shader that samples it, as ImGui's RGBA copy would be, at a quarter of the size.
    GLint boundTexture = 0, unpackAlignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.TexWidth, atlas.TexHeight, 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas.TexPixelsAlpha8);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture));
    // The old texture goes only now, so the new one has a name of its own: what was drawn with
    // the old atlas is told apart by it.
    DropFontTexture();
    fontTexture_ = texture;
    atlas.SetTexID(reinterpret_cast<ImTextureID>(intptr_t(texture)));
    // The pixels live in the texture now; the atlas keeps only where each glyph is.
    atlas.ClearTexData();
}

void ImGuiLayer::DropFontTexture() {
    if (!fontTexture_) return;
    const GLuint texture = fontTexture_;
    glDeleteTextures(1, &texture);
    fontTexture_ = 0;
    ImGui::GetIO().Fonts->SetTexID(nullptr);
}

void ImGuiLayer::BeginFrame(int width, int height) {
    if (!ready_) return;
    scale_ = std::max(0.25f, float(height) / 1080.0f);
    // Rebake when the scale moved by more than a fifth: text stays crisp without a rebuild on
    // every small drag of the window edge.
    if (builtScale_ <= 0 || std::fabs(scale_ / builtScale_ - 1) > 0.2f) BuildFonts(scale_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width), float(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    if (!ready_) return;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImFont* ImGuiLayer::Font(FontRole role, float pixelSize) const {
    ImFont* const* set = (role == FontRole::Body) ? regular_ : bold_;
    for (int i = 0; i < kSizes; ++i)
        if (bakedPx_[i] >= pixelSize * 0.98f) return set[i];
    return set[kSizes - 1];
}

}  // namespace furrow

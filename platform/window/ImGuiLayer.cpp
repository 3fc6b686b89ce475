#include "platform/window/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cmath>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"

namespace furrow {

namespace {
// Reference pixel sizes baked into the atlas; drawing picks the nearest one above and scales.
constexpr float kReferenceSizes[] = {22, 30, 40, 54, 72, 96};
}  // namespace

ImGuiLayer::~ImGuiLayer() { Shutdown(); }

const ImWchar* ImGuiLayer::GlyphRanges() {
    // Latin-1 and the ligature French writes (œ), the Russian alphabet with ё, dashes, the
    // ellipsis and the euro sign: every character of the shipped catalogues.
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0152, 0x0153, 0x0401,
                                      0x0401, 0x0410, 0x044F, 0x0451, 0x0451,
                                      0x2013, 0x2026, 0x20AC, 0x20AC, 0};
    return kRanges;
}

bool ImGuiLayer::Init(SDL_Window* window, void* glContext, const std::string& fontDir) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    if (!fontBuilder_.joinable()) fontDir_ = fontDir;
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) return false;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) return false;
    // The backend makes its shaders and buffers on its first frame, and with them a texture of
    // whatever the atlas holds then. Made now, that is ImGui's small default font, dropped at
    // once: the game's own atlas is uploaded once, by BuildFonts.
    if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) return false;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts->Clear();
    TakePreparedFonts();
    ImGuiStyle& st = ImGui::GetStyle();
    st.WindowRounding = 18;
    st.FrameRounding = 14;
    st.WindowBorderSize = 0;
    ready_ = true;
    return true;
}

void ImGuiLayer::SetSmoothEdges(bool on) {
    if (!ImGui::GetCurrentContext()) return;
    ImGuiStyle& st = ImGui::GetStyle();
    st.AntiAliasedFill = on;
    st.AntiAliasedLines = on;
    st.AntiAliasedLinesUseTex = on;
}

void ImGuiLayer::Shutdown() {
    DropPreparedFonts();
    if (!ready_) return;
    DropFontTexture();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    ready_ = false;
}

namespace {

/// A whole file's bytes in ImGui's heap, or null when it cannot be read.
void* ReadFace(const std::string& path, int& size) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    size = 0;
    if (!in) return nullptr;
    const std::streamoff length = in.tellg();
    if (length <= 0 || length > (64 << 20)) return nullptr;
    void* data = IM_ALLOC(size_t(length));
    in.seekg(0);
    if (!in.read(static_cast<char*>(data), length)) {
        IM_FREE(data);
        return nullptr;
    }
    size = int(length);
    return data;
}

}  // namespace

void ImGuiLayer::FillAtlas(ImFontAtlas& atlas, float scale) {
    atlas.Clear();
    // Each face is read once and shared by all its sizes, and let go once the atlas is baked:
    // only the baked glyphs are drawn. (Handed over as the atlas's own, so ImGui keeps no copy
    // per size; the atlas never frees them, as they are taken back before it could.)
    int regularSize = 0, boldSize = 0;
    void* regular = ReadFace(fontDir_ + "/DejaVuSans.ttf", regularSize);
    void* bold = ReadFace(fontDir_ + "/DejaVuSans-Bold.ttf", boldSize);
    const bool haveFiles = regular && bold;
    fontsMissing_ = !haveFiles;
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = false;
    cfg.FontDataOwnedByAtlas = true;
    const ImWchar* kRanges = GlyphRanges();
    for (int i = 0; i < kSizes; ++i) {
        float px = std::max(8.0f, std::round(kReferenceSizes[i] * scale));
        bakedPx_[i] = px;
        if (haveFiles) {
            regular_[i] = atlas.AddFontFromMemoryTTF(regular, regularSize, px, &cfg, kRanges);
            bold_[i] = atlas.AddFontFromMemoryTTF(bold, boldSize, px, &cfg, kRanges);
        } else {
            ImFontConfig d;
            d.SizePixels = px;
            regular_[i] = bold_[i] = atlas.AddFontDefault(&d);
        }
    }
    // Outlines for the characters the game's texts use; others fall back to drawn copies.
    static const ImWchar kHaloRanges[] = {0x0020, 0x007E, 0x2013, 0x2013, 0x2026,
                                          0x2026, 0x20AC, 0x20AC, 0};
    // They make the atlas taller: keep it as tall as it needs, not the next power of two.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    halos_.Reserve(atlas, kHaloRanges);
    // Corners for rounded boxes and discs up to the minimap's size.
    shapes_.Reserve(atlas, 170 * scale);
    atlas.Build();
    halos_.Bake(atlas);
    shapes_.Bake(atlas);
    // Nothing reads the faces after the bake.
    for (ImFontConfig& source : atlas.ConfigData)
        if (source.FontData == regular || source.FontData == bold) source.FontData = nullptr;
    IM_FREE(regular);
    IM_FREE(bold);
    builtScale_ = scale;
}

void ImGuiLayer::BuildFonts(float scale) {
    FillAtlas(*ImGui::GetIO().Fonts, scale);
    WarnOfMissingFonts();
    UploadFontTexture();
}

void ImGuiLayer::WarnOfMissingFonts() const {
    if (fontsMissing_)
        Log::Warning("ui: fonts not found in " + fontDir_ + "; using the built-in font");
}

float ImGuiLayer::ScaleFor(int height) { return std::max(0.25f, float(height) / 1080.0f); }

void ImGuiLayer::PrepareFonts(const std::string& fontDir, int height) {
    if (fontBuilder_.joinable() || ready_) return;
    fontDir_ = fontDir;
    // No ImGui context exists yet, so the atlas's build touches nothing but the atlas (and
    // this layer's outlines and corners): it runs beside the window's and the driver's start.
    pendingAtlas_ = IM_NEW(ImFontAtlas)();
    fontBuilder_ = std::thread([this, height] { FillAtlas(*pendingAtlas_, ScaleFor(height)); });
}

void ImGuiLayer::TakePreparedFonts() {
    if (!fontBuilder_.joinable()) return;
    fontBuilder_.join();
    ImGuiIO& io = ImGui::GetIO();
    // The context owns its atlas and deletes it at the end; the prepared one takes its place.
    IM_DELETE(io.Fonts);
    io.Fonts = pendingAtlas_;
    pendingAtlas_ = nullptr;
    WarnOfMissingFonts();
    UploadFontTexture();
}

void ImGuiLayer::DropPreparedFonts() {
    if (fontBuilder_.joinable()) fontBuilder_.join();
    if (pendingAtlas_) IM_DELETE(pendingAtlas_);
    pendingAtlas_ = nullptr;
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
    scale_ = ScaleFor(height);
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

#include "platform/ui/paint/UiSkins.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace furrow {

namespace {

// Frames a skin is kept without being drawn; pages at most (up to 16 MiB each); the rows a page
// starts with and grows by when its freed places do not hold a new skin (2 MiB a step, not 16 at
// once); pixels drawn into
// new skins in one frame at most, past the first skin (a screen full of new widgets settles over a
// few frames); the clear rim round each skin, so no filtering ever reaches a neighbour's.
constexpr uint64_t kKeepFrames = 300;
constexpr size_t kMaxPages = 4;
constexpr int kPageRows = 256;
constexpr long kMakeBudget = 1L << 20;
constexpr int kGap = 1;

// Into a clear texture the colours must pile up premultiplied and the coverage as coverage;
// a skin is then laid on the screen premultiplied.
void BlendIntoSkin(const ImDrawList*, const ImDrawCmd*) {
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void BlendSkin(const ImDrawList*, const ImDrawCmd*) {
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Back to the blending ImGui's OpenGL backend sets up, the only state a skin changes: a full
// reset of the backend's state after every skin would also set its program, buffers and
// vertex layout again, which a software renderer takes as a new state for the next draw.
void BlendAsImGui(const ImDrawList*, const ImDrawCmd*) {
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

UiSkins::UiSkins() : shelves_(kPageSide, kPageRows, kMaxPages, kGap) {}

UiSkins::~UiSkins() {
    Clear();
    if (fbo_) {
        GLuint f[2] = {fbo_, pageFbo_};
        glDeleteFramebuffers(2, f);
    }
    if (sheet_) {
        GLuint t = sheet_;
        glDeleteTextures(1, &t);
    }
}

int UiSkins::rows() const {
    int rows = 0;
    for (const PageTexture& p : pages_) rows += p.height;
    return rows;
}

void UiSkins::Clear() {
    for (PageTexture& p : pages_) {
        GLuint t = p.texture;
        if (t) glDeleteTextures(1, &t);
    }
    for (auto* list : {&retired_, &dropAtEnd_}) {
        for (unsigned t : *list) {
            GLuint texture = t;
            glDeleteTextures(1, &texture);
        }
        list->clear();
    }
    pages_.clear();
    shelves_.Clear();
    skins_.clear();
    seen_.clear();
}

void UiSkins::Append(ImDrawList& dl, const ImDrawList& piece) {
    for (const ImDrawCmd& cmd : piece.CmdBuffer) {
        if (cmd.UserCallback || cmd.ElemCount == 0) continue;
        const ImDrawIdx* idx = piece.IdxBuffer.Data + cmd.IdxOffset;
        unsigned lo = ~0u, hi = 0;
        for (unsigned e = 0; e < cmd.ElemCount; ++e) {
            lo = std::min(lo, unsigned(idx[e]));
            hi = std::max(hi, unsigned(idx[e]));
        }
        const bool push = cmd.TextureId != dl._CmdHeader.TextureId;
        if (push) dl.PushTextureID(cmd.TextureId);
        dl.PrimReserve(int(cmd.ElemCount), int(hi - lo + 1));
        const unsigned base = dl._VtxCurrentIdx;
        for (unsigned v = lo; v <= hi; ++v) {
            const ImDrawVert& d = piece.VtxBuffer[int(cmd.VtxOffset + v)];
            dl.PrimWriteVtx(d.pos, d.uv, d.col);
        }
        for (unsigned e = 0; e < cmd.ElemCount; ++e) dl.PrimWriteIdx(ImDrawIdx(base + idx[e] - lo));
        if (push) dl.PopTextureID();
    }
}

unsigned UiSkins::NewPageTexture(int height) { return NewSheetTexture(kPageSide, height); }

unsigned UiSkins::NewSheetTexture(int width, int height) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Texel for pixel: no filtering, and nothing wraps in from the far side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

void UiSkins::Grow(PageTexture& page, int height) {
    // The skins on it keep their places (rows count from the bottom): the old rows are copied
    // to the same rows of the new texture. Quads already laid this frame still sample the old one,
    // so it goes only once the frame is drawn.
    const GLuint bigger = NewPageTexture(height);
    GLint prevRead = 0, prevDraw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prevRead);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &prevDraw);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLuint fbos[2] = {0, 0};
    glGenFramebuffers(2, fbos);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbos[0]);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page.texture,
                           0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbos[1]);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bigger, 0);
    glDisable(GL_SCISSOR_TEST);
    // The rest of the new texture is clear already.
    glBlitFramebuffer(0, 0, kPageSide, page.height, 0, 0, kPageSide, page.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(prevRead));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(prevDraw));
    glDeleteFramebuffers(2, fbos);
    retired_.push_back(page.texture);
    page.texture = bigger;
    page.height = height;
}

bool UiSkins::Allocate(int w, int h, SkinShelves::Place& at) {
    auto place = shelves_.Allocate(w, h);
    if (!place && pages_.size() == kMaxPages) {
        // Every page is full: empty the one used longest ago, unless a skin on it is in this
        // frame's drawing (its pixels must stay until the frame is drawn).
        std::vector<uint64_t> newest(pages_.size(), 0);
        for (const auto& [key, s] : skins_)
            newest[size_t(s.at.page)] = std::max(newest[size_t(s.at.page)], s.lastUsed);
        const size_t oldest =
            size_t(std::min_element(newest.begin(), newest.end()) - newest.begin());
        if (newest[oldest] >= frame_) return false;
        for (auto it = skins_.begin(); it != skins_.end();)
            it = size_t(it->second.at.page) == oldest ? skins_.erase(it) : std::next(it);
        shelves_.Empty(int(oldest));
        place = shelves_.Allocate(w, h);
    }
    if (!place) return false;
    at = *place;
    if (size_t(at.page) == pages_.size())
        pages_.push_back({NewPageTexture(shelves_.rows(at.page)), shelves_.rows(at.page)});
    PageTexture& page = pages_[size_t(at.page)];
    if (page.height < shelves_.rows(at.page)) Grow(page, shelves_.rows(at.page));
    return true;
}

bool UiSkins::Make(const ImDrawList& piece, ImVec2 origin, const SkinShelves::Place& at) {
    GLint prevFbo = 0, prevViewport[4] = {0, 0, 0, 0}, prevScissor[4] = {0, 0, 0, 0};
    GLfloat prevClear[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
    glGetIntegerv(GL_VIEWPORT, prevViewport);
    glGetIntegerv(GL_SCISSOR_BOX, prevScissor);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, prevClear);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);

    if (!fbo_) {
        GLuint f[2] = {0, 0};
        glGenFramebuffers(2, f);
        fbo_ = f[0];
        pageFbo_ = f[1];
    }
    // The place with a rim all round: earlier skins may have left pixels there, and no skin in
    // use has any (each keeps a clear rim to its right and above).
    const PageTexture& page = pages_[size_t(at.page)];
    const int x0 = std::max(at.x - kGap, 0), y0 = std::max(at.y - kGap, 0);
    const int x1 = std::min(at.x + at.width + kGap, kPageSide);
    const int y1 = std::min(at.y + at.height + kGap, page.height);
    const int w = x1 - x0, h = y1 - y0;
    // The piece is drawn on a sheet and copied onto its place: a page is never drawn into, as
    // a software renderer (llvmpipe) that samples a texture a queued pass has drawn into first
    // waits for all its queued drawing, at every draw of a skin on that page.
    if (w > sheetWidth_ || h > sheetHeight_) {
        // Whole powers of two, so the piece's corners land on the sheet's pixels exactly as on
        // a page's.
        int sw = 64, sh = 64;
        while (sw < w) sw *= 2;
        while (sh < h) sh *= 2;
        sw = std::max(sw, sheetWidth_);
        sh = std::max(sh, sheetHeight_);
        if (sheet_) {
            GLuint t = sheet_;
            glDeleteTextures(1, &t);
        }
        sheet_ = NewSheetTexture(sw, sh);
        sheetWidth_ = sw;
        sheetHeight_ = sh;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sheet_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glViewport(0, 0, sheetWidth_, sheetHeight_);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, w, h);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);

        // The piece as ImGui's backend draws it, onto the sheet's corner: the whole sheet is
        // the view, moved so the piece lands where it goes in the rim's box.
        if (!scratch_) scratch_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
        scratch_->_ResetForNewFrame();
        scratch_->PushTextureID(piece._CmdHeader.TextureId);
        scratch_->PushClipRect(ImVec2(origin.x, origin.y),
                               ImVec2(origin.x + float(at.width), origin.y + float(at.height)));
        scratch_->AddCallback(BlendIntoSkin, nullptr);
        Append(*scratch_, piece);
        ImDrawList* lists[] = {scratch_.get()};
        ImDrawData data;
        data.Valid = true;
        data.CmdListsCount = 1;
        data.CmdLists = lists;
        data.TotalVtxCount = scratch_->VtxBuffer.Size;
        data.TotalIdxCount = scratch_->IdxBuffer.Size;
        // GL rows count up from the bottom: the piece's top row lands on the place's last row.
        data.DisplayPos = ImVec2(origin.x - float(at.x - x0),
                                 origin.y - float(sheetHeight_ - (at.y + at.height - y0)));
        data.DisplaySize = ImVec2(float(sheetWidth_), float(sheetHeight_));
        data.FramebufferScale = ImVec2(1, 1);
        ImGui_ImplOpenGL3_RenderDrawData(&data);

        // Texel for texel onto the page (a copy, not a drawing).
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pageFbo_);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               page.texture, 0);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, w, h, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(prevFbo));
    glViewport(prevViewport[0], prevViewport[1], prevViewport[2], prevViewport[3]);
    glScissor(prevScissor[0], prevScissor[1], prevScissor[2], prevScissor[3]);
    glClearColor(prevClear[0], prevClear[1], prevClear[2], prevClear[3]);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    return complete;
}

void UiSkins::Place(ImDrawList& dl, const ImDrawList& piece, ImTextureID texture) {
    if (piece.VtxBuffer.Size == 0) return;
    bool atlasOnly = texture != nullptr;
    for (const ImDrawCmd& cmd : piece.CmdBuffer)
        if (cmd.ElemCount > 0 && (cmd.UserCallback || cmd.TextureId != texture)) atlasOnly = false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const ImDrawVert& v : piece.VtxBuffer) {
        x0 = std::min(x0, v.pos.x);
        y0 = std::min(y0, v.pos.y);
        x1 = std::max(x1, v.pos.x);
        y1 = std::max(y1, v.pos.y);
    }
    const ImVec2 origin(std::floor(x0), std::floor(y0));
    const int w = int(std::ceil(x1) - origin.x), h = int(std::ceil(y1) - origin.y);
    if (!atlasOnly || w <= 0 || h <= 0 || w + kGap > kPageSide || h + kGap > kPageSide) {
        Append(dl, piece);
        return;
    }
    // The piece exactly: its triangles relative to the skin's corner (to 1/64 pixel), their
    // texture places and colours, how they are joined, and the texture.
    std::string key;
    key.reserve(size_t(piece.VtxBuffer.Size) * 20 + size_t(piece.IdxBuffer.Size) * 2 + 16);
    auto put = [&key](const void* p, size_t n) { key.append(static_cast<const char*>(p), n); };
    for (const ImDrawVert& v : piece.VtxBuffer) {
        const int32_t xy[2] = {int32_t(std::lround((v.pos.x - origin.x) * 64)),
                               int32_t(std::lround((v.pos.y - origin.y) * 64))};
        put(xy, sizeof(xy));
        put(&v.uv, sizeof(v.uv));
        put(&v.col, sizeof(v.col));
    }
    for (const ImDrawCmd& cmd : piece.CmdBuffer) {
        const unsigned span[3] = {cmd.VtxOffset, cmd.IdxOffset, cmd.ElemCount};
        put(span, sizeof(span));
    }
    put(piece.IdxBuffer.Data, size_t(piece.IdxBuffer.Size) * sizeof(ImDrawIdx));
    put(&texture, sizeof(texture));

    auto it = skins_.find(key);
    if (it == skins_.end()) {
        auto seen = seen_.find(key);
        const bool settled = seen != seen_.end() && seen->second + 1 >= frame_;
        const bool budget = madeThisFrame_ == 0 || madeThisFrame_ + long(w) * h <= kMakeBudget;
        SkinShelves::Place at;
        bool made = settled && budget && Allocate(w, h, at);
        if (made && !Make(piece, origin, at)) {
            shelves_.Free(at);
            made = false;
        }
        if (!made) {
            seen_[key] = frame_;
            Append(dl, piece);
            return;
        }
        seen_.erase(key);
        it = skins_.emplace(std::move(key), Skin{at, 0}).first;
        madeThisFrame_ += long(w) * h;
    }
    Skin& skin = it->second;
    skin.lastUsed = frame_;
    // Drawn upside down into the page (GL rows start at the bottom), laid premultiplied.
    const PageTexture& page = pages_[size_t(skin.at.page)];
    const float side = float(kPageSide), height = float(page.height);
    dl.AddCallback(BlendSkin, nullptr);
    dl.AddImage(ImTextureID(intptr_t(page.texture)), origin,
                ImVec2(origin.x + float(w), origin.y + float(h)),
                ImVec2(float(skin.at.x) / side, float(skin.at.y + h) / height),
                ImVec2(float(skin.at.x + w) / side, float(skin.at.y) / height));
    dl.AddCallback(BlendAsImGui, nullptr);
}

void UiSkins::EndFrame() {
    // Textures outgrown last frame: that frame is drawn now.
    for (unsigned t : dropAtEnd_) {
        GLuint texture = t;
        glDeleteTextures(1, &texture);
    }
    dropAtEnd_.swap(retired_);
    retired_.clear();
    for (auto it = seen_.begin(); it != seen_.end();)
        it = it->second < frame_ ? seen_.erase(it) : std::next(it);
    ++frame_;
    madeThisFrame_ = 0;
    for (auto it = skins_.begin(); it != skins_.end();) {
        if (it->second.lastUsed + kKeepFrames < frame_) {
            shelves_.Free(it->second.at);
            it = skins_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace furrow

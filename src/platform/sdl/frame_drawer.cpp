#include "platform/sdl/frame_drawer.h"

#include <cmath>

#include "platform/render/camera.h"

#ifndef ROCKBEAM_FONT_DIR
#define ROCKBEAM_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace rb::sdl {

FrameDrawer::~FrameDrawer() {
    ui_.reset();
    if (art_) SDL_DestroyTexture(art_);
    if (backdrop_) SDL_DestroyTexture(backdrop_);
}

bool FrameDrawer::Init(SDL_Renderer* renderer, std::string& error) {
    renderer_ = renderer;
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!atlas_.Build()) {
        error = "the pictures do not fit their sheet";
        return false;
    }
    const Pixmap& sheet = atlas_.sheet();
    art_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sheet.width, sheet.height);
    if (!art_) {
        error = std::string("cannot make the picture texture: ") + SDL_GetError();
        return false;
    }
    SDL_UpdateTexture(art_, nullptr, sheet.rgba.data(), sheet.width * 4);
    SDL_SetTextureScaleMode(art_, SDL_ScaleModeLinear);
    if (!glyphs_.Init(renderer, ROCKBEAM_FONT_DIR)) {
        error = glyphs_.error();
        return false;
    }
    SDL_SetTextureScaleMode(glyphs_.texture(), SDL_ScaleModeLinear);
    batch_ = std::make_unique<GeometryBatch>(renderer);
    ui_ = std::make_unique<UiDrawer>(glyphs_);
    return true;
}

SDL_Texture* FrameDrawer::Backdrop(int width, int height, uint32_t colorKey) {
    if (backdrop_ && backdropW_ == width && backdropH_ == height && backdropColor_ == colorKey) return backdrop_;
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    const float r = static_cast<float>((colorKey >> 16) & 0xFF) / 255.0f, g = static_cast<float>((colorKey >> 8) & 0xFF) / 255.0f,
                b = static_cast<float>(colorKey & 0xFF) / 255.0f;
    const Pixmap pix = MakeSpaceBackdrop(width, height, r, g, b);
    backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pix.width, pix.height);
    if (backdrop_) {
        SDL_UpdateTexture(backdrop_, nullptr, pix.rgba.data(), pix.width * 4);
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
    }
    backdropW_ = width;
    backdropH_ = height;
    backdropColor_ = colorKey;
    return backdrop_;
}

void FrameDrawer::DrawBackground(const Letterbox& lb) {
    // Bars black; the picture area the backdrop made from the camera's background colour.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Color bg = Color::Hex(0x000000);
    if (Camera* cam = Camera::main()) bg = cam->backgroundColor();
    const SDL_Color c = GeometryBatch::ToSdl(bg);
    const uint32_t key = (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
    const int w = static_cast<int>(std::lround(lb.referenceWidth * lb.scale));
    const int h = static_cast<int>(std::lround(lb.referenceHeight * lb.scale));
    if (w <= 0 || h <= 0) return;
    if (SDL_Texture* t = Backdrop(w, h, key)) {
        const SDL_Rect dst{static_cast<int>(lb.offsetX), static_cast<int>(lb.offsetY), w, h};
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
    }
}

void FrameDrawer::Draw(const Letterbox& letterbox) {
    batch_->ResetStats();
    batch_->BeginFrame(static_cast<int>(letterbox.outputWidth), static_cast<int>(letterbox.outputHeight), software_);
    DrawBackground(letterbox);
    DrawContext ctx;
    ctx.renderer = renderer_;
    ctx.batch = batch_.get();
    ctx.artTexture = art_;
    ctx.atlas = &atlas_;
    ctx.letterbox = letterbox;
    ctx.software = software_;
    // The world stays inside the picture area; interface canvases may reach the bars' edge.
    const SDL_Rect area{static_cast<int>(letterbox.offsetX), static_cast<int>(letterbox.offsetY),
                        static_cast<int>(std::ceil(letterbox.referenceWidth * letterbox.scale)),
                        static_cast<int>(std::ceil(letterbox.referenceHeight * letterbox.scale))};
    batch_->SetClip(&area);
    world_.Draw(ctx);
    batch_->SetClip(nullptr);
    ui_->Draw(ctx);
    batch_->Flush();
}

}  // namespace rb::sdl

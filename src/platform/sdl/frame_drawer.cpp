/*
 * Prepares the textures and drawers once, then composes each frame back to front: backdrop, world,
 * interface. Init must succeed before Draw, because the batch and the interface drawer exist only
 * after its last step. Draw repaints the art sheet when the table of kinds has changed, then
 * passes one DrawContext to both drawers, which fill the same batch. The backdrop is kept between
 * frames and remade only for a new size or colour, so a steady frame just copies it.
 */
#include "platform/sdl/frame_drawer.h"

#include <cmath>
#include <vector>

#include "platform/art/art_kinds.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

#ifndef ROCKBEAM_FONT_DIR
#define ROCKBEAM_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace rb::sdl {
namespace {

// Straight RGBA bytes to the targets' 0xAARRGGBB.
std::vector<uint32_t> ToArgb(const Pixmap& p) {
    // One output word per pixel, so rgba must hold width * height * 4 bytes with no padding
    // between rows.
    std::vector<uint32_t> out(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const uint8_t* c = &p.rgba[i * 4];
        out[i] = PackArgb(c[0], c[1], c[2], c[3]);
    }
    return out;
}

}  // namespace

bool FrameDrawer::Init(DrawTarget& target, std::string& error) {
    target_ = &target;
    // The texture has to exist before PaintArt, which uploads into it.
    if (!target.CreateTexture(TextureSlot::Art, ArtAtlas::kSize, ArtAtlas::kSize)) {
        error = "cannot make the picture texture";
        return false;
    }
    if (!PaintArt()) {
        error = "the pictures do not fit their sheet";
        return false;
    }
    if (!glyphs_.Init(target, ROCKBEAM_FONT_DIR)) {
        error = glyphs_.error();
        return false;
    }
    batch_ = std::make_unique<GeometryBatch>(target);
    ui_ = std::make_unique<UiDrawer>(glyphs_);
    return true;
}

bool FrameDrawer::PaintArt() {
    const bool fits = atlas_.Build();
    const Pixmap& sheet = atlas_.sheet();
    const std::vector<uint32_t> argb = ToArgb(sheet);
    // Uploads even when something did not fit: Init treats the false result as fatal, while Draw
    // logs it and carries on.
    target_->UpdateTexture(TextureSlot::Art, 0, 0, sheet.width, sheet.height, argb.data(), sheet.width);
    return fits;
}

void FrameDrawer::EnsureBackdrop(int width, int height, uint32_t colorKey) {
    // The size and colour below are recorded even if CreateTexture fails, so the texture check is
    // what lets a later frame try again.
    if (backdropW_ == width && backdropH_ == height && backdropColor_ == colorKey && target_->HasTexture(TextureSlot::Backdrop))
        return;
    // Splits 0xRRGGBB into 0..1 channels: 0x336699 gives 0.2, 0.4, 0.6.
    const float r = static_cast<float>((colorKey >> 16) & 0xFF) / 255.0f, g = static_cast<float>((colorKey >> 8) & 0xFF) / 255.0f,
                b = static_cast<float>(colorKey & 0xFF) / 255.0f;
    const Pixmap pix = MakeSpaceBackdrop(width, height, r, g, b);
    if (target_->CreateTexture(TextureSlot::Backdrop, pix.width, pix.height)) {
        const std::vector<uint32_t> argb = ToArgb(pix);
        target_->UpdateTexture(TextureSlot::Backdrop, 0, 0, pix.width, pix.height, argb.data(), pix.width);
    }
    backdropW_ = width;
    backdropH_ = height;
    backdropColor_ = colorKey;
}

void FrameDrawer::DrawBackground(const Letterbox& lb) {
    // Bars black; the picture area the backdrop made from the camera's background colour.
    const int w = static_cast<int>(std::lround(lb.referenceWidth * lb.scale));
    const int h = static_cast<int>(std::lround(lb.referenceHeight * lb.scale));
    // A 1080x1920 reference at scale 0.5 covers 540x960; in an 800x960 output 540 < 800, so the
    // bars are cleared.
    if (lb.offsetX > 0 || lb.offsetY > 0 || static_cast<float>(w) < lb.outputWidth || static_cast<float>(h) < lb.outputHeight)
        target_->Clear(0, 0, 0);
    Color bg = Color::Hex(0x000000);
    if (Camera* cam = Camera::main()) bg = cam->backgroundColor();
    const uint32_t key = (static_cast<uint32_t>(GeometryBatch::Byte(bg.r)) << 16) |
                         (static_cast<uint32_t>(GeometryBatch::Byte(bg.g)) << 8) | GeometryBatch::Byte(bg.b);
    // An empty picture area has no backdrop to make, but the bars are already cleared by now.
    if (w <= 0 || h <= 0) return;
    EnsureBackdrop(w, h, key);
    target_->Copy(TextureSlot::Backdrop, static_cast<int>(lb.offsetX), static_cast<int>(lb.offsetY));
}

void FrameDrawer::Draw(const Letterbox& letterbox) {
    // Kinds the game added since the sheet was painted (it registers them with its scene,
    // usually after the window opened).
    if (atlas_.builtVersion() != ArtKinds::Version() && !PaintArt()) Log::Error("the pictures do not fit their sheet");
    batch_->ResetStats();
    batch_->BeginFrame(static_cast<int>(letterbox.outputWidth), static_cast<int>(letterbox.outputHeight));
    DrawBackground(letterbox);
    DrawContext ctx;
    ctx.target = target_;
    ctx.batch = batch_.get();
    ctx.atlas = &atlas_;
    ctx.letterbox = letterbox;
    ctx.software = target_->kind() == TargetKind::SdlSoftware;
    // Sizes round up so that a partly covered last pixel stays inside the clip: 540.3 becomes 541.
    ctx.area = ClipRect{static_cast<int>(letterbox.offsetX), static_cast<int>(letterbox.offsetY),
                        static_cast<int>(std::ceil(letterbox.referenceWidth * letterbox.scale)),
                        static_cast<int>(std::ceil(letterbox.referenceHeight * letterbox.scale))};
    // Set only after the backdrop is copied; from here it bounds both the world and the interface.
    batch_->SetClip(&ctx.area);
    world_.Draw(ctx);
    ui_->Draw(ctx);
    // Whatever is still batched must be drawn before the clip is lifted and the target finishes.
    batch_->Flush();
    // The next frame starts with the backdrop, which no clip of this one may cut.
    batch_->SetClip(nullptr);
    target_->Finish();
}

}  // namespace rb::sdl

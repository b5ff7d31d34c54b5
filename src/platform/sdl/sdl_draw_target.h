#pragma once
// SdlTarget: a DrawTarget on an SDL renderer. Batches go to SDL_RenderGeometry, rectangles to the
// renderer's fill, the backdrop to a plain copy. Works with any SDL renderer: accelerated, or
// SDL's software one (kind() tells which, for the drawers' workarounds).

#include <array>

#include "platform/raster/draw_target.h"
#include "platform/sdl/sdl_library.h"

namespace rb::sdl {

class SdlTarget final : public DrawTarget {
public:
    explicit SdlTarget(SDL_Renderer* renderer);
    ~SdlTarget() override;
    SdlTarget(const SdlTarget&) = delete;
    SdlTarget& operator=(const SdlTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    TargetKind kind() const override { return kind_; }
    void OutputSize(int& width, int& height) const override;
    bool CreateTexture(TextureSlot slot, int width, int height) override;
    void UpdateTexture(TextureSlot slot, int x, int y, int width, int height, const uint32_t* argb, int pitchPixels) override;
    bool HasTexture(TextureSlot slot) const override;
    void Clear(uint8_t r, uint8_t g, uint8_t b) override;
    void SetClip(const ClipRect* clip) override;
    void Geometry(TextureSlot slot, RasterBlend blend, const RasterVertex* vertices, int vertexCount, const int* indices,
                  int indexCount) override;
    void FillRect(float x0, float y0, float x1, float y1, uint8_t r, uint8_t g, uint8_t b, uint8_t a) override;
    void Copy(TextureSlot slot, int x, int y) override;
    void Finish() override { SDL_RenderFlush(renderer_); }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    SDL_Renderer* renderer_;
    TargetKind kind_ = TargetKind::Gpu;
    std::array<Texture, static_cast<std::size_t>(TextureSlot::Count)> textures_{};
};

}  // namespace rb::sdl

#pragma once
// CpuTarget: a DrawTarget over 32-bit pixels in memory (a window's surface, an offscreen
// picture), drawn by our span rasteriser. The owner attaches the pixels and re-attaches them
// whenever they move (a resized window gets a new surface).
#include <array>
#include <vector>

#include "platform/raster/draw_target.h"

namespace rb::sdl {

class CpuTarget final : public DrawTarget {
public:
    // Pixels 0x??RRGGBB, pitch in pixels.
    void Attach(uint32_t* pixels, int width, int height, int pitch);

    TargetKind kind() const override { return TargetKind::Cpu; }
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
    void Finish() override {}
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

private:
    struct Texture {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
    };
    const Texture* Find(TextureSlot slot) const;

    RasterTarget target_;
    std::array<Texture, static_cast<std::size_t>(TextureSlot::Count)> textures_{};
};

}  // namespace rb::sdl

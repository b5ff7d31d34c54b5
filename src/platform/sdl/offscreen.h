#pragma once
// Offscreen: the window's drawing without a window. The current engine's scene (FrameDrawer) is
// drawn into a surface in memory, letterboxed like the window would be, by our rasteriser or by
// SDL's software renderer through the SDL target (the code a GPU runs), for tests that look at
// pixels and for the drawing benchmark. Needs no display and no video driver. Header free of SDL.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/draw_target.h"
#include "platform/raster/letterbox.h"

namespace rb::sdl {

class Offscreen {
public:
    // Which of the window's two ways of drawing without a GPU draws the picture.
    enum class Path : uint8_t {
        Cpu,          // our rasteriser (what the window uses without a GPU)
        SdlSoftware,  // SDL's software renderer behind the SDL target (the GPU path's code)
    };
    Offscreen(int width, int height, Path path = Path::Cpu);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    // False (with error()) when the surface, the renderer, the art or the fonts failed.
    bool ok() const;
    const std::string& error() const;

    // Draws one frame of the current engine's scene; the pixels are readable until the next.
    void Draw();

    int width() const;
    int height() const;
    // Red, green, blue, alpha of a pixel (0..255), top-left origin.
    struct Rgba {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    Rgba Pixel(int x, int y) const;
    bool SavePng(const std::filesystem::path& file) const;

    const Letterbox& letterbox() const;
    // The target the picture is drawn on, for tests that draw on it directly (then ReadPixels).
    DrawTarget& target();

    // Reads a PNG into straight RGBA bytes, top row first (for tests of the window's
    // screenshots). False when the file cannot be read.
    static bool LoadPng(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& rgba);
    // Whether the regular face has a real glyph for the code point (not the missing-glyph box).
    bool FontHas(uint32_t codepoint);
    int drawCalls() const;
    int triangles() const;
    uint64_t labelLayouts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rb::sdl

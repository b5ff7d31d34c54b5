#pragma once
// The drawing helpers the procedural pictures share: fixed hash noise, smooth steps, signed
// distances and pixel writes, for every painter of an art kind (the engine's in
// procedural_art.cpp and space_backdrop.cpp, the game's own); everything is inline and
// deterministic.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/art/procedural_art.h"

namespace rb::sdl::art {

inline float Clamp01f(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Smooth(float e0, float e1, float x) {
    const float t = Clamp01f((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is sd.
inline float Cover(float sd) { return Clamp01f(0.5f - sd); }

inline uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
inline float Hash01(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / 16777216.0f; }

// Value noise on a lattice of `period` cells that wraps, so a grain tiles without a seam.
inline float ValueNoise(float x, float y, int period, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int ix, int iy) { return Hash01(((ix % period) + period) % period, ((iy % period) + period) % period, seed); };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}
inline float Fbm(float u, float v, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    int period = 4;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + static_cast<uint32_t>(o));
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    return sum / norm;
}

inline Pixmap Blank(int w, int h) {
    Pixmap p;
    p.width = w;
    p.height = h;
    p.rgba.assign(static_cast<std::size_t>(w * h * 4), 0);
    return p;
}
inline void Put(Pixmap& p, int x, int y, float r, float g, float b, float a) {
    uint8_t* px = p.At(x, y);
    px[0] = static_cast<uint8_t>(Clamp01f(r) * 255.0f + 0.5f);
    px[1] = static_cast<uint8_t>(Clamp01f(g) * 255.0f + 0.5f);
    px[2] = static_cast<uint8_t>(Clamp01f(b) * 255.0f + 0.5f);
    px[3] = static_cast<uint8_t>(Clamp01f(a) * 255.0f + 0.5f);
}
inline void PutGrey(Pixmap& p, int x, int y, float shade, float a) { Put(p, x, y, shade, shade, shade, a); }

// Calls f(px, py, u, v) for every pixel: (px, py) the pixel centre in pixels with y up from the
// bottom, (u, v) the same in -1..1 across the picture.
template <class F>
inline void Each(Pixmap& p, F&& f) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(p.height - y) - 0.5f;
            f(x, y, px, py, px / static_cast<float>(p.width) * 2 - 1, py / static_cast<float>(p.height) * 2 - 1);
        }
}

inline float RoundedBox(float px, float py, float w, float h, float radius) {
    const float qx = std::fabs(px - w * 0.5f) - (w * 0.5f - radius);
    const float qy = std::fabs(py - h * 0.5f) - (h * 0.5f - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}
inline float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = Clamp01f(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
    const float ex = px - ax - dx * t, ey = py - ay - dy * t;
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace rb::sdl::art

/*
 * Builds a surface in memory with a scene drawer on top, so frames can be drawn and their pixels
 * read back or saved. The constructor makes surface, target, drawer and letterbox in that order
 * and stops at the first failure, leaving the reason in the error text. Draw, FontHas and the
 * counters do nothing or return zero after a failed start, while the size, pixel and saving calls
 * need only the surface.
 */
#include "platform/sdl/offscreen.h"


#include <cstring>

#include "platform/input/screen.h"
#include "platform/raster/cpu_draw_target.h"
#include "platform/sdl/frame_drawer.h"
#include "platform/sdl/sdl_draw_target.h"
#include "platform/sdl/sdl_library.h"

namespace rb::sdl {

struct Offscreen::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<DrawTarget> target;
    std::unique_ptr<FrameDrawer> drawer;
    Letterbox letterbox;
    std::string error;
    bool ok = false;
};

Offscreen::Offscreen(int width, int height, Path path) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    if (!OpenWindowLibraries(m.error)) return;
    // The layout of a typical window surface (X11's 24-bit visual), which our rasteriser writes.
    m.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m.surface) {
        m.error = std::string("no surface: ") + SDL_GetError();
        return;
    }
    if (path == Path::Cpu) {
        auto cpu = std::make_unique<CpuTarget>();
        // SDL gives the pitch in bytes and the pixels are four bytes each, so dividing by 4 passes
        // the row stride in pixels.
        cpu->Attach(static_cast<uint32_t*>(m.surface->pixels), width, height, m.surface->pitch / 4);
        m.target = std::move(cpu);
    } else {
        m.renderer = SDL_CreateSoftwareRenderer(m.surface);
        if (!m.renderer) {
            m.error = std::string("no software renderer: ") + SDL_GetError();
            return;
        }
        m.target = std::make_unique<SdlTarget>(m.renderer);
    }
    m.drawer = std::make_unique<FrameDrawer>();
    if (!m.drawer->Init(*m.target, m.error)) return;
    m.letterbox = Letterbox::Fit(width, height, Screen::kDefaultWidth, Screen::kDefaultHeight);
    // Set last, so every early return above leaves the object marked as failed.
    m.ok = true;
}

Offscreen::~Offscreen() {
    // Taken down in reverse order of building: the drawer was set up on the target, the target may
    // use the renderer, and the software renderer draws into the surface.
    impl_->drawer.reset();
    impl_->target.reset();
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

bool Offscreen::ok() const { return impl_->ok; }
const std::string& Offscreen::error() const { return impl_->error; }
int Offscreen::width() const { return impl_->surface ? impl_->surface->w : 0; }
int Offscreen::height() const { return impl_->surface ? impl_->surface->h : 0; }
// Dereferences without a check, so call it only when ok() is true; after an early failure there is
// no target.
DrawTarget& Offscreen::target() { return *impl_->target; }

const Letterbox& Offscreen::letterbox() const { return impl_->letterbox; }
bool Offscreen::FontHas(uint32_t codepoint) {
    if (!impl_->ok) return false;
    GlyphCache& glyphs = impl_->drawer->glyphs();
    const FontFace* face = glyphs.Face(0, 40);
    return face && glyphs.Provided(*face, codepoint);
}
int Offscreen::drawCalls() const { return impl_->ok ? impl_->drawer->drawCalls() : 0; }
int Offscreen::triangles() const { return impl_->ok ? impl_->drawer->triangles() : 0; }
uint64_t Offscreen::labelLayouts() const { return impl_->ok ? impl_->drawer->ui().layoutsBuilt() : 0; }

void Offscreen::Draw() {
    if (!impl_->ok) return;
    impl_->drawer->Draw(impl_->letterbox);
}

Offscreen::Rgba Offscreen::Pixel(int x, int y) const {
    const SDL_Surface* s = impl_->surface;
    // Outside the picture, or without a surface, the answer is transparent black.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
    const uint32_t v = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
    Rgba out;
    SDL_GetRGBA(v, s->format, &out.r, &out.g, &out.b, &out.a);
    return out;
}

bool Offscreen::LoadPng(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& rgba) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return false;
    // RGBA32 names a byte order, not a packed integer, so the bytes come out red, green, blue,
    // alpha on any machine.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    width = s->w;
    height = s->h;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Copied row by row because the surface's pitch can be wider than width * 4, while the output
    // has no padding.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4],
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(width) * 4);
    SDL_FreeSurface(s);
    return true;
}

bool Offscreen::SavePng(const std::filesystem::path& file) const {
    return impl_->surface && IMG_SavePNG(impl_->surface, file.string().c_str()) == 0;
}

}  // namespace rb::sdl

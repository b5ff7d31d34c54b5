#include "platform/sdl/game_window.h"


#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/raster/cpu_draw_target.h"
#include "platform/sdl/frame_drawer.h"
#include "platform/sdl/sdl_draw_target.h"
#include "platform/sdl/sdl_library.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace rb::sdl {

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // none when our own rasteriser draws into the surface
    std::unique_ptr<DrawTarget> target;
    CpuTarget* cpu = nullptr;          // target, when it is ours
    std::unique_ptr<FrameDrawer> drawer = std::make_unique<FrameDrawer>();
    Letterbox letterbox;
    WindowSettings settings;
    bool videoStarted = false;
    bool closeRequested = false;
    bool minimized = false;
    bool focused = true;
    bool mouseDown = false;
    bool vsync = false;

    // The window surface for our rasteriser, when its pixels are 32-bit 0x??RRGGBB (the usual
    // case); nullptr otherwise.
    SDL_Surface* CpuSurface() {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (!s || s->format->BytesPerPixel != 4 || s->format->Rmask != 0x00FF0000u || s->format->Gmask != 0x0000FF00u ||
            s->format->Bmask != 0x000000FFu || SDL_MUSTLOCK(s))
            return nullptr;
        return s;
    }
    void Refit() {
        int ow = 0, oh = 0, ww = 0, wh = 0;
        if (cpu) {
            // A resize replaces the window's surface.
            if (SDL_Surface* s = CpuSurface()) cpu->Attach(static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4);
            else cpu->Attach(nullptr, 0, 0, 0);
        }
        target->OutputSize(ow, oh);
        SDL_GetWindowSize(window, &ww, &wh);
        letterbox = Letterbox::Fit(ow, oh, Screen::kDefaultWidth, Screen::kDefaultHeight, ww);
    }
    Vec2 MousePoint(int x, int y) const {
        return letterbox.WindowToReferenceClamped({static_cast<float>(x), static_cast<float>(y)});
    }
    // Touch ids are the device's; keep them clear of the mouse's id.
    static int64_t FingerPointer(SDL_FingerID id) { return (static_cast<int64_t>(id) & 0x3FFFFFFFFFFFFFFF) + 1; }
    Vec2 FingerPoint(float nx, float ny) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        return letterbox.WindowToReferenceClamped({nx * static_cast<float>(ww), ny * static_cast<float>(wh)});
    }
    void SetPaused(Engine& engine) {
        if (!settings.windowPausesGame) return;
        const bool paused = minimized || !focused;
        if (paused) {
            // A finger held while the window goes away is the phone's cancelled touch.
            mouseDown = false;
            Input::FeedCancelAll();
        }
        engine.SetApplicationPaused(paused);
    }
    void Handle(const SDL_Event& e, Engine& engine);
};

void GameWindow::Impl::Handle(const SDL_Event& e, Engine& engine) {
    switch (e.type) {
        case SDL_QUIT:
            closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closeRequested = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: Refit(); break;
                case SDL_WINDOWEVENT_MINIMIZED: minimized = true; SetPaused(engine); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: minimized = false; Refit(); SetPaused(engine); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; SetPaused(engine); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; SetPaused(engine); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !settings.mouseIsTouch) break;
            mouseDown = true;
            Input::FeedPointerDown(Input::kMousePointer, MousePoint(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
            mouseDown = false;
            Input::FeedPointerUp(Input::kMousePointer, MousePoint(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (mouseDown) Input::FeedPointerMove(Input::kMousePointer, MousePoint(e.motion.x, e.motion.y));
            else Input::FeedPointerHover(MousePoint(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            Input::FeedPointerDown(FingerPointer(e.tfinger.fingerId), FingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            Input::FeedPointerMove(FingerPointer(e.tfinger.fingerId), FingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            Input::FeedPointerUp(FingerPointer(e.tfinger.fingerId), FingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool back = e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK;
            if (!back || e.key.repeat) break;
            if (e.type == SDL_KEYDOWN) Input::FeedKeyDown(Key::Back);
            else Input::FeedKeyUp(Key::Back);
            break;
        }
        default: break;
    }
}

GameWindow::GameWindow() : impl_(std::make_unique<Impl>()) {}

GameWindow::~GameWindow() {
    // The drawer's textures belong to the renderer: they go first.
    impl_->drawer.reset();
    impl_->target.reset();
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void ShutdownSdl() { SDL_Quit(); }

namespace {

// Whether the renderer is OpenGL on a software rasteriser (its context is current right after
// the renderer is made).
bool IsSoftwareOpenGl(const SDL_RendererInfo& info) {
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name && IsSoftwareGlRenderer(reinterpret_cast<const char*>(name));
}

// A Linux machine without a direct rendering device (nor the device of a driver that makes none)
// has no GPU to draw with: asking for an accelerated renderer would only load a software OpenGL
// (and keep its tens of megabytes).
bool MayHaveGpu() {
#ifdef __linux__
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

}  // namespace

bool IsSoftwareGlRenderer(const char* name) {
    if (!name) return false;
    for (const char* word : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, word)) return true;
    return false;
}

bool GameWindow::Open(const WindowSettings& settings, std::string& error) {
    Impl& m = *impl_;
    m.settings = settings;
    std::string missing;
    if (!OpenWindowLibraries(missing)) {
        error = "cannot open a window: " + missing;
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A phone game has no use for the desktop's compositor bypass, and the screensaver should
    // stay as the user set it.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // When the software renderer draws, hand its frames straight to the window system; by
    // default SDL would push them through an OpenGL texture, which on a machine without a GPU
    // is a second software rasteriser doing a full-screen copy every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    m.videoStarted = true;
    m.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(m.window, 180, 320);
    // A GPU draws through an SDL renderer. Without one (no rendering device, no accelerated
    // renderer, only a software OpenGL, or SDL_RENDER_DRIVER=software), our own rasteriser draws
    // into the window's surface: SDL's software renderer would spend several times as long on
    // every frame. A driver named in SDL_RENDER_DRIVER is used as it is.
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const char* driver = hint && *hint ? hint : nullptr;  // an empty setting names none
    const bool wantSoftware = driver && std::strcmp(driver, "software") == 0;
    if (!wantSoftware && (driver || MayHaveGpu())) {
        m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (m.renderer) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(m.renderer, &info);
            // Mesa's software OpenGL calls itself accelerated: on a machine without a GPU it
            // costs several times our rasteriser's processor time and triples the memory. Only
            // when the user named a driver is it kept.
            if ((info.flags & SDL_RENDERER_SOFTWARE) || (!driver && IsSoftwareOpenGl(info))) {
                SDL_DestroyRenderer(m.renderer);
                m.renderer = nullptr;
            } else {
                m.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            }
        }
    }
    if (!m.renderer && m.CpuSurface()) {
        auto cpu = std::make_unique<CpuTarget>();
        m.cpu = cpu.get();
        m.target = std::move(cpu);
    } else {
        // The surface has a layout our rasteriser does not write: SDL's software renderer then.
        if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
        if (!m.renderer) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        m.target = std::make_unique<SdlTarget>(m.renderer);
    }
    m.Refit();
    if (!m.drawer->Init(*m.target, error)) return false;
    return true;
}

void GameWindow::PumpEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->Handle(e, engine);
}

void GameWindow::SetTitle(const std::string& title) {
    if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

void GameWindow::WaitEvents(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

bool GameWindow::closeRequested() const { return impl_->closeRequested; }
bool GameWindow::minimized() const { return impl_->minimized; }

void GameWindow::Draw() { impl_->drawer->Draw(impl_->letterbox); }

bool GameWindow::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!impl_->target->ReadPixels(rgba, w, h)) {
        error = std::string("cannot read the frame back: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + file.string() + ": " + IMG_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

bool GameWindow::SaveScreenTexts(const std::filesystem::path& file, std::string& error) {
    std::vector<std::string> texts;
    impl_->drawer->ui().DrawnTexts(texts);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (std::string& t : texts) {
        std::replace(t.begin(), t.end(), '\n', ' ');
        out << t << '\n';
    }
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

void GameWindow::Present() {
    if (impl_->cpu) SDL_UpdateWindowSurface(impl_->window);
    else SDL_RenderPresent(impl_->renderer);
}
void GameWindow::Minimize() { SDL_MinimizeWindow(impl_->window); }
bool GameWindow::hasVSync() const { return impl_->vsync; }

std::string GameWindow::rendererName() const {
    if (impl_->cpu) return "cpu";
    SDL_RendererInfo info{};
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "none";
    return info.name ? info.name : "unknown";
}

const Letterbox& GameWindow::letterbox() const { return impl_->letterbox; }
int GameWindow::drawCalls() const { return impl_->drawer->drawCalls(); }
int GameWindow::triangles() const { return impl_->drawer->triangles(); }

}  // namespace rb::sdl

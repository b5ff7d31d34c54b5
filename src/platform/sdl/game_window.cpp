#include "platform/sdl/game_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/sdl/frame_drawer.h"

namespace rb::sdl {

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameDrawer> drawer = std::make_unique<FrameDrawer>();
    Letterbox letterbox;
    WindowSettings settings;
    bool videoStarted = false;
    bool closeRequested = false;
    bool minimized = false;
    bool focused = true;
    bool mouseDown = false;
    bool vsync = false;

    void Refit() {
        int ow = 0, oh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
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
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void ShutdownSdl() { SDL_Quit(); }

bool GameWindow::Open(const WindowSettings& settings, std::string& error) {
    Impl& m = *impl_;
    m.settings = settings;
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
    const Uint32 flags = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    m.renderer = SDL_CreateRenderer(m.window, -1, flags);
    if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    if (!m.renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m.renderer, &info);
    m.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (!m.drawer->Init(m.renderer, error)) return false;
    m.Refit();
    return true;
}

void GameWindow::PumpEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->Handle(e, engine);
}

void GameWindow::WaitEvents(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

bool GameWindow::closeRequested() const { return impl_->closeRequested; }
bool GameWindow::minimized() const { return impl_->minimized; }

void GameWindow::Draw() { impl_->drawer->Draw(impl_->letterbox); }

bool GameWindow::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame back: ") + SDL_GetError();
    if (ok && IMG_SavePNG(shot, file.string().c_str()) != 0) {
        ok = false;
        error = std::string("cannot write ") + file.string() + ": " + IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}

void GameWindow::Present() { SDL_RenderPresent(impl_->renderer); }
void GameWindow::Minimize() { SDL_MinimizeWindow(impl_->window); }
bool GameWindow::hasVSync() const { return impl_->vsync; }

std::string GameWindow::rendererName() const {
    SDL_RendererInfo info{};
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "none";
    return info.name ? info.name : "unknown";
}

const Letterbox& GameWindow::letterbox() const { return impl_->letterbox; }
int GameWindow::drawCalls() const { return impl_->drawer->drawCalls(); }
int GameWindow::triangles() const { return impl_->drawer->triangles(); }

}  // namespace rb::sdl

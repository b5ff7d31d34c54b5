#pragma once
// GameWindow: the desktop's phone screen. A resizable portrait window whose drawable shows the
// 1080 x 1920 reference screen letterboxed (letterbox.h), drawn by FrameDrawer: through an
// accelerated SDL renderer where there is a GPU, else by our own rasteriser straight into the
// window's surface (also with SDL_RENDER_DRIVER=software, and when the only OpenGL is a software
// one and no driver was named). The platform's events become what the
// engine layer expects:
//
//   left mouse button      touch 0 (Input::kMousePointer): down, move while held, up; a move
//                          with no button held moves the pointer only (hover)
//   touch screen fingers   their own touches (mouse events SDL makes up from them are ignored)
//   Escape, AC Back        Key::Back
//   close the window       Engine::Quit() and closeRequested()
//   minimise, focus lost   Engine::SetApplicationPaused(true); restore / focus back: false
//   drawable resized       the letterbox is refitted (the game's screen stays the reference)
// Window points go to reference pixels through the letterbox, so the game sees the same screen
// whatever the window's size or the display's pixel density. The game screen itself
// (Screen::SetSize) is the reference: the window fits it, it does not reshape the game.
//
// Header free of SDL, so the program can hold a window without including it.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/raster/letterbox.h"

namespace rb {
class Engine;
}

namespace rb::sdl {

// Whether an OpenGL renderer string names a software rasteriser (Mesa's llvmpipe and the like).
bool IsSoftwareGlRenderer(const char* name);

struct WindowSettings {
    int width = 540, height = 960;  // window points
    bool vsync = true;
    std::string title = "Rockbeam";
    // False: the mouse only hovers (a simulated player owns touch 0, e.g. with --autoplay).
    bool mouseIsTouch = true;
    // False: minimising and focus leave the application's pause alone (in a browser the page's
    // visibility pauses it, and a page that is visible plays with or without focus).
    bool windowPausesGame = true;
};

class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window, its renderer and the drawer. False with the reason when it cannot.
    bool Open(const WindowSettings& settings, std::string& error);

    // Handles every waiting event, feeding the current engine's input.
    void PumpEvents(Engine& engine);
    // Waits up to `ms` for an event (while the game is paused in the background).
    // The title bar's text (for a state the player must see whatever the game shows, such as a
    // game that cannot save).
    void SetTitle(const std::string& title);
    void WaitEvents(int ms);
    bool closeRequested() const;
    bool minimized() const;

    // Draws the current engine's scene (not presented yet).
    void Draw();
    // Saves what was drawn last (before Present) as a PNG.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
    // Saves the texts drawn last, one line each (a text's own line breaks become spaces), in
    // UTF-8, drawing order.
    bool SaveScreenTexts(const std::filesystem::path& file, std::string& error);
    void Present();
    // Sends the window to the background (the phone's back key, through the device service).
    void Minimize();

    bool hasVSync() const;
    std::string rendererName() const;
    const Letterbox& letterbox() const;
    int drawCalls() const;
    int triangles() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Shuts SDL down (its message bus and helper threads) once the window and the audio are gone.
void ShutdownSdl();

}  // namespace rb::sdl

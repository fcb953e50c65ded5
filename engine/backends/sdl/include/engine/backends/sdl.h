#pragma once
// The SDL2 backend: pictures decoded by SDL_image, labels rendered by SDL_ttf, audio played by
// SDL_mixer, and frames drawn by SDL_Renderer, either into a desktop window or into an offscreen
// surface (screenshots without a display).
#include <functional>
#include <memory>
#include <string>
#include "engine/platform.h"

namespace engine {
class Director;
}

namespace engine::sdl {

// A platform that draws into an offscreen software surface of `viewPixels`: pictures and text are
// real, audio is silent. Needs no window and no video driver.
Platform makeOffscreenPlatform(Size viewPixels);

struct WindowOptions {
    int width = 1024;
    int height = 768;
    std::string title;  // the window's title, given by the game
    std::string iconFile;  // a picture for the window's icon; none when empty
    float maxFrameSeconds = 0.1f;  // a frame after a stall counts as this long at most
};

// A resizable desktop window with its frame loop. The mouse is the touch (press, drag, release; a
// release outside the window cancels), Escape and Backspace are the back key, F11 toggles full
// screen, and minimising or losing focus sends the application to the background.
class Window {
public:
    // Null (and `why`) when SDL cannot open a window, or when there is no display: SDL's offscreen
    // and dummy drivers show nothing, so they are used only when SDL_VIDEODRIVER names them.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The platform that draws into this window (call once). The window must outlive the director
    // that runs on it.
    Platform makePlatform();

    // Runs frames until close() or the user closes the window: events, onFrame, one director frame,
    // the overlay, present, paced to the display (60 fps when there is no vsync).
    void run(Director& director);
    // Ends run() after the current frame (frame thread).
    void close();
    // True while the window is minimised or has lost the focus (the application is in the
    // background).
    bool inBackground() const;

    // Called on the frame thread at the start of every frame with its length in seconds.
    std::function<void(float dt)> onFrame;

    // A modal progress overlay drawn over the game's frame: a caption and a bar filled to `progress`
    // (0 to 1). While it shows, the game receives no input (a touch in progress is cancelled).
    void showOverlay(const std::string& caption, float progress);
    void hideOverlay();
    bool overlayShown() const;
    // The font the overlay's caption is written in (a full path).
    void setOverlayFont(const std::string& fontPath);

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl

#pragma once
// The SDL2 backend: pictures decoded by SDL_image, labels rendered by SDL_ttf, audio played by
// SDL_mixer, and frames drawn by SDL_Renderer, either into a desktop window or into an offscreen
// surface (screenshots without a display).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "engine/backends/sdl_view.h"
#include "engine/backends/sdl_window_settings.h"
#include "engine/platform.h"

union SDL_Event;

namespace engine {
class Director;
}

namespace engine::sdl {

// A platform that draws into an offscreen software surface of `viewPixels`: pictures and text are
// real, audio is silent. Needs no window and no video driver. Letterboxed, the frame fills the
// pictureArea() of the surface; a director on it then takes that area's size as its view, as the
// window's does.
Platform makeOffscreenPlatform(Size viewPixels, Fit fit = Fit::Stretch);

// A message box for a failure at start-up, where a window would have opened; nothing without a display.
void showStartFailure(const std::string& title, const std::string& text);

struct WindowOptions {
    // Size (at least kMinWindowWidth x kMinWindowHeight), full screen and fit at opening.
    WindowSettings settings;
    // The size was remembered or given, and is kept when the display has room for it; false: the
    // size is the game's default and the window takes the size that suits the display.
    bool sizeChosen = true;
    // The process's exit status when the connection to the display breaks mid-game (X11: the
    // library ends the process then, after one line on standard error).
    int displayLostStatus = 1;
    std::string title;             // the window's title, given by the game
    std::string iconFile;          // a picture for the window's icon; none when empty
    std::string windowClass;       // X11's WM_CLASS and Wayland's app id; SDL's choice when empty
    float maxFrameSeconds = 0.1f;  // a frame after a stall counts as this long at most
    bool vsync = true;             // off: frames as fast as they come (benchmarks)
    float fixedFrameSeconds = 0;   // > 0: every frame counts as this long (a reproducible clock)
};

// A resizable desktop window and its frames. The mouse is the touch (press, drag, release; a release
// outside the picture cancels, a press on a letterbox bar is no touch), Escape and Backspace are the
// back key, F11 toggles full screen, F10 switches between stretched and letterboxed, and minimising
// or losing focus sends the application to the background.
//
// Frames are driven from outside, one step() at a time, so that a host with its own frame loop (a
// browser) can drive them as well as a plain loop:
//     window.start(director);
//     while (window.step()) window.waitForNextFrame();
//     window.stop();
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

    // Starts frames on `director`, which must outlive stop(); false when there is nothing to draw with.
    bool start(Director& director);
    // One frame: events, onFrame, one director frame, the overlay, present. False once the window is
    // closing (close(), or the user closed it): then call stop().
    bool step();
    // Sleeps what is left of a 1/60 s frame when the display does not pace presenting (no vsync, or
    // minimised, where presenting returns at once).
    void waitForNextFrame();
    // Ends the frames: a touch still held is cancelled and the director is let go.
    void stop();
    // Makes step() report the end after the current frame (frame thread).
    void close();
    // True while the window is minimised, hidden, covered or has lost the focus (the application is
    // in the background).
    bool inBackground() const;
    // While covered (a page's prompt over the canvas) the application is in the background.
    void setCovered(bool covered);
    // Handles one event now, outside a step (a browser stops the steps while its tab is hidden).
    void handleEvent(const SDL_Event& event);
    // While held the game receives no input (a touch in progress is cancelled): the host covers the
    // window, as the overlay does.
    void holdInput(bool held);
    // Where a press (the left mouse button or a finger going down) lands, in design points; none for
    // any other event, a press on a letterbox bar, or before the window has started.
    std::optional<Vec2> designPointOf(const SDL_Event& event) const;

    // The size it has when not full screen, whether it is full screen, and the fit, as they are now.
    WindowSettings settings() const;
    void setFit(Fit fit);
    // Gives the window a size of `width` x `height` units (a page's canvas: its drawing buffer, which
    // the browser stretches over the canvas' CSS size; mouse and touch positions follow the units).
    void setSize(int width, int height);

    // Called on the frame thread, before the frame's game step, with the number of a function key
    // the window keeps no meaning for (all but F3, F10 and F11) that was pressed.
    void setFunctionKeyHandler(std::function<void(int number)> handler);
    void setTitle(const std::string& title);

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

// The desktop window: SDL events in, one director frame, the overlay, present; paced to the
// director's frame interval (60 fps) when the display does not pace us. Frames are stepped from
// outside (see Window in sdl.h), so all the state of the frame loop lives here rather than in a
// loop's locals.
#include <SDL.h>
#include <SDL_image.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/application.h"
#include "engine/backends/sdl.h"
#include "engine/backends/sdl_input.h"
#include "engine/backends/sdl_window_placement.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "sdl_parts.h"
#include "sdl_renderer.h"
#include "window_overlay.h"

namespace engine::sdl {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
#ifdef __EMSCRIPTEN__
// A page sizes its canvas to the browser's window (a phone's may be smaller than a desktop minimum).
constexpr int kLeastWidth = 1;
constexpr int kLeastHeight = 1;
constexpr Uint32 kHiddenUntilPlaced = 0;
#else
constexpr Uint32 kHiddenUntilPlaced = SDL_WINDOW_HIDDEN;  // shown once it fits its display
constexpr int kLeastWidth = kMinWindowWidth;
constexpr int kLeastHeight = kMinWindowHeight;
#endif

[[maybe_unused]] bool environmentNames(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr && value[0] != '\0';
}

// Without a display named, SDL's probing of drivers ends in its offscreen one (after a stray line
// from the Wayland library); a window there would run unseen. SDL_VIDEODRIVER still chooses freely.
[[maybe_unused]] bool noDisplayNamed() {
    return !environmentNames("SDL_VIDEODRIVER") && !environmentNames("DISPLAY") && !environmentNames("WAYLAND_DISPLAY");
}

// SDL falls back to these when no display answers; a window there would run unseen.
[[maybe_unused]] bool invisibleDriverChosenBySdl() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::string(asked).find(name) == std::string::npos;
}

// SDL 2.26 takes the class only from these variables (else from the program's file name); one the
// user set wins.
[[maybe_unused]] void nameWindowClass(const std::string& name) {
    if (name.empty()) return;
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", name.c_str(), 0);
}

// Where the window goes inside the usable area of `display` (see placeWindow), with `decorations`;
// false when the display's area is unknown (the window then opens as asked, centred).
[[maybe_unused]] bool placeOnDisplay(int display, const WindowOptions& options, const Decorations& decorations,
                                     ScreenArea& place) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) return false;
    place = placeWindow(options.settings.width, options.settings.height, options.sizeChosen, options.settings.fit,
                        {bounds.x, bounds.y, bounds.w, bounds.h}, decorations, kLeastWidth, kLeastHeight);
    return true;
}

#ifndef __EMSCRIPTEN__
// Xlib ends the process when its connection to the display breaks (the X server went away), with
// status 1 by default; the game ends with a status of its own and says why. The library is SDL's,
// already loaded; it is looked up, not linked.
int gDisplayLostStatus = 1;

int onDisplayLost(void*) {
    static const char kLine[] = "veldmoor: the display was lost; the game ends (the store was saved at each change)\n";
    std::fflush(stdout);
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    ::_exit(gDisplayLostStatus);
}

void endOnDisplayLoss(int status) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string(driver) != "x11") return;
    void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(x11, "XSetIOErrorHandler"))) {
        gDisplayLostStatus = status;
        set(&onDisplayLost);
    }
    ::dlclose(x11);  // SDL still holds the library
}
#endif

void setIcon(SDL_Window* window, const std::string& file) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        diagnostic("cannot load the window icon %s: %s", file.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
}  // namespace

struct Window::Impl : InputSink {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
    bool platformMade = false;
    SdlRenderer* drawing = nullptr;  // owned by the director's platform
    Director* director = nullptr;    // set from start() to stop()
    InputTranslator input{*this};
    Overlay overlay;
    bool running = false;
    bool away = false;
    Fit fit = Fit::Stretch;
    std::function<void(int)> onFunctionKey;
    int windowedWidth = 0, windowedHeight = 0;  // the size to come back to from full screen
    // Frame timing, kept across steps.
    double frequency = 1;
    Uint64 frameStart = 0;  // when the current (or last) step began
    bool firstStep = true;
    bool inputHeld = false;  // the host covers the window (holdInput)

    ~Impl() override {
        overlay.release();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The frame length the game asked the director for (1/60 s unless it says otherwise).
    double frameSeconds() const { return director ? director->frameInterval() : kFrameSeconds; }

    bool fullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

    // Where the design area shows, in window units (the units of mouse positions).
    PictureArea picture() const {
        const Size w = windowSize();
        return pictureArea(static_cast<int>(w.width), static_cast<int>(w.height),
                           director ? director->winSize() : Size{1024, 768}, fit);
    }
    // In window units (the units of mouse positions).
    Size windowSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    // The director's view is the picture: stretched over it on both axes, which in a letterbox
    // keeps the design's shape.
    void updateView() {
        if (!director) return;
        const PictureArea area = picture();
        director->setViewSize({static_cast<float>(area.width), static_cast<float>(area.height)});
    }

    // ---- InputSink: translated input goes to the director and the application ----
    void touch(TouchPhase phase, Vec2 viewPixels) override {
        if (director) director->handleTouch(phase, 0, ViewPoint{viewPixels.x, viewPixels.y});
    }
    void finger(TouchPhase phase, int id, Vec2 viewPixels) override {
        if (director) director->handleTouch(phase, id, ViewPoint{viewPixels.x, viewPixels.y}, true);
    }
    void wheel(Vec2 viewPixels, float steps) override {
        if (director) director->handleWheel(ViewPoint{viewPixels.x, viewPixels.y}, steps);
    }
    void pan(Vec2 from, Vec2 to) override {
        if (director) director->handlePan(ViewPoint{from.x, from.y}, ViewPoint{to.x, to.y});
    }
    void key(int code, bool pressed) override {
        if (director) director->handleKey(code, pressed);
    }
    void background() override {
        away = true;
        if (Application* app = Application::instance()) app->applicationDidEnterBackground();
    }
    void foreground() override {
        away = false;
        if (Application* app = Application::instance()) app->applicationWillEnterForeground();
    }
    void resized(int width, int height) override {
        // The window manager keeps to the minimum size; this catches a resize that did not ask it.
        if (!fullscreen() && (width < kLeastWidth || height < kLeastHeight)) {
            width = std::max(width, kLeastWidth);
            height = std::max(height, kLeastHeight);
            SDL_SetWindowSize(window, width, height);  // SDL takes the size at once and reports no change
        }
        if (!fullscreen()) {
            windowedWidth = width;
            windowedHeight = height;
        }
        updateView();
    }
    void toggleFullscreen() override {
        SDL_SetWindowFullscreen(window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    void toggleStats() override {
        if (director) director->setStatsDisplay(!director->statsDisplay());
    }
    void toggleFit() override { setFit(fit == Fit::Stretch ? Fit::Letterbox : Fit::Stretch); }
    void functionKey(int number) override {
        if (onFunctionKey) onFunctionKey(number);
    }
    void quit() override { running = false; }
    void uploadsLost() override {
        if (drawing) drawing->uploadsLost();
    }

    void setFit(Fit f) {
        fit = f;
        if (drawing) drawing->setFit(f);
        updateView();
    }

    void frame(float frameDt, const std::function<void(float)>& hook) {
        SDL_Event event;
        const PictureArea area = picture();
        const Size size = windowSize();
        while (SDL_PollEvent(&event)) input.handle(event, area, size);
        if (!running) return;
        if (hook) hook(frameDt);
        input.setBlocked(overlay.shown() || inputHeld);
        const std::uint64_t stepped = director->frameCount();
        director->stepFrame(frameDt);
        overlay.draw(renderer);
        SDL_RenderPresent(renderer);
        if (director->frameCount() != stepped) tracePresented();
    }

    // "frame: N presented": the frame is on the screen (the present has returned), where a player
    // sees it. Only when frames are traced, so a run that does not ask pays nothing.
    void tracePresented() {
        engine::Trace& trace = director->trace();
        if (!trace.enabled(engine::TraceCategory::Frames)) return;
        char line[48];
        std::snprintf(line, sizeof line, "%llu presented", static_cast<unsigned long long>(director->frameCount()));
        trace.emit(engine::TraceCategory::Frames, line);
    }
};

void showStartFailure(const std::string& title, const std::string& text) {
#ifndef __EMSCRIPTEN__
    if (noDisplayNamed()) return;
    if (!environmentNames("SDL_VIDEODRIVER") && !environmentNames("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* why) {
    auto fail = [why](const std::string& text) -> std::unique_ptr<Window> {
        if (why) *why = text;
        return nullptr;
    };
#ifndef __EMSCRIPTEN__  // a page always has its canvas
    if (noDisplayNamed()) return fail("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    // An X display alone: Wayland is not probed (its library would print a line of its own).
    if (!environmentNames("SDL_VIDEODRIVER") && !environmentNames("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    nameWindowClass(options.windowClass);
#endif
    if (!startLibraries(why)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no display to open a window on: ") + SDL_GetError());
#ifndef __EMSCRIPTEN__
    if (invisibleDriverChosenBySdl()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one)");
    }
    endOnDisplayLoss(options.displayLostStatus);
#endif
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->fit = options.settings.fit;
    ScreenArea place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(kLeastWidth, options.settings.width),
                     std::max(kLeastHeight, options.settings.height)};
#ifndef __EMSCRIPTEN__  // a page's canvas is sized by the page
    // Opened where it fits the display it is centred on, before its decorations are known.
    placeOnDisplay(0, options, {}, place);
#endif
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
#ifdef __EMSCRIPTEN__
    // A page sizes its canvas' drawing buffer itself (Window::setSize), in CSS pixels or fewer.
    const Uint32 density = 0;
#else
    const Uint32 density = SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    impl->window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height,
                                    SDL_WINDOW_RESIZABLE | density | kHiddenUntilPlaced);
    if (!impl->window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(impl->window, kLeastWidth, kLeastHeight);
#ifndef __EMSCRIPTEN__
    SDL_ShowWindow(impl->window);
    // The title bar and borders are known once the window manager has framed the shown window.
    Decorations decorations;
    if (SDL_GetWindowBordersSize(impl->window, &decorations.top, &decorations.left, &decorations.bottom,
                                 &decorations.right) == 0 &&
        (decorations.top | decorations.left | decorations.bottom | decorations.right) != 0) {
        ScreenArea framed = place;
        if (placeOnDisplay(std::max(0, SDL_GetWindowDisplayIndex(impl->window)), options, decorations, framed) &&
            (framed.width != place.width || framed.height != place.height || framed.x != place.x ||
             framed.y != place.y)) {
            place = framed;
            SDL_SetWindowSize(impl->window, place.width, place.height);
            SDL_SetWindowPosition(impl->window, place.x, place.y);
        }
    }
#endif
    const int width = place.width, height = place.height;
    impl->windowedWidth = width;
    impl->windowedHeight = height;
    if (options.settings.fullscreen) SDL_SetWindowFullscreen(impl->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!options.iconFile.empty()) setIcon(impl->window, options.iconFile);
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    impl->renderer = SDL_CreateRenderer(impl->window, -1, flags);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    impl->frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Platform Window::makePlatform() {
    Platform platform;
    platform.pictures = makePictures();
    platform.text = makeText();
    platform.audio = makeMixerAudio();
    platform.workerThreadEnds = SDL_TLSCleanup;  // SDL_GetError's buffer, made by a failed decode
    const PictureArea area = impl_->picture();
    platform.viewSize = {static_cast<float>(area.width), static_cast<float>(area.height)};
    if (!impl_->platformMade) {
        auto drawing = std::make_unique<SdlRenderer>(impl_->renderer);
        drawing->setFit(impl_->fit);
        impl_->drawing = drawing.get();
        platform.renderer = std::move(drawing);
        impl_->platformMade = true;
    }
    return platform;
}

bool Window::start(Director& director) {
    Impl& impl = *impl_;
    if (!impl.drawing) {
        diagnostic("the window has no platform to draw with");
        return false;
    }
    impl.director = &director;
    impl.running = true;
    impl.updateView();
    impl.firstStep = true;
    return true;
}

bool Window::step() {
    Impl& impl = *impl_;
    if (!impl.running || !impl.director) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    // The time since the last step began; a stall (a dragged window, a breakpoint) counts as one
    // long frame, not a jump in time. A fixed frame length replaces it where asked.
    float dt = impl.firstStep ? static_cast<float>(impl.frameSeconds())
                              : static_cast<float>(std::min(static_cast<double>(now - impl.frameStart) / impl.frequency,
                                                            static_cast<double>(impl.options.maxFrameSeconds)));
    if (impl.options.fixedFrameSeconds > 0) dt = impl.options.fixedFrameSeconds;
    impl.firstStep = false;
    impl.frameStart = now;
    impl.frame(dt, onFrame);
    return impl.running;
}

void Window::waitForNextFrame() {
    Impl& impl = *impl_;
    if (impl.vsync && !impl.away) return;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - impl.frameStart) / impl.frequency;
    const double frame = impl.frameSeconds();
    if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
}

void Window::stop() {
    Impl& impl = *impl_;
    impl.running = false;
    impl.input.setBlocked(true);  // a touch still held is cancelled before the director goes
    impl.input.setBlocked(false);
    impl.director = nullptr;
}

void Window::close() { impl_->running = false; }
bool Window::inBackground() const { return impl_->input.inBackground(); }
void Window::setCovered(bool covered) { impl_->input.setCovered(covered); }
void Window::handleEvent(const SDL_Event& event) { impl_->input.handle(event, impl_->picture(), impl_->windowSize()); }
void Window::holdInput(bool held) {
    impl_->inputHeld = held;
    impl_->input.setBlocked(impl_->overlay.shown() || held);
}

void Window::setFunctionKeyHandler(std::function<void(int number)> handler) {
    impl_->onFunctionKey = std::move(handler);
}

void Window::setTitle(const std::string& title) {
    impl_->options.title = title;
    if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

WindowSettings Window::settings() const {
    const Impl& impl = *impl_;
    return WindowSettings{impl.windowedWidth, impl.windowedHeight, impl.fullscreen(), impl.fit};
}

void Window::setFit(Fit fit) { impl_->setFit(fit); }

void Window::setSize(int width, int height) {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    if (w != width || h != height) SDL_SetWindowSize(impl_->window, width, height);  // SDL reports the change
}

void Window::showOverlay(const std::string& caption, float progress) { impl_->overlay.show(caption, progress); }
void Window::hideOverlay() { impl_->overlay.hide(); }
std::optional<Vec2> Window::designPointOf(const SDL_Event& event) const {
    if (!impl_->director) return std::nullopt;
    const PictureArea area = impl_->picture();
    Vec2 at;
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID &&
        event.button.button == SDL_BUTTON_LEFT) {
        at = {static_cast<float>(event.button.x - area.x), static_cast<float>(event.button.y - area.y)};
    } else if (event.type == SDL_FINGERDOWN) {
        const Size window = impl_->windowSize();
        at = {event.tfinger.x * window.width - static_cast<float>(area.x),
              event.tfinger.y * window.height - static_cast<float>(area.y)};
    } else {
        return std::nullopt;
    }
    if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(area.width) || at.y >= static_cast<float>(area.height))
        return std::nullopt;
    return impl_->director->convertToDesign(ViewPoint{at.x, at.y});
}

bool Window::overlayShown() const { return impl_->overlay.shown(); }
void Window::setOverlayFont(const std::string& fontPath) { impl_->overlay.setFont(fontPath); }

}  // namespace engine::sdl

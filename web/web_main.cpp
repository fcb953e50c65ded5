// The game in a browser page: the SDL window on the page's canvas, frames driven by the browser's
// animation frames, the host answered by the page's JavaScript stand-in, the store on IndexedDB.
// The page (page/veldmoor_page.js) has mounted the data folder and unpacked the menus' part of the
// asset pack before main() runs; it calls the exported veldmoor_* functions below.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_config.h"
#include "app/game_state.h"
#include "app/host_callbacks.h"
#include "engine/backends/sdl.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "engine/texture.h"
#include "runner/game_setup.h"
#include "web/browser_store.h"
#include "web/location_packs.h"
#include "web/page_host.h"

namespace {

constexpr const char* kAssetFolder = "/assets";
constexpr const char* kDataFolder = "/data";

// Everything the frames use lives here, past main()'s return: the browser calls back into it.
struct PageGame {
    std::unique_ptr<engine::sdl::Window> window;
    std::unique_ptr<engine::Director> director;
    std::string needTold;   // the parts the page was last told the game waits for ("a,b")
    std::string aheadTold;  // the parts the page was last told the player will likely need next
    std::string keptTold;   // the parts the page was last told to keep unpacked
    bool partArrived = false;  // the page has unpacked a part since the last frame
    // The page's answers of hasPart: they change only when a part arrives or parts are dropped, so
    // they are kept until then rather than asked of the page every frame.
    std::map<std::string, bool, std::less<>> partsKnown;
    veldmoor::web::LikelyLevel likely;  // the level played last, for what comes next
    bool playedReported = false;
    // While a press waits for the parts of the screen it leads to, it and the input after it are
    // kept, and played once those have arrived.
    bool holdingTouches = false;
    std::vector<SDL_Event> heldTouches;
    veldmoor::web::PartList heldFor;        // the parts the kept press waits for
    const engine::Node* heldOn = nullptr;  // the screen the kept taps were made on
    // The parts of the screen a press that went to the game leads to, while the screen it was made
    // on is up: the player has chosen, so nothing else is fetched ahead meanwhile.
    veldmoor::web::PartList chosen;
    const engine::Node* chosenOn = nullptr;
    bool ended = false;
    std::string lastDump;
    std::uint64_t stopAtFrame = 0;  // > 0: the page's test clock holds the game at this frame
};
PageGame* game = nullptr;

// The page's side of each of these is in web/page/veldmoor_program.js (its table FROM_PROGRAM).
// The parts the game waits for now, in order ("a,b"): the page fetches them ahead of anything else,
// and offers Retry and Back for one it cannot have.
EM_JS(void, pageNeedParts, (const char* parts), { veldmoorProgram.answer('needParts', UTF8ToString(parts)); });
// The parts the player will likely need next, likeliest first: fetched one at a time after the needs.
EM_JS(void, pageAheadParts, (const char* parts), { veldmoorProgram.answer('aheadParts', UTF8ToString(parts)); });
// Every unpacked part but these leaves the page's files.
EM_JS(void, pageKeepOnlyParts, (const char* parts), { veldmoorProgram.answer('keepOnlyParts', UTF8ToString(parts)); });
// 1 when a part is unpacked (or the page loads the pack whole), else 0.
EM_JS(int, pageHasPart, (const char* part), { return veldmoorProgram.answer('hasPart', UTF8ToString(part)); });
// The bytes of the parts ("a,b") arrived so far, and their whole size.
EM_JS(double, pagePartsArrived, (const char* parts), { return veldmoorProgram.answer('partsArrived', UTF8ToString(parts)); });
EM_JS(double, pagePartsSize, (const char* parts), { return veldmoorProgram.answer('partsSize', UTF8ToString(parts)); });
// 1 while the page has given up on a part the game waits for (its message is up, the back key free).
EM_JS(int, pageNeedFailed, (), { return veldmoorProgram.answer('needFailed') ? 1 : 0; });
// 1 once after the page's window changed size or density, else 0.
EM_JS(int, pageResized, (), { return veldmoorProgram.answer('resized') ? 1 : 0; });
// The player has played a level to its end.
EM_JS(void, pagePlayed, (), { veldmoorProgram.answer('played'); });
EM_JS(void, pageGameEnded, (), { veldmoorProgram.answer('ended'); });
// A level is being played (1) or not (0): the page's own control stays off the picture while one is.
EM_JS(void, pageLevelInPlay, (int playing), { veldmoorProgram.answer('levelInPlay', playing !== 0); });
// The loading overlay shows (1) or goes (0): the page notes how long the player waits behind it.
EM_JS(void, pageOverlayShown, (int shown), { veldmoorProgram.answer('overlayShown', shown !== 0); });
EM_JS(void, pageFirstFrame, (), { veldmoorProgram.answer('firstFrame'); });
// The program cannot start (`why`): the page offers Retry, as for a download that failed. (A throw
// out of main() or a frame before the first reaches the page as an uncaught error, to the same end.)
EM_JS(void, pageStartFailed, (const char* why), { veldmoorProgram.answer('startFailed', UTF8ToString(why)); });
// What the page set before the program started.
EM_JS(int, pageAsks, (const char* name), { return veldmoorProgram.answer(UTF8ToString(name)) ? 1 : 0; });
EM_JS(double, pageStopAtFrame, (), { return veldmoorProgram.answer('testClockStopAtFrame'); });

// The time of a frame in ms, for the drawing buffer's sharpness (-1: none, under a fixed test clock).
EM_JS(double, pageFrameTime, (), { return veldmoorProgram.answer('frameTime'); });

// The canvas' size in CSS pixels, which the page keeps at the size of the browser's window.
void canvasSize(int& width, int& height) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    width = w > 0 ? static_cast<int>(w) : 1024;
    height = h > 0 ? static_cast<int>(h) : 768;
}

// How many of the art's pixels (on each axis) the drawing buffer may hold, step by step: the art's
// own size first, then more while frames keep their time, up to the device's pixels.
constexpr std::array<double, 6> kSharpnessSteps{1.0, 1.25, 1.5, 2.0, 2.5, 3.0};

// The drawing buffer's sharpness, judged over windows of frames: a window with few frames late steps
// up, one with many late steps down and no step above it is tried again this visit (so the buffer
// does not go up and down). A frame is late past 24 ms (a 60 Hz display's 16.7 ms, with room); a
// gap past 250 ms (a hidden tab, a load) starts the window again.
struct Sharpness {
    std::size_t step = 0;
    std::size_t ceiling = kSharpnessSteps.size() - 1;
    double last = -1;
    double windowStart = -1;
    int frames = 0;
    int late = 0;
    bool settled = false;  // the first window (the start's own slow frames) is over
    bool atDevicePixels = false;  // a further step would show nothing sharper
};
Sharpness sharpness;

// Returns true when the sharpness has changed its step.
bool judgeSharpness() {
    constexpr double kLateMs = 24, kGapMs = 250, kWindowMs = 2000;
    const double now = pageFrameTime();
    if (now < 0) return false;
    Sharpness& s = sharpness;
    const double gap = s.last < 0 ? 0 : now - s.last;
    s.last = now;
    if (s.windowStart < 0 || gap > kGapMs) {
        s.windowStart = now;
        s.frames = s.late = 0;
        return false;
    }
    s.frames += 1;
    if (gap > kLateMs) s.late += 1;
    if (now - s.windowStart < kWindowMs) return false;
    const double lateShare = static_cast<double>(s.late) / std::max(1, s.frames);
    s.windowStart = now;
    s.frames = s.late = 0;
    if (!s.settled) {
        s.settled = true;
        return false;
    }
    if (lateShare > 0.1 && s.step > 0) {
        s.step -= 1;
        s.ceiling = s.step;
        return true;
    }
    if (lateShare <= 0.02 && s.step < s.ceiling && !s.atDevicePixels) {
        s.step += 1;
        return true;
    }
    return false;
}

// The canvas' drawing buffer (the window's size) starts with no more pixels than the art has (the
// design area) on each axis, nor more than the screen shows the canvas with; the browser stretches
// it over the canvas. While frames keep their time it steps up towards the device's pixels (sharper
// text and edges on a phone at 2.6 device pixels per CSS pixel), and steps down when they do not,
// never below the art's size. Letterboxed, the buffer keeps the canvas' shape (one scale for both
// axes), so that the bars stay where they belong. Done again when the page resizes, the fit changes
// or the sharpness steps.
void fitDrawingBuffer() {
    static engine::sdl::Fit fitted = engine::sdl::Fit::Stretch;
    const engine::sdl::Fit fit = game->window->settings().fit;
    const bool stepped = judgeSharpness();
    if (!pageResized() && fit == fitted && !stepped) return;
    fitted = fit;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    if (cssWidth <= 0 || cssHeight <= 0) return;
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    const engine::Size design = game->director->winSize();
    const double steps = kSharpnessSteps[sharpness.step];
    double sx = std::min(ratio, steps * design.width / cssWidth), sy = std::min(ratio, steps * design.height / cssHeight);
    if (fit == engine::sdl::Fit::Letterbox) sx = sy = std::max(sx, sy);
    sharpness.atDevicePixels = sx >= ratio && sy >= ratio;
    game->window->setSize(std::max(1, static_cast<int>(std::lround(cssWidth * sx))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * sy))));
}

bool hasPart(const std::string& part) {
    if (const auto known = game->partsKnown.find(part); known != game->partsKnown.end()) return known->second;
    const bool in = pageHasPart(part.c_str()) != 0;
    game->partsKnown.emplace(part, in);
    return in;
}

bool allIn(const veldmoor::web::PartList& parts) {
    return std::all_of(parts.begin(), parts.end(), [](const std::string& part) { return hasPart(part); });
}

// Parts no screen near the player needs leave the page's files once nothing is being decoded from
// them (the pictures are decoded by then, and the fade out of the last screen is over); the browser
// keeps the downloads, so coming back unpacks them again without downloading them.
void keepOnly(const veldmoor::web::PartList& needed, const veldmoor::web::PartList& ahead) {
    if (game->director->inTransition() || game->director->textures().anyOnItsWay()) return;
    veldmoor::web::PartList kept = veldmoor::web::lastingParts();
    for (const veldmoor::web::PartList* list : {&needed, &ahead})
        for (const std::string& part : *list)
            if (std::find(kept.begin(), kept.end(), part) == kept.end()) kept.push_back(part);
    std::string text = veldmoor::web::joined(kept);
    if (text == game->keptTold) return;
    game->keptTold = std::move(text);
    pageKeepOnlyParts(game->keptTold.c_str());
    game->partsKnown.clear();
}

bool isTouch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return true;
        default: return false;
    }
}

// The taps kept while a screen waited go to the game, if that screen is still up.
void replayHeldTouches(const engine::Node* screen) {
    game->holdingTouches = false;
    veldmoor::web::PartList heldFor;
    heldFor.swap(game->heldFor);
    std::vector<SDL_Event> held;
    held.swap(game->heldTouches);
    if (screen == nullptr || screen != game->heldOn) return;
    game->chosenOn = screen;
    game->chosen = std::move(heldFor);
    for (SDL_Event& event : held) SDL_PushEvent(&event);
}

// The loading overlay over a wait: "Loading x of y MB" (as the page's own bars say it) and its bar,
// by bytes over every part the wait needs.
void showWaitFor(const veldmoor::web::PartList& parts) {
    const std::string names = veldmoor::web::joined(parts);
    const double size = pagePartsSize(names.c_str());
    const double arrived = std::min(size, pagePartsArrived(names.c_str()));
    if (size <= 0) {
        game->window->showOverlay("Loading", 0.0f);
        return;
    }
    std::array<char, 64> caption{};
    std::snprintf(caption.data(), caption.size(), "Loading %.1f of %.1f MB", arrived / 1e6, size / 1e6);
    game->window->showOverlay(caption.data(), static_cast<float>(arrived / size));
}

// What the running screen draws and what a kept press waits for are the page's needs; what the
// player will likely want next is fetched ahead. The screen waits behind the loading overlay while
// its own parts are on the way (a screen is only opened once they are in, so this is rare); a kept
// press shows the overlay until the parts of the screen it leads to have arrived, then it is played.
void waitForParts() {
    const engine::Node* screen = veldmoor::web::runningScreen(*game->director);
    if (screen != nullptr && screen->typeName().substr(0, 8) == "Playarea")
        game->likely = {veldmoor::whichBunch, veldmoor::whichLevel};
    if (game->partArrived) {
        // Pictures asked for ahead before their part had arrived are read again when next asked for.
        game->partArrived = false;
        const std::vector<std::string> again = game->director->textures().forgetUnreadable();
        if (!again.empty()) game->director->preparePictures(again);
    }
    // A press kept on a screen the player has left (the back key) goes.
    if (game->holdingTouches && screen != game->heldOn) replayHeldTouches(nullptr);
    veldmoor::web::PartList needed = veldmoor::web::partsShown(*game->director);
    const veldmoor::web::PartList shown = needed;
    for (const std::string& part : game->heldFor)
        if (std::find(needed.begin(), needed.end(), part) == needed.end()) needed.push_back(part);
    if (screen != game->chosenOn) game->chosen.clear();
    veldmoor::web::PartList ahead = veldmoor::web::partsAhead(*game->director, game->likely);
    if (!game->chosen.empty()) ahead = veldmoor::web::inFetchingOrder(game->chosen);
    std::string text = veldmoor::web::joined(needed);
    if (text != game->needTold) {
        game->needTold = std::move(text);
        pageNeedParts(game->needTold.c_str());
    }
    text = veldmoor::web::joined(ahead);
    if (text != game->aheadTold) {
        game->aheadTold = std::move(text);
        pageAheadParts(game->aheadTold.c_str());
    }
    keepOnly(needed, ahead);
    if (pageNeedFailed()) {
        // The page's message covers the game, offering Retry (a kept press is played once its parts
        // are in) and Back (the back key: the screen changes, and the kept press goes).
        if (game->window->overlayShown()) game->window->hideOverlay();
        return;
    }
    if (!allIn(shown)) {
        showWaitFor(needed);
    } else if (game->holdingTouches && !allIn(game->heldFor)) {
        if (!game->heldTouches.empty()) showWaitFor(game->heldFor);
    } else {
        if (game->window->overlayShown()) game->window->hideOverlay();
        if (game->holdingTouches) replayHeldTouches(screen);
    }
}

void reportLevelInPlay() {
    static int told = -1;
    const int playing = veldmoor::web::levelInPlay(*game->director) ? 1 : 0;
    if (playing == told) return;
    told = playing;
    pageLevelInPlay(playing);
}

void reportOverlay() {
    static bool told = false;
    const bool shown = game->window->overlayShown();
    if (shown == told) return;
    told = shown;
    pageOverlayShown(shown ? 1 : 0);
}

void reportPlayed() {
    if (game->playedReported || !veldmoor::web::levelResultShown(*game->director)) return;
    game->playedReported = true;
    pagePlayed();
}

void stepFrame() {
    static bool first = true;
    if (game->stopAtFrame > 0 && game->director->frameCount() >= game->stopAtFrame) return;
    if (!game->window->step()) {
        emscripten_cancel_main_loop();
        game->window->stop();
        if (!game->ended) {
            game->ended = true;
            pageGameEnded();
        }
        return;
    }
    if (first) {
        first = false;
        pageFirstFrame();
    }
}

// The page stops its animation frames while its tab is hidden, so the window's hidden and shown
// events are handled as SDL receives them, not at the next frame. A press that leads to a screen
// whose parts are still on the way is kept aside here, with the input after it.
int filterEvents(void*, SDL_Event* event) {
    if (game && game->window && game->director && !game->holdingTouches) {
        if (const std::optional<engine::Vec2> at = game->window->designPointOf(*event)) {
            veldmoor::web::PartList leadsTo = veldmoor::web::partsAPressLeadsTo(*game->director, *at);
            const engine::Node* screen = veldmoor::web::runningScreen(*game->director);
            if (!allIn(leadsTo)) {
                game->holdingTouches = true;
                game->heldFor = std::move(leadsTo);
                game->heldOn = screen;
                game->heldTouches.clear();
            } else if (!leadsTo.empty() && leadsTo.back() != veldmoor::web::kLocationsPart) {
                // (a card's or a level's; the main menu's Play leads to what is fetched ahead anyway)
                game->chosen = std::move(leadsTo);
                game->chosenOn = screen;
            }
        }
    }
    if (game && game->holdingTouches && isTouch(*event)) {
        // A press starts what is kept; moves and releases before any press are not a tap.
        const bool press = event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_FINGERDOWN;
        if (press || !game->heldTouches.empty()) game->heldTouches.push_back(*event);
        return 0;
    }
    if (event->type != SDL_WINDOWEVENT) return 1;
    const Uint8 what = event->window.event;
    if (what != SDL_WINDOWEVENT_HIDDEN && what != SDL_WINDOWEVENT_SHOWN) return 1;
    if (game && game->window) game->window->handleEvent(*event);
    return 0;
}

}  // namespace

extern "C" {

// The scene dump, the same line as the script command `dump` prints (without "scene ").
EMSCRIPTEN_KEEPALIVE const char* veldmoor_dump() {
    if (!game || !game->director) return "";
    game->lastDump = veldmoor::runner::dumpGame(*game->director);
    return game->lastDump.c_str();
}

// The browser's Back button: the back key, pressed and released.
EMSCRIPTEN_KEEPALIVE void veldmoor_back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.state = SDL_PRESSED;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

// The stand-in host's callbacks (they hand their work to the next frame, as from a host thread).
EMSCRIPTEN_KEEPALIVE void veldmoor_host_on_over() { veldmoor::host::onOver(); }
EMSCRIPTEN_KEEPALIVE void veldmoor_host_success_video() { veldmoor::host::successVideo(); }
// While the stand-in's video covers the page the game takes no input.
EMSCRIPTEN_KEEPALIVE void veldmoor_hold_input(int held) {
    if (game && game->window) game->window->holdInput(held != 0);
}

// The host asks the game to end (OnExitGame answered true): the last frame runs, then the page says so.
EMSCRIPTEN_KEEPALIVE void veldmoor_exit() {
    if (game && game->window) game->window->close();
}

// A part of the pack has been unpacked under /assets.
EMSCRIPTEN_KEEPALIVE void veldmoor_part_arrived() {
    if (game) {
        game->partArrived = true;
        game->partsKnown.clear();
    }
}

// The page's fit control: 1 letterboxes the picture, 0 stretches it (F10 on the desktop).
EMSCRIPTEN_KEEPALIVE void veldmoor_set_letterbox(int letterbox) {
    if (game && game->window)
        game->window->setFit(letterbox != 0 ? engine::sdl::Fit::Letterbox : engine::sdl::Fit::Stretch);
}

// The page's player settings changed (its controls, or the system's reduced-motion wish): relaxed
// play and the larger countdown from the next level on, the particles from the next burst.
EMSCRIPTEN_KEEPALIVE void veldmoor_set_player_settings(int relaxed, int largerHudText, int reducedMotion) {
    veldmoor::playerSettings = {relaxed != 0, largerHudText != 0, reducedMotion != 0};
}

// A prompt of the page covers the game (a phone held upright): it goes to the background, as when
// the tab is hidden, and its countdown holds.
EMSCRIPTEN_KEEPALIVE void veldmoor_covered(int covered) {
    if (game && game->window) game->window->setCovered(covered != 0);
}

// Another tab took the game over: no more frames here (the page has saved and says so).
EMSCRIPTEN_KEEPALIVE void veldmoor_stop_here() {
    if (game && game->window) game->window->setCovered(true);
    emscripten_pause_main_loop();
}

}  // extern "C"

int main() {
    game = new PageGame();
    engine::sdl::WindowOptions windowOptions;
    canvasSize(windowOptions.settings.width, windowOptions.settings.height);
    windowOptions.title = veldmoor::kGameTitle;
    // The page's fit control, as the player left it.
    if (pageAsks("letterbox"))
        windowOptions.settings.fit = engine::sdl::Fit::Letterbox;
    // A test may ask for the headless clock (frames of exactly 1/60 s) and a frame to stop at, so
    // that the page shows the very frame a script's screenshot shows.
    if (pageAsks("testClockFixed"))
        windowOptions.fixedFrameSeconds = 1.0f / 60.0f;
    game->stopAtFrame = static_cast<std::uint64_t>(
        pageStopAtFrame());
    std::string why;
    game->window = engine::sdl::Window::open(windowOptions, &why);
    if (!game->window) {
        engine::diagnostic("%s", why.c_str());
        pageStartFailed(why.c_str());
        return 1;
    }
    engine::DirectorConfig config;
    config.platform = game->window->makePlatform();
    config.assetRoot = kAssetFolder;
    config.dataFolder = kDataFolder;
    config.storeFileName = veldmoor::kStoreFileName;
    config.calendar = engine::Calendar::system();
    config.host = std::make_unique<veldmoor::web::PageHost>();
    config.storeFiles = veldmoor::web::browserStoreFiles();
    const engine::Size view = config.platform.viewSize;
    game->director = std::make_unique<engine::Director>(std::move(config));
    game->director->setViewSize(view);
    game->director->trace().enable(engine::TraceCategory::Host);
    game->window->setOverlayFont(game->director->assetPath(engine::Label::kDefaultFont));
    game->window->onFrame = [](float) {
        fitDrawingBuffer();
        waitForParts();
        reportOverlay();
        reportLevelInPlay();
        reportPlayed();
    };

    // The player's settings as the page's controls and the system left them.
    const veldmoor::PlayerSettings player{
        pageAsks("relaxed") != 0,
        pageAsks("largeText") != 0,
        pageAsks("reducedMotion") != 0};
    veldmoor::runner::startGame(player);
    if (!game->window->start(*game->director)) {
        pageStartFailed("the game's first screen could not be shown");
        return 1;
    }
    SDL_SetEventFilter(filterEvents, nullptr);
    // The page tells the host its intro video has ended once the music has arrived.
    // 0: at the browser's animation-frame rate; false: main() returns, the runtime stays.
    emscripten_set_main_loop(stepFrame, 0, false);
    return 0;
}

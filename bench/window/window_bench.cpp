// The desktop window's frame (events, one director frame, present) on a settled screen, against the
// bare SDL program (bench/support/bare_draw.h) drawing the same quads straight to a window of its
// own and presenting, side by side: rounds of frames alternate between the two, and the medians of
// the rounds are compared. Presenting is not paced (no vsync), so each side runs as fast as it can.
//
//   bench_window [--frames N] [--rounds R] [--window WxH]
//
// Needs a display (an X server such as Xvfb with Mesa's software GL, or SDL_VIDEODRIVER=offscreen).
// Prints, per screen, the video driver, the renderer (both windows ask for the same), the quads
// each side draws (the bare program only those a player can see, by its own rule), the median milliseconds per frame of each side and their ratio; then the heap allocations
// per frame of each side: through operator new (C++ code: ours, and none in the bare program) and
// through malloc (everything, SDL and the graphics driver included), and how many of our frames made
// any operator new allocation (a label whose text changed, such as the countdown's each second).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl.h"
#include "support/allocation_counter.h"
#include "support/bare_draw.h"
#include "support/settled_screen.h"

namespace {

struct Settings {
    int frames = 200;
    int rounds = 7;
    int width = 1024, height = 768;
};

double now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The bare program's own window and renderer, made as our window makes its own (accelerated, no vsync).
struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    BareWindow(int width, int height) {
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    ~BareWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

// The SDL renderer of the window titled `title` (our window keeps its SDL objects to itself).
SDL_Renderer* rendererOfWindow(const char* title) {
    for (Uint32 id = 1; id < 256; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::strcmp(SDL_GetWindowTitle(w), title) == 0)
            return SDL_GetRenderer(w);
    return nullptr;
}

// Waits until everything drawn so far is on the output.
void finish(SDL_Renderer* renderer) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

const char* rendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "?";
}

bool measure(bench::BenchScreen screen, const Settings& s) {
    engine::sdl::WindowOptions options;
    options.settings.width = s.width;
    options.settings.height = s.height;
    options.vsync = false;
    options.title = "bench_window ours";
    std::string why;
    std::unique_ptr<engine::sdl::Window> window = engine::sdl::Window::open(options, &why);
    if (!window) {
        std::fprintf(stderr, "bench_window: %s\n", why.c_str());
        return false;
    }
    const engine::Size view{static_cast<float>(s.width), static_cast<float>(s.height)};
    bench::SettledScreen run(window->makePlatform(), view, screen);
    if (!window->start(*run.director)) return false;
    SDL_Renderer* oursRenderer = rendererOfWindow(options.title.c_str());
    if (!oursRenderer) return false;
    auto oursFrame = [&] {
        window->step();
        finish(oursRenderer);
    };

    BareWindow bareWindow(s.width, s.height);
    if (!bareWindow.renderer) {
        std::fprintf(stderr, "bench_window: no bare window: %s\n", SDL_GetError());
        return false;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(bareWindow.renderer, &outW, &outH);
    const bench::BareQuads quads = bench::quadsOf(*run.director, outW, outH);
    const std::size_t oursQuads = run.director->drawList().vertices().size() / 4;  // at the same moment
    bench::BareDraw bare(bareWindow.renderer, quads);
    auto bareFrame = [&] {
        SDL_PumpEvents();
        bare.draw();
        SDL_RenderPresent(bareWindow.renderer);
        finish(bareWindow.renderer);
    };

    for (int i = 0; i < 60; ++i) oursFrame();  // warm: every buffer at its size
    for (int i = 0; i < 60; ++i) bareFrame();
    std::vector<double> oursMs, bareMs;
    std::uint64_t oursNew = 0, oursMalloc = 0, bareNew = 0, bareMalloc = 0, allocatingFrames = 0;
    for (int r = 0; r < s.rounds; ++r) {
        double t0 = now();
        {
            const bench::AllocationWindow allocations;
            for (int i = 0; i < s.frames; ++i) {
                const std::uint64_t before = bench::allocationCount();
                oursFrame();
                if (bench::allocationCount() != before) ++allocatingFrames;
            }
            oursMs.push_back((now() - t0) * 1000.0 / s.frames);
            oursNew += allocations.total();
            oursMalloc += allocations.mallocs();
        }
        t0 = now();
        {
            const bench::AllocationWindow allocations;
            for (int i = 0; i < s.frames; ++i) bareFrame();
            bareMs.push_back((now() - t0) * 1000.0 / s.frames);
            bareNew += allocations.total();
            bareMalloc += allocations.mallocs();
        }
    }
    window->stop();
    const double ours = median(oursMs), bareMedian = median(bareMs);
    const double frames = static_cast<double>(s.frames) * s.rounds;
    std::printf("%-16s %-9s %-8s %5zu %5zu %8.3f %8.3f %6.2fx | %6.2f %6.2f %7.1f %7.1f %5llu/%.0f\n",
                bench::screenName(screen), SDL_GetCurrentVideoDriver(), rendererName(bareWindow.renderer),
                oursQuads, quads.vertices.size() / 4, ours, bareMedian, bareMedian > 0 ? ours / bareMedian : 0.0,
                static_cast<double>(oursNew) / frames, static_cast<double>(bareNew) / frames,
                static_cast<double>(oursMalloc) / frames, static_cast<double>(bareMalloc) / frames,
                static_cast<unsigned long long>(allocatingFrames), frames);
    return true;
}

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0)
            s.frames = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--rounds") == 0)
            s.rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--window") != 0 || std::sscanf(argv[i + 1], "%dx%d", &s.width, &s.height) != 2)
            return false;
    }
    return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        std::fprintf(stderr, "usage: bench_window [--frames N] [--rounds R] [--window WxH]\n");
        return 2;
    }
    // Held for the whole run, so that each screen's window does not start the video driver afresh
    // (restarting X11's now and then fails to reconnect).
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_window: no video: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("window %dx%d, %d rounds of %d frames each side\n", s.width, s.height, s.rounds, s.frames);
    std::printf("%-16s %-9s %-8s %5s %5s %8s %8s %7s | %6s %6s %7s %7s %s\n", "screen", "driver", "renderer",
                "quads", "quads", "ours ms", "bare ms", "ratio", "new", "new", "malloc", "malloc", "frames that");
    std::printf("%-16s %-9s %-8s %5s %5s %8s %8s %7s | %6s %6s %7s %7s %s\n", "", "", "", "ours", "bare", "", "", "",
                "ours", "bare",
                "ours", "bare", "called new");
    for (bench::BenchScreen screen : {bench::BenchScreen::Playarea, bench::BenchScreen::LocationSelect})
        if (!measure(screen, s)) return 1;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}

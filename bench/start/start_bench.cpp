// Cold start: from starting the program to its first presented frame, against a bare SDL program
// showing the same main menu (its window, its renderer, the menu's pictures decoded, uploaded,
// drawn and presented, nothing else), side by side: runs alternate between the two, each a fresh
// process with a fresh data folder, and the medians are compared. Run once with the machine's own
// audio and once with SDL's dummy audio driver (no sound card).
//
//   bench_start [RUNS] [--program FILE]   (FILE: another build of the game, to compare with)
//
// Needs a display (an X server such as Xvfb). Both clocks stop where the player sees the frame: once
// the first present has returned. Our program says so in its "frame: 1 presented" trace line (printed
// after SDL_RenderPresent, the first frame being the main menu's); the bare program prints a line at
// the same point.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/screen_router.h"
#include "engine/backends/sdl.h"
#include "engine/testing/temp_folder.h"
#include "engine/texture.h"
#include "support/settled_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The bare program: a window, the pictures decoded and drawn, presented; then it waits to be ended.
// It leaves out all that the first frame does not need: no audio, no fonts, no store, no scene, no
// animation (its picture is the main menu's pictures stacked, which costs the same to draw).
int bareMain(int count, char** files) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_RenderClear(renderer);
    for (int i = 0; i < count; ++i) {
        SDL_Surface* picture = IMG_Load((std::string(VELDMOOR_ASSET_DIR) + "/" + files[i]).c_str());
        if (!picture) continue;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_FreeSurface(picture);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    std::puts("presented");
    std::fflush(stdout);
    SDL_Event event;
    while (SDL_WaitEvent(&event))
        if (event.type == SDL_QUIT) break;
    SDL_Quit();
    return 0;
}

// Starts `argv` and returns the seconds until it prints a line beginning with `mark`; then ends it.
double secondsToLine(const std::vector<std::string>& argv, const char* mark) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 0;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    double seconds = 0;
    FILE* out = fdopen(pipeEnds[0], "r");
    char line[512];
    while (out && std::fgets(line, sizeof line, out)) {
        if (std::strncmp(line, mark, std::strlen(mark)) == 0) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
    }
    if (child > 0) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    if (out) std::fclose(out);
    return seconds;
}

// The files of every picture the main menu shows, as it names them to the router (the screens
// registered by a settled main menu).
std::vector<std::string> mainMenuPictures() {
    bench::SettledScreen menu(engine::sdl::makeOffscreenPlatform({1024, 768}), {1024, 768},
                              bench::BenchScreen::MainMenu);
    return veldmoor::router().ownPictures(veldmoor::ScreenId::MainMenu, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--bare") == 0) return bareMain(argc - 2, argv + 2);
    int runs = 15;
    std::string program = VELDMOOR_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc)
            program = argv[++i];
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    std::vector<std::string> bare = {argv[0], "--bare"};
    for (std::string& file : mainMenuPictures()) bare.push_back(std::move(file));
    std::printf("main menu pictures: %zu\n", bare.size() - 2);

    bool failed = false;
    for (const char* audio : {"", "dummy"}) {
        if (*audio)
            setenv("SDL_AUDIODRIVER", audio, 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        std::vector<double> ours, plain;
        for (int run = 0; run < runs; ++run) {
            engine::testing::TempFolder data;
            const std::vector<std::string> game = {program,   "--assets", VELDMOOR_ASSET_DIR, "--data", data.path(),
                                                   "--trace", "frames"};
            // Alternating which goes first, so neither always finds the caches warmer.
            if (run % 2 == 0) {
                ours.push_back(secondsToLine(game, "frame: 1 presented"));
                plain.push_back(secondsToLine(bare, "presented"));
            } else {
                plain.push_back(secondsToLine(bare, "presented"));
                ours.push_back(secondsToLine(game, "frame: 1 presented"));
            }
        }
        const double a = median(ours), b = median(plain);
        failed = failed || a <= 0 || b <= 0;
        std::printf(
            "audio %-8s first presented frame, median of %d: ours %.3f s, bare SDL program %.3f s, ratio %.2f\n",
            *audio ? audio : "(own)", runs, a, b, b > 0 ? a / b : 0.0);
    }
    return failed ? 1 : 0;
}

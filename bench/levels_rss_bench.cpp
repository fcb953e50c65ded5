// Peak resident memory over a drawn visit of all 50 levels in one process: from the main menu through
// the location select and the level select into each level, a few seconds of play drawn offscreen,
// and back, as a player would go. Side by side, a plain SDL program (a child process, started before
// the game) decodes and holds one level's pictures, the least a drawn visit has to hold. Prints where
// the peak came (the frame, its screen and the frames around it).
//
//   bench/veldmoor_levels_rss_bench
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "playarea/level_content.h"
#include "support/offscreen_game.h"

namespace {

constexpr engine::Vec2 kCardLeft{327.68f, 384.0f};
constexpr engine::Vec2 kCardRight{696.32f, 384.0f};
constexpr engine::Vec2 kCardCentre{512.0f, 384.0f};
constexpr engine::Vec2 kNextArrow{943.29f, 365.03f};
constexpr engine::Vec2 kThumbPlaces[5] = {
    {234.46f, 536.75f}, {515.0f, 536.75f}, {796.53f, 536.75f}, {384.21f, 239.24f}, {661.75f, 239.24f}};

// The plain program: one level's eleven pictures (its background and its ten objects) decoded and
// held, and nothing else. It leaves out what the game holds beside them (the panel, the HUD, the
// popups, the selects the back key opens at once, a drawing surface, fonts, sounds): the figure is the
// least a player's level needs in memory, so the ratio shows all that the game adds to it.
double plainPeakMegabytes() {
    IMG_Init(IMG_INIT_PNG);
    std::vector<std::string> files = {veldmoor::levelBackgroundFile(0, 0)};
    for (int k = 1; k <= 10; ++k) files.push_back(veldmoor::levelObjectFile(0, 0, k));
    std::vector<SDL_Surface*> pictures;
    for (const std::string& file : files)
        if (SDL_Surface* picture = IMG_Load((std::string(VELDMOOR_ASSET_DIR) + "/" + file).c_str()))
            pictures.push_back(picture);
    const double peak = bench::peakRssMegabytes();
    for (SDL_Surface* picture : pictures) SDL_FreeSurface(picture);
    return pictures.size() == files.size() ? peak : 0;
}

// Runs the plain program as a process of its own (this program started again with "--plain"), so
// that its peak is its own, libraries included, and reads the figure it prints.
double plainPeakInChild() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 0;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        char plainFlag[] = "--plain";
        char* args[] = {const_cast<char*>("/proc/self/exe"), plainFlag, nullptr};
        execv(args[0], args);
        _exit(127);
    }
    close(pipeEnds[1]);
    double peak = 0;
    char text[64] = {};
    if (child > 0 && read(pipeEnds[0], text, sizeof text - 1) > 0) peak = std::atof(text);
    close(pipeEnds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return peak;
}

// On the location select (page 1, listening): pages to `bunch`'s card and taps it.
void chooseLocation(bench::OffscreenGame& game, int bunch) {
    for (int page = 0; page < bunch / 2; ++page) {
        game.tap(kNextArrow);
        game.wait(1.6);  // the lock and the later card's slide
    }
    game.tap(bunch == 4 ? kCardCentre : (bunch % 2 == 0 ? kCardLeft : kCardRight));
    game.wait(2.6);
}

// On the level select (page 1, listening): plays level `level` for a few seconds and goes back.
void visitLevel(bench::OffscreenGame& game, int level) {
    if (level >= 5) {
        game.tap(kNextArrow);
        game.wait(1.0);
    }
    game.tap(kThumbPlaces[level % 5]);
    game.wait(3.0);
    game.back();  // a new level select, on page 1
    game.wait(2.1);
}

int countPlayareaVisits(const std::vector<std::string>& scenes) {
    int visits = 0;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].rfind("Playarea_", 0) == 0 && (i == 0 || scenes[i - 1] != scenes[i])) ++visits;
    return visits;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--plain") == 0) {
        std::printf("%.3f\n", plainPeakMegabytes());
        return 0;
    }
    const double plain = plainPeakInChild();
    double peak = 0;
    int visits = 0;
    {
        bench::OffscreenGame game(false);
        game.recordMemory(true);
        game.wait(3.0);
        game.tap({639.29f, 336.0f});
        game.wait(2.7);
        for (int bunch = 0; bunch < 5; ++bunch) {
            chooseLocation(game, bunch);
            for (int level = 0; level < 10; ++level) visitLevel(game, level);
            game.back();  // the location select, on page 1
            game.wait(2.1);
            std::printf("location %d: RSS now %.1f MB, peak %.1f MB\n", bunch + 1, bench::currentRssMegabytes(),
                        bench::peakRssMegabytes());
        }
        visits = countPlayareaVisits(game.frameScenes());
        // Where the peak was: the frame, its scene and the frames around it.
        const std::vector<double>& mb = game.frameMegabytes();
        if (!mb.empty()) {
            const std::size_t top =
                static_cast<std::size_t>(std::max_element(mb.begin(), mb.end()) - mb.begin());
            std::printf("highest resident memory at a frame's end: %.1f MB, frame %zu, on %s; frames around it:",
                        mb[top], top + 1, game.frameScenes()[top].c_str());
            for (std::size_t i = top >= 8 ? top - 8 : 0; i < std::min(mb.size(), top + 8); ++i)
                std::printf(" %.1f", mb[i]);
            std::printf("\n");
            if (std::getenv("VELDMOOR_BENCH_MEMORY_LOG"))
                for (std::size_t i = 0; i < mb.size(); ++i)
                    std::fprintf(stderr, "%zu %s %.2f\n", i + 1, game.frameScenes()[i].c_str(), mb[i]);
        }
        peak = bench::peakRssMegabytes();
    }
    std::printf("levels visited: %d\n", visits);
    std::printf("peak RSS over the visit: %.1f MB; plain program holding one level's pictures: %.1f MB; ratio %.2f\n", peak, plain,
                plain > 0 ? peak / plain : 0.0);
    return visits == 50 ? 0 : 1;
}

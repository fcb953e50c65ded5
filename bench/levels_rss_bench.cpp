// Peak resident memory over a drawn visit of all 50 levels in one process: from the main menu through
// the location select and the level select into each level, a few seconds of play drawn offscreen,
// and back, as a player would go. Side by side, a plain SDL program (a child process) decodes and
// draws the pictures of one level and its level select once, the least a drawn visit has to hold.
//
//   bench/veldmoor_levels_rss_bench
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/offscreen_game.h"

namespace {

constexpr engine::Vec2 kCardLeft{327.68f, 384.0f};
constexpr engine::Vec2 kCardRight{696.32f, 384.0f};
constexpr engine::Vec2 kCardCentre{512.0f, 384.0f};
constexpr engine::Vec2 kNextArrow{943.29f, 365.03f};
constexpr engine::Vec2 kThumbPlaces[5] = {
    {234.46f, 536.75f}, {515.0f, 536.75f}, {796.53f, 536.75f}, {384.21f, 239.24f}, {661.75f, 239.24f}};

// The plain program: one level's pictures and its level select's, decoded, uploaded and drawn once.
double plainPeakMegabytes() {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    IMG_Init(IMG_INIT_PNG);
    std::vector<std::string> files = {"Level_bg.png",   "LS_next.png", "Back.png",  "Hidden_Obj_1_BG_1.png",
                                      "Panel_Main.png", "hint.png",    "video.png", "Playarea_pause.png",
                                      "Menu_btn.png"};
    for (int k = 1; k <= 10; ++k) {
        files.push_back("Bunch_1_Thumb_" + std::to_string(k) + ".png");
        files.push_back("Hidden_Obj_1_Level_1_Obj_" + std::to_string(k) + ".png");
    }
    std::vector<SDL_Texture*> textures;
    for (const std::string& file : files) {
        SDL_Surface* picture = IMG_Load((std::string(VELDMOOR_ASSET_DIR) + "/" + file).c_str());
        if (!picture) continue;
        textures.push_back(SDL_CreateTextureFromSurface(renderer, picture));
        SDL_FreeSurface(picture);
    }
    for (SDL_Texture* texture : textures) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    const double peak = bench::peakRssMegabytes();
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return peak;
}

// Runs the plain program in a child process, so that its peak is its own.
double plainPeakInChild() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 0;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const double peak = plainPeakMegabytes();
        if (write(pipeEnds[1], &peak, sizeof peak) != static_cast<ssize_t>(sizeof peak)) _exit(1);
        _exit(0);
    }
    close(pipeEnds[1]);
    double peak = 0;
    if (child < 0 || read(pipeEnds[0], &peak, sizeof peak) != static_cast<ssize_t>(sizeof peak)) peak = 0;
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

int main() {
    const double plain = plainPeakInChild();
    double peak = 0;
    int visits = 0;
    {
        bench::OffscreenGame game(false);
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
        peak = bench::peakRssMegabytes();
    }
    std::printf("levels visited: %d\n", visits);
    std::printf("peak RSS over the visit: %.1f MB; plain program holding one level: %.1f MB; ratio %.2f\n", peak, plain,
                plain > 0 ? peak / plain : 0.0);
    return visits == 50 ? 0 : 1;
}

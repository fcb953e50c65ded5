// The tour a player makes on the way into a level and out again: main menu -> location select ->
// level select -> play area (two finds) -> back to the level select, the location select and the
// main menu, drawn offscreen at 1024 x 768 with frames paced 1/60 s apart. Each round starts a fresh
// game, so every picture is met for the first time. Reports the median and the worst frame (wall
// time of the whole frame: tasks, scene change, actions, drawing) and the worst frame of each scene
// change.
//
//   bench/veldmoor_tour_bench [ROUNDS]      (default 3)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/offscreen_game.h"

namespace {

void tour(bench::OffscreenGame& game) {
    game.wait(3.0);               // the main menu's intro; Play answers from 2.8 s
    game.tap({639.29f, 336.0f});  // Play: the location select 0.6 s later
    game.wait(2.7);
    game.tap({696.32f, 384.0f});  // the second location: its level select 0.5 s later
    game.wait(2.6);
    game.tap({234.46f, 536.75f});  // its first level: the play area 0.5 s later
    game.wait(2.6);
    game.tap({8.83f, 224.26f});  // two finds
    game.tap({137.62f, 597.65f});
    game.wait(1.0);
    game.back();  // the level select at once
    game.wait(2.1);
    game.back();  // the location select at once
    game.wait(2.1);
    game.back();  // the main menu at once
    game.wait(1.0);
}

double ms(double seconds) { return seconds * 1000.0; }

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<double> all;
    double worstOfAll = 0;
    std::string worstScene;
    for (int round = 1; round <= rounds; ++round) {
        bench::OffscreenGame game(true);
        tour(game);
        const std::vector<double>& frames = game.frameSeconds();
        const std::vector<std::string>& scenes = game.frameScenes();
        all.insert(all.end(), frames.begin(), frames.end());
        const auto worst = std::max_element(frames.begin(), frames.end());
        const std::size_t at = static_cast<std::size_t>(worst - frames.begin());
        std::printf("round %d: %zu frames, median %.2f ms, worst %.2f ms (frame %zu, %s)\n", round, frames.size(),
                    ms(bench::median(frames)), ms(*worst), at + 1, scenes[at].c_str());
        // Each scene change: the frame that builds the new screen, the one it first runs and draws
        // in, and the one after.
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (i == 0 || scenes[i] != scenes[i - 1]) {
                double changeWorst = frames[i];
                if (i > 0) changeWorst = std::max(changeWorst, frames[i - 1]);
                if (i + 1 < frames.size()) changeWorst = std::max(changeWorst, frames[i + 1]);
                std::printf("  change to %-22s worst %.2f ms\n", scenes[i].c_str(), ms(changeWorst));
            }
        }
        // The five longest frames, for finding what made them long.
        std::vector<std::size_t> order(frames.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::partial_sort(order.begin(), order.begin() + std::min<std::size_t>(5, order.size()), order.end(),
                          [&frames](std::size_t a, std::size_t b) { return frames[a] > frames[b]; });
        std::printf("  longest:");
        for (std::size_t k = 0; k < std::min<std::size_t>(5, order.size()); ++k)
            std::printf(" %.2f ms (frame %zu, %s)", ms(frames[order[k]]), order[k] + 1, scenes[order[k]].c_str());
        std::printf("\n");
        if (*worst > worstOfAll) {
            worstOfAll = *worst;
            worstScene = scenes[at];
        }
    }
    const double med = bench::median(all);
    std::printf("tour: %d rounds, %zu frames: median %.2f ms, worst %.2f ms (%s), worst / median %.2f\n", rounds,
                all.size(), ms(med), ms(worstOfAll), worstScene.c_str(), med > 0 ? worstOfAll / med : 0.0);
    std::printf("peak RSS %.1f MB\n", bench::peakRssMegabytes());
    return 0;
}

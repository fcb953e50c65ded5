#pragma once
// A storm of random player and host input over the running game: taps (mostly on the controls of the
// screen shown), drags, the back key, trips to the background, host callbacks from another thread and
// waits, with every invariant checked after each input and each frame.
//
// Every step is also written as a line of the headless script language, so a failure names its seed,
// its step and the inputs that led there. Set VELDMOOR_STORM_ECHO=1 to print each step as it runs
// (the trail survives a crash or a sanitizer abort).
#include <cstdint>
#include <deque>
#include <string>
#include "engine/math.h"
#include "storm/storm_invariants.h"
#include "storm/storm_random.h"

namespace veldmoor::testing {
class GameHarness;
}

namespace veldmoor::soak {

// How a storm's player behaves.
struct StormStyle {
    int steps = 3000;
    int aimPercent = 75;       // taps aimed at known places, the rest anywhere
    int longWaitFrames = 180;  // the longest wait
    bool squeezed = false;     // the wide-screen profile is on (isIphone5)
};

class TapStorm {
public:
    TapStorm(testing::GameHarness& harness, std::uint64_t seed, StormStyle style);

    // Runs the storm's steps or until an invariant breaks. Empty when all held, else a report: seed,
    // step, screen, what broke and the last inputs.
    std::string run();

    const StormInvariants& invariants() const { return invariants_; }
    int framesRun() const { return framesRun_; }

private:
    void step();
    void tapSomewhere();
    void drag();
    void wait(int frames);
    void tripToBackground();
    void hostCallback();
    void otherKey();

    engine::Vec2 aimPoint();
    engine::Vec2 anywhere();
    engine::Vec2 nearby(engine::Vec2 at, float reach);
    void record(const std::string& line);
    // Input and frames, each recorded; a frame is followed by the checks.
    void tap(engine::Vec2 at);
    void touch(const char* phase, engine::Vec2 at);
    void frame();
    void checkNow();

    testing::GameHarness& harness_;
    std::uint64_t seed_;
    StormStyle style_;
    StormRandom random_;
    StormInvariants invariants_;
    bool echo_;
    int stepIndex_ = 0;
    int framesRun_ = 0;
    std::string broken_;
    std::deque<std::string> trail_;  // the last script lines
};

}  // namespace veldmoor::soak

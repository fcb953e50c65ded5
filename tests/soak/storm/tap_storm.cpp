/*
 * Plays a long run of seeded random input against the game and stops at the first broken rule. run
 * repeats step, which draws one kind of action; the actions record themselves, tell invariants_
 * about host work, and drive the harness. Touch phases, frames and the move to the background are
 * checked as they happen, the rest once the step ends. The choices come from random_, so adding,
 * dropping or reordering a draw changes what an existing seed plays from there on.
 */
#include "storm/tap_storm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "app/host_callbacks.h"
#include "engine/events.h"
#include "engine/node.h"
#include "storm/screen_targets.h"
#include "support/game_harness.h"

namespace veldmoor::soak {
namespace {

constexpr std::size_t kTrailLength = 24;
constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;

// Two decimals are for reading only: the harness gets the unrounded floats, so a tap typed in from
// the trail can differ slightly.
std::string point(const char* command, engine::Vec2 at) {
    char line[64];
    std::snprintf(line, sizeof line, "%s %.2f %.2f", command, static_cast<double>(at.x), static_cast<double>(at.y));
    return line;
}

bool echoWanted() {
    const char* echo = std::getenv("VELDMOOR_STORM_ECHO");
    return echo != nullptr && *echo != '\0' && *echo != '0';
}

}  // namespace

TapStorm::TapStorm(testing::GameHarness& harness, std::uint64_t seed, StormStyle style)
    : harness_(harness), seed_(seed), style_(style), random_(seed), invariants_(style.squeezed), echo_(echoWanted()) {}

std::string TapStorm::run() {
    checkNow();  // the game as started
    for (stepIndex_ = 1; stepIndex_ <= style_.steps && broken_.empty(); ++stepIndex_) {
        step();
        checkNow();
    }
    if (broken_.empty()) return {};
    std::ostringstream report;
    const engine::Node* screen = harness_.screen();
    // The loop has already counted past the failing step: a break in step 5 leaves stepIndex_ at
    // 6, and one in the opening check is reported as step 0.
    report << "seed " << seed_ << ", step " << stepIndex_ - 1 << ", frame " << framesRun_ << ", screen "
           << (screen ? std::string(screen->typeName()) : std::string("(none)")) << ": " << broken_
           << "\nlast inputs:\n";
    for (const std::string& line : trail_) report << "  " << line << "\n";
    return report.str();
}

void TapStorm::step() {
    // Weights out of 100: mostly taps, a good share of time, and a little of everything else.
    const int roll = random_.below(100);
    // The limits are running totals, so each share is a difference: 45 of 100 are taps, 55 - 45 =
    // 10 drags, 78 - 55 = 23 short waits.
    if (roll < 45) {
        tapSomewhere();
    } else if (roll < 55) {
        drag();
    } else if (roll < 78) {
        wait(random_.between(1, 12));
    } else if (roll < 88) {
        // Long enough for delays and registrations, or for a countdown to run out.
        wait(random_.between(13, style_.longWaitFrames));
    } else if (roll < 90) {
        record("key back");
        harness_.back();
    } else if (roll < 92) {
        tripToBackground();
    } else if (roll < 99) {
        hostCallback();
    } else {
        otherKey();
    }
}

void TapStorm::tapSomewhere() { tap(random_.chance(style_.aimPercent) ? aimPoint() : anywhere()); }

void TapStorm::drag() {
    const engine::Vec2 start = random_.chance(50) ? aimPoint() : anywhere();
    touch("down", start);
    const int moves = random_.between(1, 6);
    engine::Vec2 at = start;
    for (int i = 0; i < moves && broken_.empty(); ++i) {
        at = random_.chance(30) ? anywhere() : nearby(at, 60.0f);
        touch("move", at);
        // A finger held across frames: the screen may change under it.
        if (random_.chance(30)) wait(random_.between(1, 40));
    }
    if (!broken_.empty()) return;
    touch(random_.chance(80) ? "up" : "cancel", at);
}

void TapStorm::wait(int frames) {
    record("frames " + std::to_string(frames));
    // One frame at a time, so a rule broken in the middle of a wait is caught at its frame and the
    // remaining frames are not run.
    for (int i = 0; i < frames && broken_.empty(); ++i) frame();
}

void TapStorm::tripToBackground() {
    record("background");
    harness_.background();
    checkNow();
    // Time passes in the background too; taps may still arrive while no frame draws.
    const int away = random_.between(0, 30);
    if (away > 0) wait(away);
    if (random_.chance(20)) tapSomewhere();
    record("foreground");
    harness_.foreground();
}

void TapStorm::hostCallback() {
    switch (random_.below(5)) {
        case 0:
            record("host successVideo");
            // Told before the callback is posted, so the hint limit is already raised when the
            // reward lands.
            invariants_.successVideoPosted();
            harness_.fromOtherThread([] { host::successVideo(); });
            break;
        // Neither this case nor scaleDownView notifies invariants_: they may not push the hints
        // over the limit or change the stored ratio.
        case 1:
            record("host onOver");
            harness_.fromOtherThread([] { host::onOver(); });
            break;
        case 2: {
            const float ratio = random_.between(0.5f, 1.5f);
            char line[48];
            // Nine significant digits are enough to give back the same float.
            std::snprintf(line, sizeof line, "host scaleUpView %.9g", static_cast<double>(ratio));
            record(line);
            invariants_.scaleUpPosted(ratio);
            harness_.fromOtherThread([ratio] { host::scaleUpView(ratio); });
            break;
        }
        case 3:
            record("host scaleDownView");
            harness_.fromOtherThread([] { host::scaleDownView(); });
            break;
        default: {
            const bool viewed = random_.chance(50);
            record(viewed ? "host adcolony true" : "host adcolony false");
            // Posted for true and false alike, so a false answer also raises the limit by one
            // hint.
            invariants_.adcolonyPosted();
            harness_.fromOtherThread([viewed] { host::rewardedVideoWasViewedAdcolony(viewed); });
            break;
        }
    }
}

void TapStorm::otherKey() {
    // Any key but back must be ignored by every screen.
    int code = random_.between(0, 300);
    if (code == engine::kKeyBack) ++code;
    record("key " + std::to_string(code));
    harness_.key(code);
}

engine::Vec2 TapStorm::aimPoint() {
    const ScreenTargets known = knownTargets(harness_.screen());
    // In a play area most aims go to the objects still to find, so that levels get finished and not
    // only left.
    const bool atObject = !known.objects.empty() && (known.controls.empty() || random_.chance(90));
    const std::vector<engine::Vec2>& targets = atObject ? known.objects : known.controls;
    // below needs a positive count, so an empty list, as on an unknown screen, must leave here.
    if (targets.empty()) return anywhere();
    const engine::Vec2 target = targets[static_cast<std::size_t>(random_.below(static_cast<int>(targets.size())))];
    // Near the middle of a control, sometimes off by a few points.
    return random_.chance(70) ? target : nearby(target, 20.0f);
}

engine::Vec2 TapStorm::nearby(engine::Vec2 at, float reach) {
    // A finger stays on the screen: clamp to the design area.
    const float x = std::clamp(at.x + random_.between(-reach, reach), 0.0f, kDesignWidth);
    // x and y are drawn in separate statements, which fixes their order. With a reach of 20, x at
    // 1010 and an offset of 18 gives 1028, clamped to 1024.
    const float y = std::clamp(at.y + random_.between(-reach, reach), 0.0f, kDesignHeight);
    return {x, y};
}

engine::Vec2 TapStorm::anywhere() {
    // The corners and edges of the design area belong to it too.
    if (random_.chance(5)) return {random_.chance(50) ? 0.0f : kDesignWidth, random_.chance(50) ? 0.0f : kDesignHeight};
    // Braces evaluate left to right, so x takes its draw before y with every compiler, as
    // replaying a seed needs.
    return {random_.between(0.0f, kDesignWidth), random_.between(0.0f, kDesignHeight)};
}

void TapStorm::record(const std::string& line) {
    if (echo_)
        std::fprintf(stderr, "storm %llu step %d: %s\n", static_cast<unsigned long long>(seed_), stepIndex_,
                     line.c_str());
    trail_.push_back(line);
    if (trail_.size() > kTrailLength) trail_.pop_front();
}

void TapStorm::tap(engine::Vec2 at) {
    record(point("tap", at));
    harness_.tap(at.x, at.y);
}

void TapStorm::touch(const char* phase, engine::Vec2 at) {
    record(point(phase, at));
    const std::string_view which(phase);
    if (which == "down")
        harness_.down(at.x, at.y);
    else if (which == "move")
        harness_.move(at.x, at.y);
    else if (which == "up")
        harness_.up(at.x, at.y);
    else
        harness_.cancel(at.x, at.y);
    checkNow();
}

void TapStorm::frame() {
    harness_.frames(1);
    ++framesRun_;
    // Must come before the check: a ratio posted earlier should now be in the store, and the
    // expectation has to move with it.
    invariants_.framesStepped();
    checkNow();
}

void TapStorm::checkNow() {
    // Keeps the first failure: later checks must not overwrite it.
    if (!broken_.empty()) return;
    broken_ = invariants_.check(harness_);
}

}  // namespace veldmoor::soak

/*
 * Judges the running game against a small model of what the storm asked for. The posting calls
 * raise what is permitted, framesStepped() turns a posted ad ratio into the expected one, and
 * check() compares the live globals, the store and the screen with that. A post has to be reported
 * before the frame that runs it, and that frame before the next check, or a proper change looks
 * like a broken rule. check() stops at the first broken rule and returns it as text.
 */
#include "storm/storm_invariants.h"

#include <sstream>
#include <string_view>

#include "app/game_state.h"
#include "app/host_callbacks.h"
#include "app/video_reward.h"
#include "engine/node.h"
#include "menus/level_complete.h"
#include "playarea/locations.h"
#include "playarea/playarea.h"
#include "support/game_harness.h"
#include "support/inside.h"

namespace veldmoor::soak {
namespace {

// The location screens come from the locations() table, so a location added there is accepted
// without a change here.
bool isScreenClass(std::string_view type) {
    for (std::string_view known : {"MainScreen", "LevelScreen", "SubLevelScreen", "PauseScreen", "LevelComplete"})
        if (type == known) return true;
    for (const Location& location : locations())
        if (type == location.className) return true;
    return false;
}

// A fold over << streams the parts in order: said("whichBunch is ", 5) gives "whichBunch is 5".
template <class... Parts>
std::string said(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

}  // namespace

void StormInvariants::adcolonyPosted() {
    ++adcolonyGrantsPosted_;
    // Until the grant's frame runs, live and saved counts still match, and this flag keeps
    // checkHints() from taking that match as proof that the grant was saved.
    adcolonyAwaitingFrame_ = true;
    unsavedGrantAllowed_ = true;
}

// A second post before the next frame replaces the first, so only the last ratio is expected.
void StormInvariants::scaleUpPosted(float ratio) {
    postedAdRatio_ = ratio;
    adRatioAwaitingFrame_ = true;
}

void StormInvariants::framesStepped() {
    // Posted host work runs at the start of the next frame, in the background too.
    adcolonyAwaitingFrame_ = false;
    // Until a frame runs, the store must still hold the old ratio: after 1.0 and a post of 0.8, a
    // check expects 1.0 before the frame and 0.8 after it.
    if (adRatioAwaitingFrame_) expectedAdRatio_ = postedAdRatio_;
    adRatioAwaitingFrame_ = false;
}

std::string StormInvariants::check(const testing::GameHarness& harness) {
    engine::Scene* scene = harness.scene();
    if (scene == nullptr) return "no running scene";
    engine::Node* screen = harness.screen();
    if (screen == nullptr) return "the running scene holds no screen layer";
    if (!isScreenClass(screen->typeName())) return said("the running screen is a ", screen->typeName());
    screensSeen_.insert(std::string(screen->typeName()));

    if (whichBunch < 0 || whichBunch > 4) return said("whichBunch is ", whichBunch);
    if (whichLevel < 0 || whichLevel > 9) return said("whichLevel is ", whichLevel);
    if (isIphone5 != squeezed_) return said("isIphone5 changed to ", isIphone5);

    // Hints and ad ratio are checked on every screen; progress and clock only when the cast finds
    // a play area.
    if (std::string broken = checkHints(harness); !broken.empty()) return broken;
    if (std::string broken = checkAdRatio(harness); !broken.empty()) return broken;
    if (auto* playarea = dynamic_cast<Playarea*>(screen)) return checkPlayarea(*playarea);
    return {};
}

std::string StormInvariants::checkHints(const testing::GameHarness& harness) {
    if (totalHint < 0) return said("totalHint fell to ", totalHint);
    // This is a ceiling, not the exact count: grants count from the moment they are posted, and
    // hints spent are not subtracted.
    const int mostPossible = kStartHints + video_reward::kRewardHints * rewardsPosted_ +
                            host::kAdcolonyRewardHints * adcolonyGrantsPosted_;
    if (totalHint > mostPossible) return said("totalHint is ", totalHint, ", more than the ", mostPossible, " granted");
    const std::optional<int> saved = harness.storeInt(keys::kTotalHint);
    if (!saved) return "the store holds no totalHint";
    // Every writer saves the live count at once; only an ad-network grant may be held in memory until
    // the next save (whether it saves at once or not is that callback's choice).
    if (*saved == totalHint && !adcolonyAwaitingFrame_) unsavedGrantAllowed_ = false;
    // With 5 saved and 8 live, this passes while a grant may be unsaved and fails once that
    // permission is withdrawn.
    if (*saved != totalHint && !unsavedGrantAllowed_)
        return said("totalHint is ", totalHint, " but the store holds ", *saved);
    return {};
}

std::string StormInvariants::checkAdRatio(const testing::GameHarness& harness) const {
    const std::optional<float> stored = harness.storeFloat(keys::kAdScaleRatio);
    if (!stored) return "the store holds no adScaleRatio";
    // The comparison is exact, so the store must give back the very float that was posted.
    if (*stored != expectedAdRatio_) return said("adScaleRatio is ", *stored, ", expected ", expectedAdRatio_);
    return {};
}

std::string StormInvariants::checkPlayarea(Playarea& playarea) {
    const bool samePlayarea = playarea_.get() == &playarea;
    // A new play area starts from its own baseline. Without the reset, a fresh one with 0 found
    // after one with 7 would be reported as going back.
    if (!samePlayarea) {
        playarea_ = playarea.weak<Playarea>();
        lastFound_ = 0;
        lastRemaining_ = Playarea::kStartSeconds;
    }
    const int found = testing::inside(&playarea).foundCount;
    const int remaining = testing::inside(&playarea).remainingSeconds;
    if (found < 0 || found > 10) return said("foundCount is ", found);
    if (found < lastFound_) return said("foundCount went back from ", lastFound_, " to ", found);
    if (remaining < 0 || remaining > Playarea::kStartSeconds) return said("remainingSeconds is ", remaining);
    if (remaining > lastRemaining_) return said("remainingSeconds went up from ", lastRemaining_, " to ", remaining);
    // Progress is remembered only after the range and direction checks pass; mostFound_ is not
    // reset between play areas.
    lastFound_ = found;
    if (found > mostFound_) mostFound_ = found;
    lastRemaining_ = remaining;

    int collected = 0;
    // Objects are numbered from 1, and counting them one by one tests foundCount against a second
    // source.
    for (int k = 1; k <= 10; ++k) collected += playarea.collected(k) ? 1 : 0;
    if (collected != found) return said("foundCount is ", found, " but ", collected, " objects are collected");
    // The rule runs one way: a clock at 0 that has not yet timed out passes.
    if (playarea.timedOut() && remaining != 0) return said("timed out with ", remaining, " s left");
    if (playarea.timedOut() && found == 10) return "timed out with every object found";

    int pausePopups = 0;
    int resultPopups = 0;
    for (engine::Node* child : playarea.children()) {
        const std::string_view type = child->typeName();
        if (type == "PauseScreen") {
            ++pausePopups;
            // Popups are children of the play area, not the running screen, so check() would not
            // record them by itself.
            screensSeen_.insert("PauseScreen");
        } else if (auto* result = dynamic_cast<LevelComplete*>(child)) {
            ++resultPopups;
            screensSeen_.insert("LevelComplete");
            if (testing::inside(result).isCompleted && found != 10)
                return said("a completed result with ", found, " found");
            if (!testing::inside(result).isCompleted && !playarea.timedOut())
                return "a failed result before the time ran out";
        }
    }
    // One pause popup and one result popup together pass; two of the same kind do not.
    if (pausePopups > 1) return said(pausePopups, " pause popups at once");
    if (resultPopups > 1) return said(resultPopups, " result popups at once");
    return {};
}

}  // namespace veldmoor::soak

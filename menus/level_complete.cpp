/*
 * Shows how a level ended and takes the player's next choice. init() lays out the board, the
 * buttons and three hidden stars, then starts a short delay; showResult() follows it and reads
 * what setResult() stored in between. A failed level gets only a title, a completed one also stars
 * or, without a clock, a caption. Taps either reopen the play area, through the shared whichLevel,
 * or go to another screen.
 */
#include "menus/level_complete.h"

#include "app/game_files.h"
#include "app/game_state.h"
#include "app/screen_router.h"
#include "engine/action.h"
#include "engine/json.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace veldmoor {

namespace {

// Leaves the creator time to call setResult(), which can only happen after init() has returned.
constexpr float kResultDelaySeconds = 0.1f;
constexpr float kGrowSeconds = 0.5f;  // the title and each star to full size
constexpr float kStarStartScale = 1.5f;
constexpr engine::Vec2 kTitlePosition{532.97f, 693.49f};
constexpr float kStarRowY = 565.7f;
// Relaxed play's caption, where the stars would be.
constexpr const char* kClockOffDone = "All ten found";
constexpr const char* kClockOffNoStars = "No clock, so no stars";
constexpr float kClockOffCaptionSize = 30.0f;

// Which stars a completed level earns by its seconds left, and how long each waits before it shows
// (a negative wait: the star is not shown).
struct StarRow {
    // The least seconds left for this row, itself included.
    int minSeconds;
    float waits[3];
};
// Ordered from most seconds to fewest, because starRowFor() takes the first row that fits: 121 or
// more gives three stars, 61 to 120 two, 0 to 60 one.
constexpr StarRow kStarTable[] = {
    {121, {0.5f, 0.6f, 0.7f}},
    {61, {0.0f, 0.1f, -1.0f}},
    {0, {0.0f, -1.0f, -1.0f}},
};

const StarRow& starRowFor(int seconds) {
    for (const StarRow& row : kStarTable)
        if (seconds >= row.minSeconds) return row;
    // Reached only with negative seconds, which count as the one-star row.
    return kStarTable[2];
}

}  // namespace

std::unique_ptr<engine::Scene> LevelComplete::createScene() { return createScreenScene<LevelComplete>(); }

bool LevelComplete::init() {
    if (!PlayareaPopup::init()) return false;
    overlay = addPicture("Popup_Trans.png", centre());
    board = addPicture("popup.png", {534.96f, 393.98f});
    // Pointers to the members, so the loop can fill star1 to star3 themselves. The stars start
    // hidden and oversized, and stay hidden unless showStars() picks them.
    engine::Sprite** stars[] = {&star1, &star2, &star3};
    const float starX[] = {437.12f, 534.96f, 635.8f};
    for (int i = 0; i < 3; ++i) {
        *stars[i] = addPicture("Popup_star.png", {starX[i], kStarRowY});
        (*stars[i])->setScale(kStarStartScale);
        (*stars[i])->setVisible(false);
    }
    replayButton = addPicture("Popup_Replay.png", {638.79f, 427.93f});
    nextButton = addPicture("Popup_next.png", {640.79f, 263.2f});
    menuButton = addPicture("Popup_menu.png", {450.1f, 262.2f});
    homeButton = addPicture("Popup_home.png", {449.1f, 423.93f});
    dimNextOnLastLevel();
    // Only scheduled here: isCompleted, remainingSeconds and clockOff still have their defaults at
    // this point.
    runAction(engine::act::seq(engine::act::delay(kResultDelaySeconds), engine::act::call([this] { showResult(); })));
    squeezeForWideScreen();
    scheduleTouchRegister(2.0f);
    return true;
}

void LevelComplete::showResult() {
    using namespace engine::act;
    if (!isCompleted) {
        title = addPicture("Popup_failed.png", kTitlePosition);
        return;
    }
    if (clockOff) {
        showClockOffCaption();
    } else {
        showStars();
    }
    title = addPicture("Popup_levelcompleted.png", kTitlePosition);
    // Only the width starts at zero, so the title unfolds sideways; the back easing carries it a
    // little past full width before it settles.
    title->setScaleX(0.0f);
    title->runAction(easeBackOut(scaleTo(kGrowSeconds, 1.0f)));
}

void LevelComplete::showStars() {
    using namespace engine::act;
    const StarRow& row = starRowFor(remainingSeconds);
    engine::Sprite* stars[] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i) {
        const float wait = row.waits[i];
        if (wait < 0.0f) continue;
        std::vector<engine::ActionPtr> steps;
        if (wait > 0.0f) steps.push_back(delay(wait));
        steps.push_back(show());
        // The stars start at 1.5 times their size, so this shrinks them into place.
        steps.push_back(easeExponentialOut(scaleTo(kGrowSeconds, 1.0f)));
        stars[i]->runAction(sequence(std::move(steps)));
    }
}

// Stars measure the time left, and relaxed play kept no time: in place of a star row that would
// judge a time nobody measured, the popup says that the level is done and why no stars show.
void LevelComplete::showClockOffCaption() {
    using namespace engine::act;
    const char* lines[] = {kClockOffDone, kClockOffNoStars};
    // 22 units above and below the star row, at 587.7 and 543.7, so the two lines together are
    // centred on it.
    const float lineY[] = {kStarRowY + 22.0f, kStarRowY - 22.0f};
    for (int i = 0; i < 2; ++i) {
        engine::Label* line = add(engine::Label::createWithFont(lines[i], kHudFont, kClockOffCaptionSize, {},
                                                                engine::HAlign::Center, engine::VAlign::Center));
        line->setPosition(kTitlePosition.x, lineY[i]);
        line->setScale(0.0f);
        line->runAction(easeExponentialOut(scaleTo(kGrowSeconds, 1.0f)));
    }
}

// Must be called before the delay started in init() runs out; showResult() reads these values once
// and a later call does not redraw the popup.
void LevelComplete::setResult(bool completed, int secondsLeft, bool playedWithoutClock) {
    isCompleted = completed;
    remainingSeconds = secondsLeft;
    clockOff = playedWithoutClock;
}

void LevelComplete::ShowView() { router().goTo(ScreenId::Playarea); }

void LevelComplete::onLeave() { setScale(0.0f); }

// Takes every touch, even one that hits no button or comes while the popup is leaving.
bool LevelComplete::onTouchBegan(const engine::Touch& /*touch*/) {
    if (leaving) return true;
    if (nextTakesTaps() && choose(nextButton)) {
        // Raised before ShowView(), which opens the play area at whichLevel; replay leaves it
        // alone and so gets the same level.
        ++whichLevel;
        ShowView();
    } else if (choose(replayButton)) {
        ShowView();
    } else if (choose(menuButton)) {
        router().goTo(ScreenId::LocationSelect, Transition::CrossFade);
    } else if (choose(homeButton)) {
        router().goTo(ScreenId::MainMenu, Transition::CrossFade);
    }
    return true;
}

void LevelComplete::writeState(engine::JsonWriter& out) const {
    out.field("isCompleted", isCompleted);
    out.field("remainingSeconds", remainingSeconds);
    if (clockOff) out.field("clockOff", true);  // relaxed play only: the designed dump stays as it was
    PlayareaPopup::writeState(out);
}

}  // namespace veldmoor

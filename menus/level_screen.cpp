/*
 * Lets the player pick one of the picture cards, shown over three pages: cards 1 and 2, then 3 and
 * 4, then 5 alone. init() creates all cards beyond the right edge and slides in the first two;
 * turnPage() later moves cards between the edges and their places. Choosing a card stores its
 * number in the shared whichBunch and opens the level select after a short celebration.
 */
#include "menus/level_screen.h"

#include "app/ad_placements.h"
#include "app/effects.h"
#include "app/game_state.h"
#include "app/pay_by_java_sdk.h"
#include "app/screen_router.h"
#include "engine/action.h"
#include "engine/sprite.h"
#include "menus/select_screen_support.h"

namespace veldmoor {

namespace {

constexpr float kSlideSeconds = 1.0f;
constexpr float kLaterCardWait = 0.5f;
constexpr engine::Vec3 kTilted{35, 0, 35};

// Card places and the off-screen x on the left, by the window's shape (asked anew at each use).
engine::Vec2 leftPlace(bool landscape) { return landscape ? engine::Vec2{327.68f, 384} : engine::Vec2{245.76f, 512}; }
// Mirrors the left place about the middle: 327.68 + 696.32 = 1024 in landscape, 245.76 + 522.24 =
// 768 in portrait.
engine::Vec2 rightPlace(bool landscape) { return landscape ? engine::Vec2{696.32f, 384} : engine::Vec2{522.24f, 512}; }
float offScreenLeftX(bool landscape) { return landscape ? -512.0f : -384.0f; }

}  // namespace

std::unique_ptr<engine::Scene> LevelScreen::createScene() { return createScreenScene<LevelScreen>(); }

LevelScreen::LevelScreen() : SelectScreen(kPageCount, IdleArrow::Dimmed, CardTaps::WaitForLock) {}

bool LevelScreen::init() {
    if (!Screen::init()) return false;
    addBackdrop();
    // Filled before the first slideIn(), which takes its targets from here; turnPage() uses the
    // same two places.
    cardSlots = {leftPlace(landscape()), rightPlace(landscape())};

    addNextArrow();
    addCornerButton("LS_home.png");
    addPrevArrow();
    showArrowsForPage();

    for (int number = 1; number <= kCardCount; ++number) {
        const std::string file = "Bunch_" + std::to_string(number) + ".png";
        // Cards count from 1 in file names and calls, but from 0 in bunchCards. They all wait off
        // to the right, tilted, until a page needs them.
        engine::Sprite* card = select::addPicture(*this, file, {offScreenRightX(), centre().y}, number);
        if (card) card->setRotation3D(kTilted);
        bunchCards[number - 1] = card;
    }
    slideIn(1, 0.0f, cardSlots[0]);
    slideIn(2, kLaterCardWait, cardSlots[1]);

    squeezeForWideScreen();
    PayByJavaSDK::addShow_AD(ad_placement::kLocationSelect);
    scheduleTouchRegister();
    return true;
}

// Moves the card and turns it flat over the same second. Without a wait the move runs directly,
// with no delay step before it.
void LevelScreen::slideIn(int number, float wait, engine::Vec2 target) {
    auto move = engine::act::easeSineOut(engine::act::allTimed(engine::act::moveTo(kSlideSeconds, target),
                                                               engine::act::rotateTo(kSlideSeconds, select::kFlat)));
    if (wait > 0)
        select::runMove(bunchCards[number - 1], engine::act::seq(engine::act::delay(wait), std::move(move)));
    else
        select::runMove(bunchCards[number - 1], std::move(move));
}

void LevelScreen::slideOut(int number, bool toLeft) {
    // Left and right places share one height, so the left one's y serves both cards.
    const engine::Vec2 target{toLeft ? offScreenLeftX(landscape()) : offScreenRightX(), leftPlace(landscape()).y};
    select::runMove(bunchCards[number - 1],
                    engine::act::easeSineOut(engine::act::allTimed(engine::act::moveTo(kSlideSeconds, target),
                                                                   engine::act::rotateTo(kSlideSeconds, kTilted))));
}

// All moves are started within this call and overlap; only the waits given to slideIn() stagger
// them. Pages are neighbours here: forward is 1 to 2 or 2 to 3, back is 2 to 1 or 3 to 2.
void LevelScreen::turnPage(int from, int to) {
    // Going on, the shown cards leave to the left before the next ones come; going back, the earlier
    // cards come before the shown ones leave to the right.
    if (to > from) {
        if (from == 1) {
            slideOut(1, true);
            slideOut(2, true);
            slideIn(3, 0.0f, cardSlots[0]);
            slideIn(4, kLaterCardWait, cardSlots[1]);
        } else {
            slideOut(3, true);
            slideOut(4, true);
            // The last page has a single card, so it goes to the centre instead of a slot.
            slideIn(5, kLaterCardWait, centre());
        }
    } else if (from == 2) {
        slideIn(1, 0.0f, cardSlots[0]);
        slideIn(2, kLaterCardWait, cardSlots[1]);
        slideOut(3, false);
        slideOut(4, false);
    } else {
        slideIn(3, 0.0f, cardSlots[0]);
        slideIn(4, kLaterCardWait, cardSlots[1]);
        slideOut(5, false);
    }
}

void LevelScreen::openMainMenu() { router().goTo(ScreenId::MainMenu); }

void LevelScreen::chooseCard(int number) {
    // Stored from 0: card 3 gives whichBunch 2.
    whichBunch = number - 1;
    router().preparePictures(ScreenId::LevelSelect);  // decoded during the choice's wait
    // The screen changes only in the callback, so the celebration at the card's position is seen
    // first.
    select::celebrateChoice(*this, bunchCards[number - 1]->position(), [] { router().goTo(ScreenId::LevelSelect); });
}

void LevelScreen::onKeyReleased(int code) {
    if (code == engine::kKeyBack) openMainMenu();
}

}  // namespace veldmoor

/*
 * Builds ten thumbnails for the current bunch, parks them off screen and flies the first five to
 * their places. A page turn sends five thumbnails out while the other five come in to the same
 * places. A chosen thumbnail sets whichLevel, which the play area reads when it opens, so the
 * number is stored before the router is asked for that screen.
 */
#include "menus/sub_level_screen.h"

#include <cstdio>
#include "app/ad_placements.h"
#include "app/effects.h"
#include "app/game_state.h"
#include "app/pay_by_java_sdk.h"
#include "app/screen_router.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "menus/select_screen_support.h"

namespace veldmoor {

namespace {

constexpr float kFlyInSeconds = 1.0f;
constexpr float kPageSeconds = 0.7f;
constexpr std::array<engine::Vec2, SubLevelScreen::kPlaceCount> kPlaces{{
    {234.45782f, 536.749f},
    {514.9963f, 536.749f},
    {796.53314f, 536.749f},
    {384.2115f, 239.23846f},
    {661.7549f, 239.23846f},
}};
// Page-out offsets from the place, and the turn of a thumbnail away from its place.
constexpr float kPageOutDx = 1000.0f;
constexpr float kPageOutDy = -200.0f;
constexpr float kTurnDegrees = 50.0f;

// Moves to the place, turns flat and unmirrors, all at once under sine ease-out.
std::unique_ptr<engine::Action> comeToPlace(float seconds, engine::Vec2 place) {
    return engine::act::easeSineOut(engine::act::allTimed(engine::act::moveTo(seconds, place),
                                                          engine::act::rotateTo(seconds, select::kFlat),
                                                          engine::act::scaleTo(seconds, 1.0f, 1.0f)));
}

// Leaves the place down and to one side, turned and mirrored.
std::unique_ptr<engine::Action> leavePlace(engine::Vec2 place, bool toLeft) {
    // The side decides both the direction and the sign of the turn. Leaving to the left, the place
    // at x 234.46, y 536.75 gives a target near x -765.54, y 336.75.
    const float side = toLeft ? -1.0f : 1.0f;
    const engine::Vec2 target{place.x + side * kPageOutDx, place.y + kPageOutDy};
    return engine::act::easeSineOut(engine::act::allTimed(
        engine::act::moveTo(kPageSeconds, target), engine::act::rotateTo(kPageSeconds, {0, side * kTurnDegrees, 0}),
        engine::act::scaleTo(kPageSeconds, -1.0f, 1.0f)));
}

// Bunches count from 0 but file names from 1, so bunch 0 with number 3 gives
// "Bunch_1_Thumb_3.png".
std::string thumbFile(int bunch, int number) {
    char name[64];
    std::snprintf(name, sizeof name, "Bunch_%d_Thumb_%d.png", bunch + 1, number);
    return name;
}

}  // namespace

std::unique_ptr<engine::Scene> SubLevelScreen::createScene() { return createScreenScene<SubLevelScreen>(); }

SubLevelScreen::SubLevelScreen() : SelectScreen(kPageCount, IdleArrow::Hidden, CardTaps::Always) {}

bool SubLevelScreen::init() {
    if (!Screen::init()) return false;
    addBackdrop();
    cardSlots = kPlaces;

    addNextArrow();
    addPrevArrow();
    addCornerButton("Back.png");
    showArrowsForPage();

    const float offScreenX = offScreenRightX();
    // All ten start turned and mirrored, the pose comeToPlace undoes. Numbers 6 to 10 wait here
    // until the first page turn.
    for (int number = 1; number <= kThumbCount; ++number) {
        engine::Sprite* thumb = select::addPicture(*this, thumbFile(whichBunch, number), {offScreenX, 0}, 0);
        if (thumb) {
            thumb->setRotation3D({0, kTurnDegrees, 0});
            thumb->setScale(-1.0f, 1.0f);
        }
        levelThumbs[number - 1] = thumb;
    }
    // Only page 1 flies in. Each thumbnail starts 200 below its place, so it rises as it moves
    // left.
    for (int place = 0; place < kPlaceCount; ++place) {
        const engine::Vec2 at = cardSlots[place];
        if (engine::Sprite* thumb = levelThumbs[place]) {
            thumb->setPosition(offScreenX, at.y + kPageOutDy);
            select::runMove(thumb, comeToPlace(kFlyInSeconds, at));
        }
        engine::log("%f,%f", at.x, at.y);
    }

    squeezeForWideScreen();
    PayByJavaSDK::addShow_AD(ad_placement::levelSelect(whichBunch));
    scheduleTouchRegister();
    return true;
}

void SubLevelScreen::turnPage(int from, int to) {
    // These are the first thumbnail numbers of the two pages. Turning to page 2 gives incoming 6
    // and outgoing 1, so indexes 5 to 9 arrive while 0 to 4 leave.
    const int incoming = to == 1 ? 1 : 6;
    const int outgoing = incoming == 1 ? 6 : 1;
    const bool outgoingToLeft = to > from;
    for (int place = 0; place < kPlaceCount; ++place) {
        select::runMove(levelThumbs[incoming - 1 + place], comeToPlace(kPageSeconds, cardSlots[place]));
        select::runMove(levelThumbs[outgoing - 1 + place], leavePlace(cardSlots[place], outgoingToLeft));
    }
}

void SubLevelScreen::leave() { router().goTo(ScreenId::LocationSelect); }

// Thumbnails count from 1 and levels from 0: thumbnail 10 stores level 9. The number must be 1 to
// 10, as it indexes levelThumbs directly.
void SubLevelScreen::chooseCard(int number) {
    whichLevel = number - 1;
    router().preparePictures(ScreenId::Playarea);  // decoded during the choice's wait
    // The callback runs after the celebration, when this screen may already be gone; the weak
    // handle then yields null and nothing opens.
    auto self = weak<SubLevelScreen>();
    select::celebrateChoice(*this, levelThumbs[number - 1]->position(), [self] {
        if (SubLevelScreen* screen = self.get()) screen->ShowView();
    });
}

void SubLevelScreen::ShowView() { router().goTo(ScreenId::Playarea); }

void SubLevelScreen::onKeyReleased(int code) {
    if (code == engine::kKeyBack) leave();
}

}  // namespace veldmoor

/*
 * Builds the main menu and answers its taps. init fills a table of sprites indexed by slot, places
 * them, and starts the banner loop and the button intros; afterwards each touch goes to at most
 * one button, and a button that still runs an action is passed over. Free hints work in two halves
 * that share freeHintReady: a tap clears it, spends a use and asks for the video, and faDaoJu,
 * called through video_reward, pays the reward and shows the notice whose timer sets it again.
 * Play cuts off input first and changes the screen after a delay.
 */
#include "menus/main_screen.h"

#include <cstdio>
#include <string>

#include "app/ad_placements.h"
#include "app/effects.h"
#include "app/game_state.h"
#include "app/pay_by_java_sdk.h"
#include "app/screen_router.h"
#include "app/video_reward.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "menus/free_hints.h"
#include "menus/select_screen_support.h"

namespace veldmoor {

namespace {

constexpr const char* kSoundOnPicture = "MainScreen_6.png";
constexpr const char* kSoundOffPicture = "MainScreen_9.png";
constexpr engine::Vec2 kBannerStart{-500.0f, 599.6455f};
constexpr engine::Vec2 kBannerRest{613.08527f, 599.6455f};
constexpr float kBannerSkew = 10.0f;
// "As long as the screen lasts": the largest count the loop is given.
constexpr std::uint32_t kBannerLoops = 4294967294u;
constexpr float kPlayDelaySeconds = 0.6f;

// Pairs an index into `pictures` with the position of its sprite. The banner and the free-hints
// button are not in the table below, because their own builders place them.
struct Placement {
    int slot;
    engine::Vec2 at;
};
// Slots 1 and 2 sit at the centre, asked for at creation.
constexpr Placement kFixedPlaces[] = {
    {3, {263.66013f, 251.21877f}},
    {4, {639.2922f, 335.997f}},
    {5, {639.2922f, 231.13663f}},
    {7, {635.54834f, 133.41252f}},
};
// The slot number also sets the start time: startButtonIntro waits slot * 0.5 s, so these buttons
// begin to open at 2.0, 2.5 and 3.5 s.
constexpr int kIntroSlots[] = {4, 5, 7};

// The free-hints button and the reward notice.
constexpr int kButtonPicture = 10;
constexpr const char* kNoticePicture = "gettips.png";
constexpr float kNoticeSeconds = 3.0f;
constexpr engine::Vec2 kButtonLandscape{924, 384};
constexpr engine::Vec2 kButtonPortrait{668, 512};

}  // namespace

// The callback captures a raw pointer, so the weak handle passed beside it is what ties the
// receiver to this menu's life.
std::unique_ptr<engine::Scene> MainScreen::createScene() {
    MainScreen* built = nullptr;
    auto scene = createScreenScene<MainScreen>(&built);
    // The latest menu shows the video reward's notice while it lasts.
    if (built) video_reward::setReceiver(built->weak(), [built] { built->faDaoJu(); });
    return scene;
}

// Slot and file number are separate because files count from 1 and the free-hints slot breaks the
// pattern. When the sprite cannot be created the slot stays null, so users of the table test for
// null. The buffer is large enough for any int: 15 fixed characters, at most 11 for the number and
// the terminator make 27 bytes.
engine::Sprite* MainScreen::addPicture(int slot, int pictureNumber) {
    char file[32];
    std::snprintf(file, sizeof file, "MainScreen_%d.png", pictureNumber);
    auto sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    pictures[slot] = add(std::move(sprite), 0);
    return pictures[slot];
}

bool MainScreen::init() {
    if (!Screen::init()) return false;

    // Slot n shows picture n + 1, so slot 5 gets MainScreen_6.png, the sound-on picture. By that
    // rule slot 8 would get picture 9, which is the sound-off picture, so it has its own builder.
    for (int slot = 0; slot < kPictureSlots; ++slot) {
        if (slot == kUnusedSlot) continue;
        if (slot == kFreeHintsSlot)
            buildFreeHintsButton();
        else
            addPicture(slot, slot + 1);
    }
    // addPicture puts everything at z-order 0; raising these two lays the banner over the other
    // pictures and slot 2 over the banner.
    if (pictures[kBannerSlot]) pictures[kBannerSlot]->setZOrder(1);
    if (pictures[2]) pictures[2]->setZOrder(2);

    if (pictures[kBannerSlot]) pictures[kBannerSlot]->setPosition(kBannerStart);
    for (int slot : {1, 2})
        if (pictures[slot]) pictures[slot]->setPosition(centre());
    for (const Placement& p : kFixedPlaces)
        if (pictures[p.slot]) pictures[p.slot]->setPosition(p.at);

    startBanner();
    for (int slot : kIntroSlots) startButtonIntro(slot);
    squeezeForWideScreen();
    PayByJavaSDK::addShow_AD(ad_placement::kMainMenu);
    // The field starts at 0, which refuses free-hints taps, so it has to be set here before the
    // button can work.
    freeHintReady = 1;
    // The loop gave the slot its sound-on picture; a menu created while the sound is off has to
    // swap it.
    if (sound == 0 && pictures[kSoundSlot]) pictures[kSoundSlot]->setTexture(kSoundOffPicture);
    scheduleTouchRegister();
    return true;
}

// Runs three steps in a row: a 0.5 s slide to the rest position, 0.1 s of straightening, then the
// flourish over and over. Each flourish waits 4 s, enlarges and tilts the banner while it is
// hidden, then shows it and eases it back to normal within 1 s. The captured pointer is used only
// by an action that runs on the banner itself.
void MainScreen::startBanner() {
    engine::Sprite* banner = pictures[kBannerSlot];
    if (banner == nullptr) return;
    namespace act = engine::act;
    auto flourish = act::seq(act::delay(4.0f), act::hide(), act::call([banner] {
                                 banner->setScale(1.2f);
                                 banner->setRotation3D({-20.0f, -20.0f, -20.0f});
                             }),
                             act::show(),
                             act::easeBackOut(act::allTimed(act::scaleTo(1.0f, 1.0f), act::rotateTo(1.0f, {0, 0, 0}))));
    banner->runAction(act::seq(act::easeExponentialOut(act::moveTo(0.5f, kBannerRest)),
                               act::skewBy(0.1f, kBannerSkew, 0.0f)->reverse(),
                               act::repeat(std::move(flourish), kBannerLoops)));
    // Leaned at once; the reversed skew brings it upright after the move.
    banner->setSkewX(kBannerSkew);
}

// The intro also holds back taps, since hitsIdle refuses a button with a running action. Slot 5
// waits 2.5 s, opens in 0.4 s, then turns its y scale to -1 and back in 0.2 s each, so it takes
// taps after about 3.3 s.
void MainScreen::startButtonIntro(int slot) {
    engine::Sprite* button = pictures[slot];
    if (button == nullptr) return;
    namespace act = engine::act;
    button->setScaleX(0.0f);
    button->runAction(act::seq(act::delay(static_cast<float>(slot) * 0.5f),
                               act::easeSineOut(act::scaleTo(0.4f, 1.0f, 1.0f)), act::scaleTo(0.2f, 1.0f, -1.0f),
                               act::scaleTo(0.2f, 1.0f, 1.0f)));
}

bool MainScreen::hitsIdle(const engine::Sprite* button) const {
    return button != nullptr && button->runningActionCount() == 0 && hits(button);
}

// Returns true for every touch, even one that hits nothing. The free-hints branch also asks
// visible(), because a button whose uses have run out is hidden but stays in the table.
bool MainScreen::onTouchBegan(const engine::Touch& /*touch*/) {
    if (hitsIdle(pictures[kPlaySlot])) {
        play();
    } else if (hitsIdle(pictures[kSoundSlot])) {
        toggleSound();
    } else if (pictures[kFreeHintsSlot] && pictures[kFreeHintsSlot]->visible() && hitsIdle(pictures[kFreeHintsSlot])) {
        onFreeHintsTapped();
    }
    return true;
}

void MainScreen::play() {
    // No further touch or back key reaches this menu while it waits to go.
    removeAllListeners();
    TapSound();
    scaleInOutEffect(pictures[kPlaySlot], 0.0f, 1);
    // Its pictures are decoded while the wait runs.
    router().preparePictures(ScreenId::LocationSelect);
    runAction(engine::act::seq(engine::act::delay(kPlayDelaySeconds),
                               engine::act::call([] { router().goTo(ScreenId::LocationSelect); })));
}

// The button needs no null test here, since hitsIdle has already accepted it. TapSound runs before
// the flag changes, so it meets the setting as it was before the tap.
void MainScreen::toggleSound() {
    engine::Sprite* button = pictures[kSoundSlot];
    TapSound();
    scaleInOutEffect(button, 0.0f, 1);
    if (sound == 1) {
        sound = 0;
        button->setTexture(kSoundOffPicture);
        audio().pauseMusic();
    } else {
        sound = 1;
        button->setTexture(kSoundOnPicture);
        audio().resumeMusic();
    }
}

// Without a rewarded video from the host nothing is built and slot 8 stays null. The count goes
// back to the store at once, whether or not a tap follows. With a count of 0 the button exists but
// is hidden.
void MainScreen::buildFreeHintsButton() {
    if (!PayByJavaSDK::GetAdFlag(ad_placement::kRewardedVideo)) return;
    const int count = free_hints::todaysCount(calendar(), store());
    store().setInt(keys::kFreeCount, count);
    engine::Sprite* button = addPicture(kFreeHintsSlot, kButtonPicture);
    if (button == nullptr) return;
    button->setPosition(landscape() ? kButtonLandscape : kButtonPortrait);
    button->setVisible(count > 0);
}

// The use is spent when the video is asked for, not when it has been watched. With one use left, a
// tap stores 0, hides the button and then requests the video. The count is worked out anew at the
// tap, and the same call fills in `today`; the flush comes last so that it covers both saved
// values.
void MainScreen::onFreeHintsTapped() {
    // Waiting for the host's report: not even the click.
    if (freeHintReady != 1) return;
    freeHintReady = 0;
    int today = 0;
    int count = free_hints::todaysCount(calendar(), store(), &today);
    TapSound();
    if (count > 0) {
        --count;
        store().setInt(keys::kFreeCount, count);
        store().setInt(keys::kLastFree, today);
        if (count <= 0) pictures[kFreeHintsSlot]->setVisible(false);
        PayByJavaSDK::addShow_AD(ad_placement::kRewardedVideo);
    }
    store().flush();
}

// Only the picture depends on the sprite being created: the timer starts and the reward is granted
// either way.
void MainScreen::faDaoJu() {
    // A second report while a notice shows replaces it, so no notice is left behind unowned.
    removeNotice();
    if (auto notice = engine::Sprite::create(kNoticePicture)) {
        tipsPicture = add(std::move(notice), 0);
        tipsPicture->setPosition(centre());
    }
    // Say the first notice gets number 1 and a second one, 2 s later, gets 2. At 3 s the first
    // timer finds 1 against 2 and does nothing; at 5 s the second timer matches and closes its
    // notice.
    const int notice = ++noticeCount_;
    runAction(engine::act::seq(engine::act::delay(kNoticeSeconds), engine::act::call([this, notice] {
                                   if (notice == noticeCount_) closeTips();
                               })));
    video_reward::grant();
}

// Sets the flag even if no notice picture could be made, so the button does not stay locked.
void MainScreen::closeTips() {
    freeHintReady = 1;
    if (tipsPicture) tipsPicture->setVisible(false);
    removeNotice();
}

// The layer owns the sprite, so the pointer must not be used after the removal; clearing it also
// makes writeState report that no notice shows.
void MainScreen::removeNotice() {
    if (tipsPicture == nullptr) return;
    tipsPicture->stopAllActions();
    tipsPicture->removeFromParent();
    tipsPicture = nullptr;
}

void MainScreen::onTouchEnded(const engine::Touch& /*touch*/) { select::logTouchEnd(touchPoint()); }

void MainScreen::onKeyReleased(int code) {
    if (code != engine::kKeyBack) return;
    engine::log("You pressed back button");
    PayByJavaSDK::exitGameBySDK();
}

void MainScreen::writeState(engine::JsonWriter& out) const {
    out.field("freeHintReady", freeHintReady);
    out.field("tipsShown", tipsPicture != nullptr);
}

}  // namespace veldmoor

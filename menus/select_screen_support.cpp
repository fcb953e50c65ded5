/*
 * Carries the behaviour that the location select and the level select share, along with helpers
 * for pictures, moves and the moment of choice. A touch tries the arrows and the corner button,
 * then walks the cards; the derived screen supplies the cards and reacts through turnPage,
 * chooseCard and leave. Timing rests on the background sprite: startLock runs a wait on it and
 * hitsWhileIdle refuses taps meanwhile, so addBackdrop has to run before any control can answer.
 */
#include "menus/select_screen_support.h"

#include "app/effects.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sprite.h"

namespace veldmoor {

namespace select {

namespace {
constexpr int kBurstZOrder = 50;
}  // namespace

// The layer takes ownership; the returned pointer is good only while the picture stays in it.
engine::Sprite* addPicture(engine::Node& layer, const std::string& file, engine::Vec2 at, int z) {
    auto sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    return layer.add(std::move(sprite), z);
}

void addBackgroundParticles(engine::Node& layer, engine::Vec2 at) {
    auto particles = createParticles(kBackgroundParticles);
    if (!particles) return;
    particles->setPosition(at);
    particles->setPositionType(engine::PositionType::Free);
    layer.add(std::move(particles), 0);
}

// With a null node the move is simply destroyed, so callers may pass a card that was never
// created.
void runMove(engine::Node* node, std::unique_ptr<engine::Action> move) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(std::move(move));
}

// If the burst cannot be created only the effect is lost: the sound, the end of input and the
// delayed `then` do not depend on it.
void celebrateChoice(engine::Node& layer, engine::Vec2 at, std::function<void()> then) {
    playSound(kChoiceSound);
    if (auto burst = createParticles(kCompletionParticles)) {
        burst->setPosition(at);
        layer.add(std::move(burst), kBurstZOrder);
    }
    layer.removeAllListeners();
    // An action of the layer: it goes with the layer, so a layer replaced meanwhile never calls `then`.
    layer.runAction(engine::act::seq(engine::act::delay(kChoiceDelaySeconds), engine::act::call(std::move(then))));
}

void logTouchEnd(engine::Vec2 touchPoint) { engine::log("%f, %f", touchPoint.x, touchPoint.y); }

}  // namespace select

namespace {
constexpr int kDimmedOpacity = 150;
constexpr int kFullOpacity = 255;
}  // namespace

SelectScreen::SelectScreen(int pageCount, IdleArrow idleArrow, CardTaps cardTaps)
    : pageCount_(pageCount), idleArrow_(idleArrow), cardTaps_(cardTaps) {}

bool SelectScreen::onTouchBegan(const engine::Touch& /*touch*/) {
    // The arrows answer where they stand, shown or hidden, dimmed or not.
    if (hitsWhileIdle(nextArrow)) {
        tapArrow(+1);
    } else if (hitsWhileIdle(prevArrow)) {
        tapArrow(-1);
    } else if (hitsWhileIdle(cornerButton)) {
        TapSound();
        startLock();
        leave();
    }
    // Every card is tried, on screen or off, where its box is now. Where cards wait for the lock, the
    // lock that an arrow or corner tap has just started keeps that same tap from also choosing a card.
    const std::span<engine::Sprite* const> all = cards();
    // Index 0 is card number 1. The break keeps one touch to one choice: where boxes overlap, the
    // lowest number wins.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool hit = cardTaps_ == CardTaps::WaitForLock ? hitsWhileIdle(all[i]) : hits(all[i]);
        if (hit) {
            chooseCard(static_cast<int>(i) + 1);
            break;
        }
    }
    return true;
}

// turnPage runs while `page` still holds the old number, and the arrows are refreshed after it has
// changed. On page 3 of 3 the next arrow gives 4, so the tap locks and clicks but the page stays.
void SelectScreen::tapArrow(int step) {
    startLock();
    TapSound();
    const int to = page + step;
    if (to >= 1 && to <= pageCount_) {
        turnPage(page, to);
        page = to;
    }
    showArrowsForPage();
}

// On page 1 of 3 the previous arrow is idle and the next one leads on; on page 2 both lead
// somewhere. An arrow that was not created is skipped.
void SelectScreen::showArrowsForPage() {
    auto show = [this](engine::Sprite* arrow, bool leads) {
        if (!arrow) return;
        if (idleArrow_ == IdleArrow::Dimmed)
            arrow->setOpacity(leads ? kFullOpacity : kDimmedOpacity);
        else
            arrow->setVisible(leads);
    };
    show(prevArrow, page > 1);
    show(nextArrow, page < pageCount_);
}

void SelectScreen::onTouchEnded(const engine::Touch& /*touch*/) { select::logTouchEnd(touchPoint()); }

void SelectScreen::writeState(engine::JsonWriter& out) const { out.field("page", page); }

void SelectScreen::addBackdrop() {
    background = select::addPicture(*this, "Level_bg.png", centre(), 0);
    select::addBackgroundParticles(*this, centre());
}

void SelectScreen::addNextArrow() {
    nextArrow = select::addPicture(*this, kArrowPicture, kNextArrowAt, kControlZOrder);
}

void SelectScreen::addPrevArrow() {
    prevArrow = select::addPicture(*this, kArrowPicture, kPrevArrowAt, kControlZOrder);
    if (prevArrow) prevArrow->setFlipX(true);
}

void SelectScreen::addCornerButton(const std::string& file) {
    cornerButton = select::addPicture(*this, file, kCornerButtonAt, kControlZOrder);
}

void SelectScreen::startLock() {
    if (background) background->runAction(engine::act::delay(select::kLockSeconds));
}

// Any action on the background counts as the lock, so running another one there would block the
// controls for as long as it lasts. Without a background the answer is always false.
bool SelectScreen::hitsWhileIdle(const engine::Sprite* control) const {
    return background && background->runningActionCount() == 0 && hits(control);
}

float SelectScreen::offScreenRightX() const { return landscape() ? 1536.0f : 1152.0f; }

}  // namespace veldmoor

/*
 * Binds references to a screen's members so that tests can read them by name. The inside() helpers
 * choose the Inside specialization from the static type of the pointer, and its constructor does
 * the binding. Views of derived screens inherit the view of their base, so shared members are
 * bound in one place. A view copies nothing: it shows current values, and it must not be used
 * after its screen is destroyed.
 */
#pragma once
// The tests' view of what a screen keeps to itself: references to its children and counters, for
// the checks that the scene dump and the reported state do not reach (a node's running actions, its
// box on screen, a tap at its place). `inside(screen).hintButton` reads the screen's own member.
#include <array>
#include <memory>
#include <type_traits>

#include "menus/level_complete.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "menus/pause_screen.h"
#include "menus/sub_level_screen.h"
#include "playarea/playarea.h"

namespace veldmoor::testing {

// Members are references to the screen's own pointers, so a view that is kept sees a sprite the
// screen assigns later. Writing through one changes the screen.
template <>
struct Inside<Playarea> {
    explicit Inside(Playarea& s)
        : logIndex(s.logIndex),
          background(s.background),
          panel(s.panel),
          hintButton(s.hintButton),
          pauseButton(s.pauseButton),
          videoButton(s.videoButton),
          Panel_obj(s.Panel_obj),
          Find_obj(s.Find_obj),
          hintLabel(s.hintLabel),
          levelLabel(s.levelLabel),
          timerLabel(s.timerLabel),
          menuButton(s.menuButton),
          completionParticle(s.completionParticle),
          foundCount(s.foundCount),
          remainingSeconds(s.remainingSeconds),
          tipsPicture(s.tipsPicture) {}
    int& logIndex;
    engine::Sprite*& background;
    engine::Sprite*& panel;
    engine::Sprite*& hintButton;
    engine::Sprite*& pauseButton;
    engine::Sprite*& videoButton;
    // The array's size is part of the reference's type, so it has to be the screen's own constant
    // to compile. The zoom tests count these slots from 1, unlike levelThumbs, which starts at 0.
    std::array<engine::Sprite*, Playarea::kObjectSlots>& Panel_obj;
    std::array<engine::Sprite*, Playarea::kObjectSlots>& Find_obj;
    engine::Label*& hintLabel;
    engine::Label*& levelLabel;
    engine::Label*& timerLabel;
    engine::Sprite*& menuButton;
    engine::ParticleSystem*& completionParticle;
    int& foundCount;
    int& remainingSeconds;
    engine::Sprite*& tipsPicture;
};

// Holds what both popups share; the pause and result views below extend it.
template <>
struct Inside<PlayareaPopup> {
    explicit Inside(PlayareaPopup& s)
        : logIndex(s.logIndex),
          overlay(s.overlay),
          board(s.board),
          nextButton(s.nextButton),
          menuButton(s.menuButton),
          homeButton(s.homeButton) {}
    int& logIndex;
    engine::Sprite*& overlay;
    engine::Sprite*& board;
    engine::Sprite*& nextButton;
    engine::Sprite*& menuButton;
    engine::Sprite*& homeButton;
};

// The same object is passed on as its base class, so the inherited references and playButton refer
// to one popup.
template <>
struct Inside<PauseScreen> : Inside<PlayareaPopup> {
    explicit Inside(PauseScreen& s) : Inside<PlayareaPopup>(s), playButton(s.playButton) {}
    engine::Sprite*& playButton;
};

// remainingSeconds and isCompleted are what createPopup was told to show: {true, 75} reads back
// here as true and 75.
template <>
struct Inside<LevelComplete> : Inside<PlayareaPopup> {
    explicit Inside(LevelComplete& s)
        : Inside<PlayareaPopup>(s),
          replayButton(s.replayButton),
          star1(s.star1),
          star2(s.star2),
          star3(s.star3),
          title(s.title),
          remainingSeconds(s.remainingSeconds),
          isCompleted(s.isCompleted) {}
    engine::Sprite*& replayButton;
    engine::Sprite*& star1;
    engine::Sprite*& star2;
    engine::Sprite*& star3;
    engine::Sprite*& title;
    int& remainingSeconds;
    bool& isCompleted;
};

// The common part of the two select screens. cardSlots is left to the derived views because its
// length differs between them.
template <>
struct Inside<SelectScreen> {
    explicit Inside(SelectScreen& s)
        : page(s.page),
          background(s.background),
          nextArrow(s.nextArrow),
          prevArrow(s.prevArrow),
          cornerButton(s.cornerButton) {}
    int& page;
    engine::Sprite*& background;
    engine::Sprite*& nextArrow;
    engine::Sprite*& prevArrow;
    engine::Sprite*& cornerButton;
};

template <>
struct Inside<LevelScreen> : Inside<SelectScreen> {
    explicit Inside(LevelScreen& s) : Inside<SelectScreen>(s), bunchCards(s.bunchCards), cardSlots(s.cardSlots) {}
    std::array<engine::Sprite*, LevelScreen::kCardCount>& bunchCards;
    std::array<engine::Vec2, 2>& cardSlots;
};

template <>
struct Inside<SubLevelScreen> : Inside<SelectScreen> {
    explicit Inside(SubLevelScreen& s) : Inside<SelectScreen>(s), levelThumbs(s.levelThumbs), cardSlots(s.cardSlots) {}
    std::array<engine::Sprite*, SubLevelScreen::kThumbCount>& levelThumbs;
    std::array<engine::Vec2, SubLevelScreen::kPlaceCount>& cardSlots;
};

template <>
struct Inside<MainScreen> {
    explicit Inside(MainScreen& s) : pictures(s.pictures), tipsPicture(s.tipsPicture), freeHintReady(s.freeHintReady) {}
    std::array<engine::Sprite*, MainScreen::kPictureSlots>& pictures;
    engine::Sprite*& tipsPicture;
    int& freeHintReady;
};

// Dropping const lets a const pointer find its view: for const Playarea* S is const Playarea, and
// the result is Inside<Playarea>. The pointer is dereferenced at once, so it must not be null.
template <class S>
Inside<std::remove_const_t<S>> inside(S* screen) {
    // The tests look through a const pointer as well; the view only reads what it is given.
    return Inside<std::remove_const_t<S>>(const_cast<std::remove_const_t<S>&>(*screen));
}

// A unique_ptr does not match the S* parameter above, hence this overload. S is the declared type,
// so a popup held as its base class must be cast before its own members can be read.
template <class S>
Inside<S> inside(const std::unique_ptr<S>& screen) {
    return Inside<S>(*screen);
}

}  // namespace veldmoor::testing

#pragma once
// What must hold after every input and every frame of a storm, whatever was pressed: a known screen
// is running, the shared state is in range, hints are neither lost nor made up, and a play area's
// progress and clock only move forward.
#include <set>
#include <string>
#include "engine/handle.h"

namespace veldmoor {
class Playarea;
namespace testing {
class GameHarness;
}
}  // namespace veldmoor

namespace veldmoor::soak {

class StormInvariants {
public:
    explicit StormInvariants(bool squeezed) : squeezed_(squeezed) {}

    // The storm tells what it asked of the host and when frames ran, so the checks know what the
    // hint count and the stored ad ratio may be.
    void successVideoPosted() { ++rewardsPosted_; }
    void adcolonyPosted();
    void scaleUpPosted(float ratio);
    void framesStepped();

    // Empty when everything holds, else what broke (the first broken rule).
    std::string check(const testing::GameHarness& harness);

    // The screen classes seen so far, popups included.
    const std::set<std::string>& screensSeen() const { return screensSeen_; }
    // The most objects found in one play area.
    int mostFound() const { return mostFound_; }

private:
    std::string checkHints(const testing::GameHarness& harness);
    std::string checkAdRatio(const testing::GameHarness& harness) const;
    std::string checkPlayarea(Playarea& playarea);

    bool squeezed_;
    std::set<std::string> screensSeen_;
    // Hints: the live count may run ahead of the saved one only while an ad-network grant has not been
    // saved yet.
    int rewardsPosted_ = 0;
    int adcolonyGrantsPosted_ = 0;
    bool adcolonyAwaitingFrame_ = false;
    bool unsavedGrantAllowed_ = false;
    // The stored ad ratio: 1.0 from start-up, then the last scaleUpView whose frame has run.
    float expectedAdRatio_ = 1.0f;
    float postedAdRatio_ = 1.0f;
    bool adRatioAwaitingFrame_ = false;
    // The play area seen last and its progress then.
    engine::WeakRef<Playarea> playarea_;
    int lastFound_ = 0;
    int lastRemaining_ = 0;
    int mostFound_ = 0;
};

}  // namespace veldmoor::soak

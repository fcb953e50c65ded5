#pragma once
// The play area of the first location. It alone writes the level log lines, asks the host for an ad on
// its first level and shows the first-start tutorial there, once ever.
#include "playarea/playarea.h"

namespace veldmoor {

class Playarea_CrimeCase_1 final : public Playarea {
public:
    Playarea_CrimeCase_1();
    static std::unique_ptr<engine::Scene> createScene();

    // The tutorial picture; null unless the first-start tutorial was shown.
    engine::Sprite* tipsPicture = nullptr;

private:
    void writeLevelLogLines() override;
    void runLevelStartExtras() override;
    void hideTutorial() override;
    void runFirstStartTutorial();
};

}  // namespace veldmoor

#pragma once
// The play area of the fifth location.
#include "playarea/playarea.h"

namespace veldmoor {

class Playarea_DarkForst_5 final : public Playarea {
public:
    Playarea_DarkForst_5();
    static std::unique_ptr<engine::Scene> createScene();
};

}  // namespace veldmoor

#pragma once
// The play area of the fourth location: on a squeezed landscape layer its menu button stands 130 points further left.
#include "playarea/playarea.h"

namespace veldmoor {

class Playarea_Investigation_4 final : public Playarea {
public:
    Playarea_Investigation_4();
    static std::unique_ptr<engine::Scene> createScene();
};

}  // namespace veldmoor

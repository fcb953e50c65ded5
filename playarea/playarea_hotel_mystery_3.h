#pragma once
// The play area of the third location.
#include "playarea/playarea.h"

namespace veldmoor {

class Playarea_HotelMystery_3 final : public Playarea {
public:
    Playarea_HotelMystery_3();
    static std::unique_ptr<engine::Scene> createScene();
};

}  // namespace veldmoor

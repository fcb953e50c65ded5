#pragma once
// The play area of the second location: its refilled panel pictures grow to half size.
#include "playarea/playarea.h"

namespace veldmoor {

class Playarea_CrimeCity_2 final : public Playarea {
public:
    Playarea_CrimeCity_2();
    static std::unique_ptr<engine::Scene> createScene();
};

}  // namespace veldmoor

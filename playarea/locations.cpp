/*
 * Keeps the fixed table of locations and hands out views into it. The rows have static storage, so
 * a returned pointer stays valid for the whole run and a play area can hold a reference to its
 * row.
 */
#include "playarea/locations.h"

#include <array>

#include "app/game_state.h"

namespace veldmoor {

namespace {
// clang-format off
constexpr std::array kLocations{
    //        className                   bunch refillScale squeezedMenuShift teaches
    Location{"Playarea_CrimeCase_1",     0,    1.0f,       0.0f,             true},
    Location{"Playarea_CrimeCity_2",     1,    0.5f,       0.0f,             false},
    Location{"Playarea_HotelMystery_3",  2,    1.0f,       0.0f,             false},
    Location{"Playarea_Investigation_4", 3,    1.0f,       130.0f,           false},
    Location{"Playarea_DarkForst_5",     4,    1.0f,       0.0f,             false},
};
// clang-format on
static_assert(kLocations.size() == kBunchCount, "a row for every location");
}  // namespace

std::span<const Location> locations() { return kLocations; }

// The bunch serves as the row index, so rows must stay in bunch order. Bunch 4 gives the last row;
// -1 and 5 give null.
const Location* locationOf(int bunch) {
    if (bunch < 0 || static_cast<std::size_t>(bunch) >= kLocations.size()) return nullptr;
    return &kLocations[static_cast<std::size_t>(bunch)];
}

}  // namespace veldmoor

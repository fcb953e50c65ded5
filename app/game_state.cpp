#include "app/game_state.h"

namespace veldmoor {

int whichBunch = 0;
int whichLevel = 1;
int totalHint = 3;
int sound = 1;
bool isIphone5 = false;

void resetGameState() {
    whichBunch = 0;
    whichLevel = 1;
    totalHint = 3;
    sound = 1;
    isIphone5 = false;
}

}  // namespace veldmoor

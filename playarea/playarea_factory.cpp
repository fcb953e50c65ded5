#include "playarea/playarea_factory.h"

#include "app/game_state.h"
#include "app/screen_router.h"
#include "engine/scene.h"
#include "playarea/playarea_crime_case_1.h"
#include "playarea/playarea_crime_city_2.h"
#include "playarea/playarea_dark_forst_5.h"
#include "playarea/playarea_hotel_mystery_3.h"
#include "playarea/playarea_investigation_4.h"
#include "playarea/playarea_pictures.h"

namespace veldmoor {

std::unique_ptr<engine::Scene> createPlayareaScene(int bunch) {
    switch (bunch) {
        case 0: return Playarea_CrimeCase_1::createScene();
        case 1: return Playarea_CrimeCity_2::createScene();
        case 2: return Playarea_HotelMystery_3::createScene();
        case 3: return Playarea_Investigation_4::createScene();
        case 4: return Playarea_DarkForst_5::createScene();
        default: return nullptr;
    }
}

void registerPlayareaScreens(ScreenRouter& router) {
    router.registerScene(
        ScreenId::Playarea, [] { return createPlayareaScene(whichBunch); }, playareaPictures);
}

}  // namespace veldmoor

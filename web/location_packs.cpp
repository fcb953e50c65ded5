#include "location_packs.h"

#include <string_view>

#include "app/game_state.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace veldmoor::web {

int locationNeeded(const engine::Director& director) {
    const engine::Scene* scene = director.runningScene();
    if (scene == nullptr || scene->children().empty()) return 0;
    const std::string_view screen = scene->children().front()->typeName();
    // The level select shows the location's thumbnails (menus' part); its play areas follow it.
    const bool needsLocation = screen == "SubLevelScreen" || screen.substr(0, 8) == "Playarea";
    if (!needsLocation || whichBunch < 0 || whichBunch >= kLocationCount) return 0;
    return whichBunch + 1;
}

}  // namespace veldmoor::web

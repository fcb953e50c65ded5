#include "location_packs.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/game_state.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace veldmoor::web {

namespace {

bool holds(const engine::Node& node, std::string_view type) {
    if (node.typeName() == type) return true;
    return std::any_of(node.children().begin(), node.children().end(),
                       [type](const engine::Node* child) { return holds(*child, type); });
}

}  // namespace

const engine::Node* runningScreen(const engine::Director& director) {
    const engine::Scene* scene = director.runningScene();
    if (scene == nullptr || scene->children().empty()) return nullptr;
    return scene->children().front();
}

int locationNeeded(const engine::Director& director) {
    const engine::Node* screen = runningScreen(director);
    if (screen == nullptr) return 0;
    const std::string_view type = screen->typeName();
    // The level select shows the location's thumbnails (select screens' part); its play areas follow it.
    const bool needsLocation = type == "SubLevelScreen" || type.substr(0, 8) == "Playarea";
    if (!needsLocation || whichBunch < 0 || whichBunch >= kLocationCount) return 0;
    return whichBunch + 1;
}

bool levelSelectShown(const engine::Director& director) {
    const engine::Node* screen = runningScreen(director);
    return screen != nullptr && screen->typeName() == "SubLevelScreen";
}

bool selectPartNeeded(const engine::Director& director) {
    const engine::Node* screen = runningScreen(director);
    return screen != nullptr && screen->typeName() != "MainScreen";
}

std::vector<int> locationCardsShown(const engine::Director& director) {
    std::vector<int> shown;
    const engine::Node* screen = runningScreen(director);
    if (screen == nullptr || screen->typeName() != "LevelScreen") return shown;
    // The cards are the screen's pictures "Bunch_N.png"; off screen they wait beyond the picture's
    // left or right edge.
    const float width = director.winSize().width;
    for (const engine::Node* child : screen->children()) {
        const auto* card = dynamic_cast<const engine::Sprite*>(child);
        if (card == nullptr || card->position().x <= 0.0f || card->position().x >= width) continue;
        for (int number = 1; number <= kLocationCount; ++number)
            if (card->file() == "Bunch_" + std::to_string(number) + ".png") shown.push_back(number);
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}

bool levelInPlay(const engine::Director& director) {
    const engine::Node* screen = runningScreen(director);
    if (screen == nullptr || screen->typeName().substr(0, 8) != "Playarea") return false;
    const engine::Scene* scene = director.runningScene();
    return !holds(*scene, "PauseScreen") && !holds(*scene, "LevelComplete");
}

bool levelResultShown(const engine::Director& director) {
    const engine::Node* screen = runningScreen(director);
    return screen != nullptr && holds(*screen, "LevelComplete");
}

}  // namespace veldmoor::web

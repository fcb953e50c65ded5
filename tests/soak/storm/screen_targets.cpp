/*
 * Turns the screen now shown into points worth tapping. knownTargets picks a table of places by
 * the layer's type name, or by a cast for play areas, and addAll converts each place from the
 * layer's space to world space. For a play area, addPlayarea also sorts the level's objects by
 * whether a tap would find them now, and adds the buttons of popups among its children. It reads
 * the shared whichBunch and whichLevel to choose the level's row.
 */
#include "storm/screen_targets.h"

#include <initializer_list>
#include <string_view>

#include "app/game_state.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "playarea/level_content.h"
#include "playarea/playarea.h"
#include "support/inside.h"

namespace veldmoor::soak {
namespace {

using engine::Vec2;

// Button places in each layer's own coordinates.
constexpr Vec2 kMainMenu[] = {{639.29f, 336.00f}, {639.29f, 231.14f}, {924.0f, 384.0f}};
constexpr Vec2 kLocationSelect[] = {{943.29f, 365.03f}, {81.0f, 365.03f},  {60.0f, 680.0f},
                                    {327.68f, 384.0f},  {696.32f, 384.0f}, {512.0f, 384.0f}};
constexpr Vec2 kLevelSelect[] = {{234.46f, 536.75f}, {515.00f, 536.75f}, {796.53f, 536.75f}, {384.21f, 239.24f},
                                 {661.75f, 239.24f}, {943.29f, 365.03f}, {81.0f, 365.03f},   {60.0f, 680.0f}};
constexpr Vec2 kPlayareaButtons[] = {{838.46f, 45.56f}, {57.75f, 712.46f}, {943.29f, 53.54f}};
// The pause popup and the result popup share a board shape; both sets are tried on either.
constexpr Vec2 kPopupButtons[] = {{638.79f, 527.93f}, {640.79f, 363.2f}, {450.1f, 362.2f}, {449.1f, 523.93f},
                                  {638.79f, 427.93f}, {640.79f, 263.2f}, {450.1f, 262.2f}, {449.1f, 423.93f}};

// N comes from the array itself, so a table can gain or lose places without a count to keep in
// step.
template <std::size_t N>
void addAll(std::vector<Vec2>& out, const engine::Node& layer, const Vec2 (&places)[N]) {
    for (const Vec2& place : places) out.push_back(layer.convertToWorldSpace(place));
}

void addPlayarea(ScreenTargets& out, const Playarea& playarea) {
    addAll(out.controls, playarea, kPlayareaButtons);
    // The menu button moves on a squeezed layer: aim at where it is too.
    if (testing::inside(&playarea).menuButton)
        out.controls.push_back(playarea.convertToWorldSpace(testing::inside(&playarea).menuButton->position()));
    if (const LevelRow* row = levelRow(whichBunch, whichLevel))
        for (int k = 1; k <= kObjectsPerLevel; ++k) {
            // Find_obj and collected count from 1 but the row from 0: object 1 has its place in
            // (*row)[0].
            const engine::Sprite* object = testing::inside(&playarea).Find_obj[k];
            // One failed condition is enough to make the place a plain control: a null pointer, a
            // collected object, a timed-out game, partial opacity or a scale of zero. The null
            // test must stay before the calls through object.
            const bool findable = object && !playarea.collected(k) && !playarea.timedOut() &&
                                  object->opacity() == 255 && object->scaleX() > 0.0f;
            (findable ? out.objects : out.controls).push_back(playarea.convertToWorldSpace((*row)[k - 1]));
        }
    for (const engine::Node* child : playarea.children()) {
        const std::string_view type = child->typeName();
        if (type == "PauseScreen" || type == "LevelComplete") addAll(out.controls, *child, kPopupButtons);
    }
}

}  // namespace

ScreenTargets knownTargets(const engine::Node* screen) {
    ScreenTargets out;
    if (screen == nullptr) return out;
    const std::string_view type = screen->typeName();
    if (type == "MainScreen") {
        addAll(out.controls, *screen, kMainMenu);
    } else if (type == "LevelScreen") {
        addAll(out.controls, *screen, kLocationSelect);
    } else if (type == "SubLevelScreen") {
        addAll(out.controls, *screen, kLevelSelect);
    } else if (const auto* playarea = dynamic_cast<const Playarea*>(screen)) {
        addPlayarea(out, *playarea);
    }
    return out;
}

}  // namespace veldmoor::soak

// The HUD: the background, the panel, the hint, pause and menu buttons and the hint count, built at
// creation (the level and clock labels follow in init); the labels' texts; the hint count shown anew
// every frame.
#include "playarea/playarea_hud.h"

#include <cstdio>
#include <string>

#include "app/game_state.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "playarea/playarea.h"

namespace veldmoor {

std::string formatInt(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string formatClock(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2d:%.2d", seconds / 60, seconds % 60);
    return text;
}

void Playarea::buildHud() {
    background = addPicture(levelBackgroundFile(whichBunch, whichLevel), 1.0f, centre());
    showThroughZoom(background);
    panel = addPicture("Panel_Main.png", 1.0f, {510, 62.53f});
    hintButton = addPicture("hint.png", 0.7f, {943.29f, 53.54f});
    videoButton = addPicture("video.png", 0.7f, hintButton->position());
    videoButton->setVisible(false);  // nothing in the play area shows it or reacts to it

    hintLabel = add(engine::Label::create(formatInt(totalHint)));
    hintLabel->setScale(1.5f);
    hintLabel->setPosition(933.29f, 33.54f);

    pauseButton = addPicture("Playarea_pause.png", 0.7f, {838.46f, 45.56f});
    menuButton = addPicture("Menu_btn.png", 1.0f, {57.75f, 712.46f});
}

void Playarea::update(float dt) {
    Screen::update(dt);
    hintLabel->setText(formatInt(totalHint));
}

}  // namespace veldmoor

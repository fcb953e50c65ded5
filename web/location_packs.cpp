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

const char* const kLocationsPart = "locations";
const char* const kMusicPart = "music";
const char* const kPlayPart = "play";

namespace {

// The first node of type `type` in `node`'s tree (itself included), or none.
const engine::Node* findOfType(const engine::Node& node, std::string_view type) {
    if (node.typeName() == type) return &node;
    for (const engine::Node* child : node.children())
        if (const engine::Node* found = findOfType(*child, type)) return found;
    return nullptr;
}

bool holds(const engine::Node& node, std::string_view type) { return findOfType(node, type) != nullptr; }

std::string_view screenType(const engine::Director& director) {
    const engine::Node* screen = runningScreen(director);
    return screen == nullptr ? std::string_view{} : screen->typeName();
}

bool isPlayarea(std::string_view type) { return type.substr(0, 8) == "Playarea"; }

// The location chosen (from 1), or 0 outside the range.
int chosenLocation() { return whichBunch >= 0 && whichBunch < kBunchCount ? whichBunch + 1 : 0; }
int chosenLevel() { return whichLevel >= 0 && whichLevel < kLevelsPerBunch ? whichLevel + 1 : 0; }

// Whether a press at `design` lands on the visible picture `sprite`.
bool pressedOn(const engine::Sprite& sprite, engine::Vec2 design) {
    if (!sprite.visible()) return false;
    const engine::Node* parent = sprite.parent();
    return sprite.boundingBox().contains(parent ? parent->convertToNodeSpace(design) : design);
}

// The number N of the screen's picture `prefix`N`suffix` that a press at `design` lands on, or 0.
int pictureUnder(const engine::Node& screen, engine::Vec2 design, const std::string& prefix, const std::string& suffix,
                 int count) {
    for (const engine::Node* child : screen.children()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite == nullptr || !pressedOn(*sprite, design)) continue;
        for (int number = 1; number <= count; ++number)
            if (sprite->file() == prefix + std::to_string(number) + suffix) return number;
    }
    return 0;
}

// Whether a press at `design` lands on `node`'s picture `file`.
bool pressedOnPicture(const engine::Node& node, engine::Vec2 design, std::string_view file) {
    return std::any_of(node.children().begin(), node.children().end(), [&](const engine::Node* child) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        return sprite != nullptr && sprite->file() == file && pressedOn(*sprite, design);
    });
}

void addOnce(PartList& parts, std::string part) {
    if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(std::move(part));
}

}  // namespace

PartList lastingParts() { return {"menus", kMusicPart, kLocationsPart, kPlayPart}; }

std::string thumbsPart(int location) { return "thumbs_" + std::to_string(location); }

std::string levelPart(int location, int level) {
    return "level_" + std::to_string(location) + "_" + std::to_string(level);
}

std::string joined(const PartList& parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += ',';
        text += part;
    }
    return text;
}

const engine::Node* runningScreen(const engine::Director& director) {
    const engine::Scene* scene = director.runningScene();
    if (scene == nullptr || scene->children().empty()) return nullptr;
    return scene->children().front();
}

PartList partsShown(const engine::Director& director) {
    const std::string_view type = screenType(director);
    if (type == "LevelScreen") return {kLocationsPart};
    const int location = chosenLocation();
    if (location == 0) return {};
    if (type == "SubLevelScreen") return {kPlayPart, thumbsPart(location)};
    // A play area's level select (its menu choice) is kept ready too.
    if (isPlayarea(type) && chosenLevel() > 0) return {kPlayPart, thumbsPart(location), levelPart(location, chosenLevel())};
    return {};
}

PartList partsAPressLeadsTo(const engine::Director& director, engine::Vec2 design) {
    const engine::Node* screen = runningScreen(director);
    if (screen == nullptr) return {};
    const std::string_view type = screen->typeName();
    if (type == "MainScreen") return {kLocationsPart};
    if (type == "LevelScreen") {
        const int card = pictureUnder(*screen, design, "Bunch_", ".png", kBunchCount);
        if (card > 0) return {kPlayPart, thumbsPart(card)};
        return {};
    }
    const int location = chosenLocation();
    if (location == 0) return {};
    if (type == "SubLevelScreen") {
        const int level = pictureUnder(*screen, design, "Bunch_" + std::to_string(location) + "_Thumb_", ".png",
                                       kLevelsPerBunch);
        if (level > 0) return {levelPart(location, level)};
        return {};
    }
    // Of a popup over a play area only the next level's button opens a screen that needs a part
    // not in already (resume, replay, the menus and home lead to screens whose parts are kept).
    const int level = chosenLevel();
    if (!isPlayarea(type) || level <= 0 || level >= kLevelsPerBunch) return {};
    for (const char* popupType : {"PauseScreen", "LevelComplete"}) {
        const engine::Node* popup = findOfType(*screen, popupType);
        if (popup != nullptr && pressedOnPicture(*popup, design, "Popup_next.png"))
            return {levelPart(location, level + 1)};
    }
    return {};
}

int likelyLevelOf(const LikelyLevel& likely, int location) {
    if (likely.location != location - 1) return 1;
    return std::min(likely.level + 1, kLevelsPerBunch - 1) + 1;
}

PartList inFetchingOrder(const PartList& next) {
    // The music waits behind the first two of them (a level select's thumbnails and its likely
    // level, say): on a slow network the player reaches a level sooner, and the music (which only
    // the host's intro video's end starts) follows a few seconds later.
    constexpr std::size_t kBeforeMusic = 2;
    PartList parts = {kLocationsPart, kPlayPart};
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (i == kBeforeMusic) addOnce(parts, kMusicPart);
        addOnce(parts, next[i]);
    }
    addOnce(parts, kMusicPart);
    return parts;
}

PartList partsAhead(const engine::Director& director, const LikelyLevel& likely) {
    PartList next;
    const std::string_view type = screenType(director);
    if (type == "MainScreen") {
        const int location = likely.location < 0 ? 1 : likely.location + 1;
        next.push_back(thumbsPart(location));
        next.push_back(levelPart(location, likelyLevelOf(likely, location)));
    } else if (type == "LevelScreen") {
        for (const int location : locationCardsShown(director)) next.push_back(thumbsPart(location));
    } else if (const int location = chosenLocation(); location > 0) {
        if (type == "SubLevelScreen") {
            const int first = likelyLevelOf(likely, location);
            for (int step = 0; step < kLevelsPerBunch; ++step)
                next.push_back(levelPart(location, (first - 1 + step) % kLevelsPerBunch + 1));
        } else if (const int level = chosenLevel(); isPlayarea(type) && level > 0 && level < kLevelsPerBunch) {
            next.push_back(levelPart(location, level + 1));
        }
    }
    return inFetchingOrder(next);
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
        for (int number = 1; number <= kBunchCount; ++number)
            if (card->file() == "Bunch_" + std::to_string(number) + ".png") shown.push_back(number);
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}

bool levelInPlay(const engine::Director& director) {
    const engine::Node* screen = runningScreen(director);
    if (screen == nullptr || !isPlayarea(screen->typeName())) return false;
    const engine::Scene* scene = director.runningScene();
    return !holds(*scene, "PauseScreen") && !holds(*scene, "LevelComplete");
}

// The popup may sit at any depth below the screen, hence the search of the whole tree.
bool levelResultShown(const engine::Director& director) {
    const engine::Node* screen = runningScreen(director);
    return screen != nullptr && holds(*screen, "LevelComplete");
}

}  // namespace veldmoor::web

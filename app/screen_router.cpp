#include "app/screen_router.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace veldmoor {

namespace {

const char* nameOf(ScreenId id) {
    switch (id) {
        case ScreenId::MainMenu: return "main menu";
        case ScreenId::LocationSelect: return "location select";
        case ScreenId::LevelSelect: return "level select";
        case ScreenId::Playarea: return "play area";
    }
    return "?";
}

const char* nameOf(PopupId id) { return id == PopupId::Pause ? "pause popup" : "level result popup"; }

}  // namespace

void ScreenRouter::registerScene(ScreenId id, SceneFactory factory) { scenes_[id] = std::move(factory); }

void ScreenRouter::registerPopup(PopupId id, PopupFactory factory) { popups_[id] = std::move(factory); }

std::unique_ptr<engine::Scene> ScreenRouter::createScene(ScreenId id) const {
    const auto found = scenes_.find(id);
    if (found == scenes_.end() || !found->second) {
        engine::diagnostic("no screen is registered as the %s", nameOf(id));
        return nullptr;
    }
    return found->second();
}

std::unique_ptr<Screen> ScreenRouter::createPopup(PopupId id, const PopupContext& context) const {
    const auto found = popups_.find(id);
    if (found == popups_.end() || !found->second) {
        engine::diagnostic("no popup is registered as the %s", nameOf(id));
        return nullptr;
    }
    return found->second(context);
}

bool ScreenRouter::runFirst(ScreenId id) const {
    auto scene = createScene(id);
    if (!scene) return false;
    engine::Director::current().runWithScene(std::move(scene));
    return true;
}

bool ScreenRouter::goTo(ScreenId id, Transition transition) const {
    auto scene = createScene(id);
    if (!scene) return false;
    engine::Director& director = engine::Director::current();
    if (transition == Transition::CrossFade)
        director.replaceScene(std::move(scene), kCrossFadeSeconds);
    else
        director.replaceScene(std::move(scene));
    return true;
}

ScreenRouter& router() {
    static ScreenRouter instance;
    return instance;
}

}  // namespace veldmoor

// Scenes and layers cover the design area, anchored at its centre, with their position at their
// bottom-left corner (so they scale about the centre of the screen).
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {
namespace {

Size designArea() {
    if (Director* d = Director::currentOrNull()) return d->winSize();
    return Size{1024, 768};
}

}  // namespace

std::unique_ptr<Scene> Scene::create() {
    auto scene = std::make_unique<Scene>();
    if (!scene->init()) return nullptr;
    return scene;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(designArea());
    setAnchor({0.5f, 0.5f});
    setPositionIsCorner(true);
    return true;
}

std::unique_ptr<Layer> Layer::create() {
    auto layer = std::make_unique<Layer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(designArea());
    setAnchor({0.5f, 0.5f});
    setPositionIsCorner(true);
    setPosition(0, 0);
    return true;
}

}  // namespace engine

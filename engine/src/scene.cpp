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

template <class T>
std::unique_ptr<T> created() {
    auto node = std::make_unique<T>();
    if (!node->init()) return nullptr;
    return node;
}

}  // namespace

std::unique_ptr<Scene> Scene::create() { return created<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(designArea());
    setAnchor({0.5f, 0.5f});
    setPositionIsCorner(true);
    return true;
}

std::unique_ptr<Layer> Layer::create() { return created<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(designArea());
    setAnchor({0.5f, 0.5f});
    setPositionIsCorner(true);
    setPosition(0, 0);
    return true;
}

}  // namespace engine

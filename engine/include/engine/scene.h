#pragma once
// Scenes and layers: nodes that cover the design area and scale about its centre.
#include <memory>
#include "engine/node.h"

namespace engine {

class Scene : public Node {
public:
    static std::unique_ptr<Scene> create();
    bool init() override;
    std::string_view typeName() const override { return "Scene"; }
};

class Layer : public Node {
public:
    static std::unique_ptr<Layer> create();
    // Sizes the layer to the design area, anchored at its centre, positioned at (0, 0).
    bool init() override;
    std::string_view typeName() const override { return "Layer"; }
};

}  // namespace engine

#include "engine/dump.h"

#include <variant>

#include "engine/director.h"
#include "engine/json.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

void dumpNode(const Node& node, JsonWriter& out) {
    out.beginObject();
    out.field("type", node.typeName());
    node.writeDumpFields(out);
    const Vec2 p = node.position();
    out.field("x", p.x);
    out.field("y", p.y);
    out.field("sx", node.scaleX());
    out.field("sy", node.scaleY());
    out.field("skewX", node.skewX());
    out.field("skewY", node.skewY());
    const Vec3 r = node.rotation3D();
    out.key("rot");
    out.beginArray();
    out.value(r.x);
    out.value(r.y);
    out.value(r.z);
    out.endArray();
    out.field("opacity", node.opacity());
    out.field("visible", node.visible());
    out.field("flipX", node.flipX());
    out.key("tag");
    if (node.tag())
        out.value(*node.tag());
    else
        out.null();
    out.field("z", node.zOrder());
    out.field("actions", node.runningActionCount());
    const Rect box = node.boundingBox();
    out.key("bbox");
    out.beginArray();
    out.value(box.minX);
    out.value(box.minY);
    out.value(box.maxX);
    out.value(box.maxY);
    out.endArray();
    if (node.hasState()) {
        out.key("state");
        out.beginObject();
        node.writeState(out);
        out.endObject();
    }
    out.key("children");
    out.beginArray();
    for (const Node* child : node.children()) dumpNode(*child, out);
    out.endArray();
    out.endObject();
}

std::string dumpScene(const Director& director, const std::function<void(JsonWriter&)>& globals) {
    // The store is only read here; the director hands it out through a non-const accessor.
    auto& store = const_cast<Director&>(director).store();
    JsonWriter out;
    out.beginObject();
    out.field("frame", static_cast<double>(director.frameCount()));
    out.field("time", director.time());
    out.field("transition", director.inTransition());
    out.key("globals");
    out.beginObject();
    if (globals) globals(out);
    out.endObject();
    out.key("store");
    out.beginObject();
    for (const auto& [name, value] : store.values()) {
        out.key(name);
        std::visit([&](auto v) { out.value(v); }, value);
    }
    out.endObject();
    out.key("scene");
    if (const Scene* scene = director.runningScene())
        dumpNode(*scene, out);
    else
        out.null();
    out.endObject();
    return out.str();
}

}  // namespace engine

// The scene dump. Fields come in one fixed order: type, file, text (writeDumpFields), the transform,
// tag, z, actions, emitting (particle systems), bbox, state (screens) and children in draw order.
#include "engine/dump.h"

#include <initializer_list>
#include <variant>

#include "engine/director.h"
#include "engine/json.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/store.h"

namespace engine {
namespace {

void numbers(JsonWriter& out, std::string_view key, std::initializer_list<float> values) {
    out.key(key);
    out.beginArray();
    for (const float v : values) out.value(v);
    out.endArray();
}

}  // namespace

// Writes one node as a complete object and recurses for its children, so the caller must already
// have written a key or be inside an array. The order of the calls is the order of the fields in
// the output.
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
    numbers(out, "rot", {r.x, r.y, r.z});
    out.field("opacity", node.opacity());
    out.field("visible", node.visible());
    out.field("flipX", node.flipX());
    // The key is written in every case, with null for a node without a tag, so a tag of 0 stays
    // distinct from none.
    out.key("tag");
    if (node.tag())
        out.value(*node.tag());
    else
        out.null();
    out.field("z", node.zOrder());
    out.field("actions", node.runningActionCount());
    if (const auto* particles = dynamic_cast<const ParticleSystem*>(&node))
        out.field("emitting", particles->isEmitting());
    const Rect box = node.boundingBox();
    numbers(out, "bbox", {box.minX, box.minY, box.maxX, box.maxY});
    // The braces are written here, so writeState adds only fields. A node without state gets no
    // "state" key at all.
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

// Needs no running scene: "scene" is then null. During a cross-fade only the incoming scene is
// dumped, and "transition" is true.
std::string dumpScene(const Director& director, const std::function<void(JsonWriter&)>& globals) {
    JsonWriter out;
    out.beginObject();
    out.field("frame", static_cast<double>(director.frameCount()));
    out.field("time", director.time());
    out.field("transition", director.inTransition());
    out.key("globals");
    out.beginObject();
    // An empty function leaves "globals" as an empty object; a given one writes its fields inside
    // the braces opened here.
    if (globals) globals(out);
    out.endObject();
    out.key("store");
    out.beginObject();
    for (const auto& [name, value] : director.store().values()) {
        out.key(name);
        // The generic lambda lets the type held by the variant pick the matching value() overload.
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

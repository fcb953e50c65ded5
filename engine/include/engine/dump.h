#pragma once
// The scene dump: one JSON object
//   {"frame": N, "time": S, "transition": bool, "globals": {...}, "store": {...}, "scene": NODE}
// where NODE holds type, file, text, x, y, sx, sy, skewX, skewY, rot, opacity, visible, flipX, tag,
// z, actions, emitting, bbox, state (screens only) and children (in draw order).
#include <functional>
#include <string>

namespace engine {

class Director;
class JsonWriter;
class Node;

// `globals` writes the members of the "globals" object (the game's process-wide variables).
std::string dumpScene(const Director& director, const std::function<void(JsonWriter&)>& globals);
void dumpNode(const Node& node, JsonWriter& out);

}  // namespace engine

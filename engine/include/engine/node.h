#pragma once
// The scene graph node: transform, children, actions, timers and input listeners.
//
// Ownership: a parent owns its children. Factories hand out std::unique_ptr; adding a child transfers
// ownership and returns a non-owning pointer. A node removed from its parent stays alive until the end
// of the current frame (so a node may remove itself from inside its own callback), then it is freed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Action;
class DrawList;
class JsonWriter;
struct TouchListener;
struct KeyListener;
struct ViewListener;
class ZoomView;

using TimerId = std::uint32_t;
using ListenerId = std::uint32_t;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Second-phase initialisation; subclasses chain to it. Returns false when the node cannot be used.
    virtual bool init();

    // ---- hierarchy ----
    // Adds child (drawn by z-order, then order of adding). Returns the non-owning pointer, or null when
    // child is null.
    Node* addChild(std::unique_ptr<Node> child, int zOrder = 0);
    Node* addChild(std::unique_ptr<Node> child, int zOrder, int tag);
    template <class T>
    T* add(std::unique_ptr<T> child, int zOrder = 0) {
        T* raw = child.get();
        addChild(std::unique_ptr<Node>(std::move(child)), zOrder);
        return raw;
    }
    // Detaches this node from its parent; it and its subtree stop at once (actions, timers and
    // listeners) and are freed at the end of the frame.
    void removeFromParent();
    void removeChild(Node* child);
    void removeAllChildren();
    Node* parent() const { return parent_; }
    Node* childByTag(int tag) const;
    // Children in draw order: ascending z-order, ties in order of adding.
    const std::vector<Node*>& children() const;

    // ---- transform ----
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    Vec2 position() const { return position_; }
    // Anchor as a fraction of the content size. Sprites, labels and particle systems: (0.5, 0.5).
    void setAnchor(Vec2 a) { anchor_ = a; }
    Vec2 anchor() const { return anchor_; }
    void setScale(float s) {
        scaleX_ = s;
        scaleY_ = s;
    }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees; a positive skewX leans the top to the right.
    void setSkewX(float deg) { skewX_ = deg; }
    void setSkewY(float deg) { skewY_ = deg; }
    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }
    // Degrees about x, then y, then z, projected orthographically onto the screen plane.
    void setRotation3D(Vec3 r) { rotation_ = r; }
    Vec3 rotation3D() const { return rotation_; }
    // Horizontal mirroring of the node's own content (the bounding box does not change).
    void setFlipX(bool f) { flipX_ = f; }
    bool flipX() const { return flipX_; }
    // 0 to 255; not inherited by children.
    void setOpacity(int o);
    int opacity() const { return opacity_; }
    void setVisible(bool v) { visible_ = v; }
    bool visible() const { return visible_; }
    void setTag(int tag) { tag_ = tag; }
    std::optional<int> tag() const { return tag_; }
    void setZOrder(int z);
    int zOrder() const { return zOrder_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }

    // Seen through a zoom view (shared with the other nodes of one picture; null: none): the view is
    // applied in the parent's space after the node's own transform, so drawing, the bounding box and
    // everything placed through nodeToWorld follow it. At zoom 1 it changes nothing.
    void setZoomView(std::shared_ptr<const ZoomView> view) { zoomView_ = std::move(view); }
    const ZoomView* zoomView() const { return zoomView_.get(); }

    Affine nodeToParent() const;
    Affine nodeToWorld() const;
    // The axis-aligned box, in the parent's space, of the content rectangle after the transform.
    Rect boundingBox() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // ---- actions ----
    // Start values are read now; the first step comes with the next frame's action step (an action
    // run from inside a frame's step waits for the following frame). A null action is ignored.
    void runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    int runningActionCount() const;

    // ---- scheduler ----
    // The every-frame hook: update(dt) is called each frame while switched on and running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Repeating callback every `interval` seconds (keeps its phase). Returns an id for unschedule().
    TimerId schedule(std::function<void(float)> callback, float interval);
    // One-shot callback after `delay` seconds.
    TimerId scheduleOnce(std::function<void(float)> callback, float delay);
    void unschedule(TimerId id);
    // Stops every timer and the every-frame hook of this node.
    void unscheduleAll();

    // ---- input ----
    // Listeners live as long as the node (or until removed) and receive input only while the node is
    // in the running scene. Asked topmost node first (reverse draw order).
    ListenerId addTouchListener(TouchListener listener);
    ListenerId addKeyListener(KeyListener listener);
    ListenerId addViewListener(ViewListener listener);
    void removeListener(ListenerId id);
    // Removes every touch, key and view listener of this node (not those of its children).
    void removeAllListeners();

    // ---- identity, dump and drawing ----
    // Class name shown in scene dumps ("Node", "Scene", "Layer", "Sprite", ... or a screen's own).
    virtual std::string_view typeName() const { return "Node"; }
    // Adds node-specific fields (file, text) to the scene dump, right after its type. Chain to the base.
    virtual void writeDumpFields(JsonWriter& out) const;
    // Screens write their own members here; written as the dump's "state" object when hasState().
    virtual bool hasState() const { return false; }
    virtual void writeState(JsonWriter& out) const;
    // Appends this node's own drawing (not its children) with the given world transform.
    virtual void draw(DrawList& list, const Affine& world) const;

    // True while the node is attached to the running scene.
    bool isRunning() const;
    template <class T = Node>
    WeakRef<T> weak() {
        return WeakRef<T>(life_, static_cast<T*>(this));
    }

    // Engine internals (director, dispatcher); not for game code.
    struct Internals;
    Internals& internals() { return *internals_; }
    const Internals& internals() const { return *internals_; }

protected:
    // Layers and scenes place their anchor relative to their bottom-left corner instead of their
    // position, so a layer at (0, 0) covers the design area and scales about its centre.
    void setPositionIsCorner(bool v) { positionIsCorner_ = v; }

private:
    Node* parent_ = nullptr;
    Vec2 position_;
    Vec2 anchor_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float skewX_ = 0.0f, skewY_ = 0.0f;
    Vec3 rotation_;
    bool flipX_ = false;
    int opacity_ = 255;
    bool visible_ = true;
    bool positionIsCorner_ = false;
    std::optional<int> tag_;
    int zOrder_ = 0;
    Size contentSize_;
    std::shared_ptr<const ZoomView> zoomView_;
    std::shared_ptr<detail::Liveness> life_;
    std::unique_ptr<Internals> internals_;
};

}  // namespace engine

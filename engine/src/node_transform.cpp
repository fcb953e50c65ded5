// A node's transform: nodeToParent = translate(position) * linear * translate(-anchor point), where
// linear = projected 3-D rotation * skew * scale; layers and scenes (positionIsCorner) translate by
// position + anchor point instead, so their position is their bottom-left corner.
//
// Rotation: R = Rz * Ry * Rx (x first, then y, then z), right-handed, z out of the screen, degrees;
// the z angle turns clockwise on screen for positive values (the convention of 2-D engines), x and y
// turn by the right-hand rule. The orthographic projection keeps the top-left 2 x 2 of R.
// Skew: x' = x + tan(skewX) * y, y' = y + tan(skewY) * x (positive skewX leans the top right).
// Mirroring (flipX) mirrors the drawn content only and is not part of the transform.
#include <cmath>
#include <numbers>

#include "engine/node.h"
#include "engine/zoom_view.h"

namespace engine {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// The projected rotation as an affine without translation.
Affine rotation(Vec3 deg) {
    if (deg.x == 0.0f && deg.y == 0.0f) {
        if (deg.z == 0.0f) return Affine{};
        const float g = -deg.z * kRadians;  // clockwise on screen
        const float cg = std::cos(g), sg = std::sin(g);
        return Affine{cg, sg, -sg, cg, 0, 0};
    }
    const float a = deg.x * kRadians, b = deg.y * kRadians, g = -deg.z * kRadians;
    const float ca = std::cos(a), sa = std::sin(a);
    const float cb = std::cos(b), sb = std::sin(b);
    const float cg = std::cos(g), sg = std::sin(g);
    // Top-left 2 x 2 of Rz(g) * Ry(b) * Rx(a).
    const float m00 = cg * cb;
    const float m01 = cg * sb * sa - sg * ca;
    const float m10 = sg * cb;
    const float m11 = sg * sb * sa + cg * ca;
    return Affine{m00, m10, m01, m11, 0, 0};
}

}  // namespace

Affine Node::nodeToParent() const {
    // linear = R * K * S
    Affine linear{scaleX_, 0, 0, scaleY_, 0, 0};
    if (skewX_ != 0.0f || skewY_ != 0.0f) {
        const Affine skew{1, std::tan(skewY_ * kRadians), std::tan(skewX_ * kRadians), 1, 0, 0};
        linear = skew * linear;
    }
    if (rotation_.x != 0.0f || rotation_.y != 0.0f || rotation_.z != 0.0f) linear = rotation(rotation_) * linear;

    const Vec2 corner{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    const Vec2 origin = positionIsCorner_ ? position_ + corner : position_;
    // translate(origin) * linear * translate(-corner)
    const Vec2 shifted = linear.apply(Vec2{-corner.x, -corner.y});
    linear.tx = origin.x + shifted.x;
    linear.ty = origin.y + shifted.y;
    if (zoomView_ && !zoomView_->isIdentity()) return zoomView_->affine() * linear;
    return linear;
}

Affine Node::nodeToWorld() const {
    Affine t = nodeToParent();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) t = p->nodeToParent() * t;
    return t;
}

Rect Node::boundingBox() const {
    return transformRect(Rect{0, 0, contentSize_.width, contentSize_.height}, nodeToParent());
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorld().inverse().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorld().apply(local); }

}  // namespace engine

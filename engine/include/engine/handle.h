#pragma once
// Weak references to nodes: a WeakRef turns null when its node is destroyed, so something that
// outlives a node (a host callback, a delayed call) detects a stale reference instead of following it.
#include <memory>

namespace engine {

class Node;

namespace detail {
struct Liveness {
    Node* node = nullptr;  // null once the node is destroyed
};
}  // namespace detail

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::weak_ptr<detail::Liveness> life, T* node) : life_(std::move(life)), node_(node) {}

    // The node, or null when it has been destroyed (or never was set).
    T* get() const {
        auto life = life_.lock();
        return (life && life->node) ? node_ : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        life_.reset();
        node_ = nullptr;
    }

private:
    std::weak_ptr<detail::Liveness> life_;
    T* node_ = nullptr;
};

}  // namespace engine

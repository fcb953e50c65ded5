#pragma once
// The host of the page: the game's host calls (look-up, call) answered by the page's JavaScript
// stand-in (window.veldmoorHost), through the same host interface a JVM host implements.
#include "engine/jni.h"

namespace veldmoor::web {

class PageHost : public engine::jni::Host {
public:
    std::optional<engine::jni::StaticMethod> findStatic(const char* className, const char* name,
                                                        const char* signature) override;
    void callVoid(const engine::jni::StaticMethod& m, int arg) override;
    bool callBool(const engine::jni::StaticMethod& m, int arg) override;
    bool callBool(const engine::jni::StaticMethod& m) override;
};

}  // namespace veldmoor::web

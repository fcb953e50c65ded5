#include "app/pay_by_java_sdk.h"

#include "engine/director.h"
#include "engine/log.h"

namespace veldmoor {

const char* const PayByJavaSDK::ClassName = "org/veldmoor/host/VeldmoorActivity";

namespace {

// The host is reached through the engine's JNI support, which the director owns.
engine::jni::JniSupport& jni() { return engine::Director::current().jni(); }

// A fresh lookup on every call: the host may come and go.
std::optional<engine::jni::StaticMethod> lookUp(const char* name, const char* signature) {
    return jni().findStatic(PayByJavaSDK::ClassName, name, signature);
}

}  // namespace

void PayByJavaSDK::addShow_AD(int placement) {
    engine::log("--------jni->%d/addShow_AD", placement);
    if (placement <= 0) return;  // logged, never sent
    if (auto method = lookUp("OnShowAd", "(I)V")) jni().callVoid(*method, placement);
}

bool PayByJavaSDK::GetAdFlag(int placement) {
    engine::log("--------%d", placement);
    auto method = lookUp("GetAdFlag", "(I)Z");
    return method && jni().callBool(*method, placement);
}

bool PayByJavaSDK::exitGameBySDK() {
    engine::log("--------jni->exitGameBySDK");
    auto method = lookUp("OnExitGame", "()Z");
    return method && jni().callBool(*method);
}

}  // namespace veldmoor

#include "app/pay_by_java_sdk.h"

#include "engine/director.h"
#include "engine/log.h"

namespace veldmoor {

const char* const PayByJavaSDK::ClassName = "org/veldmoor/host/VeldmoorActivity";

namespace {

// A fresh lookup on every call: the host may come and go.
std::optional<engine::jni::StaticMethod> lookUp(const char* name, const char* signature) {
    return engine::Director::current().jni().findStatic(PayByJavaSDK::ClassName, name, signature);
}

}  // namespace

void PayByJavaSDK::addShow_AD(int placement) {
    engine::log("--------jni->%d/addShow_AD", placement);
    if (placement <= 0) return;  // logged, never sent
    if (auto method = lookUp("OnShowAd", "(I)V")) engine::Director::current().jni().callVoid(*method, placement);
}

bool PayByJavaSDK::GetAdFlag(int placement) {
    engine::log("--------%d", placement);
    auto method = lookUp("GetAdFlag", "(I)Z");
    return method && engine::Director::current().jni().callBool(*method, placement);
}

bool PayByJavaSDK::exitGameBySDK() {
    engine::log("--------jni->exitGameBySDK");
    auto method = lookUp("OnExitGame", "()Z");
    return method && engine::Director::current().jni().callBool(*method);
}

}  // namespace veldmoor

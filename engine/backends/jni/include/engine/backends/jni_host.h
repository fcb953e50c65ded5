#pragma once
// Real JNI inside a JVM: the JavaVM kept from the library's load, a JNI environment for the calling
// thread, and the host that looks static methods up and calls them for real.
#include <jni.h>
#include <map>
#include <string>
#include <vector>
#include "engine/jni.h"

// Defined by the application that the library carries: called once from JNI_OnLoad, after the
// JavaVM has been kept, on the thread that loads the library.
extern "C" void engineApplicationEntry(JNIEnv* env);

namespace engine::jni {

// The JavaVM that loaded the library (set once by JNI_OnLoad); null outside a JVM.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's JNI environment, attaching the thread to the VM when it is not attached yet
// (it is detached again when the thread ends). Null outside a JVM or when attaching fails.
JNIEnv* currentEnv();

// Every lookup is made afresh (FindClass, then GetStaticMethodID); a missing class or method clears
// the pending Java exception and reports "not found". Calls run on the calling thread (the frame
// thread); an exception thrown by the Java method is cleared and reported, and a boolean call then
// answers false.
class RealJniHost : public Host {
public:
    RealJniHost() = default;
    ~RealJniHost() override;
    RealJniHost(const RealJniHost&) = delete;
    RealJniHost& operator=(const RealJniHost&) = delete;

    std::optional<StaticMethod> findStatic(const char* className, const char* name, const char* signature) override;
    void callVoid(const StaticMethod& m, int arg) override;
    bool callBool(const StaticMethod& m, int arg) override;
    bool callBool(const StaticMethod& m) override;

private:
    // A global reference to the class that a fresh lookup found. The same class found again reuses
    // its reference, so every method handed out stays callable and the references stay few.
    jclass pin(JNIEnv* env, const std::string& className, jclass local);
    std::map<std::string, std::vector<jclass>> pinned_;
};

}  // namespace engine::jni

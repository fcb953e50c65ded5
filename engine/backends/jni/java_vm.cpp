// The JavaVM of the process and the JNI environment of the calling thread.
#include <atomic>
#include "engine/backends/jni_host.h"
#include "engine/log.h"

namespace engine::jni {

namespace {

std::atomic<JavaVM*> theVM{nullptr};

// Detaches a thread that we attached, when the thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

}  // namespace

void setJavaVM(JavaVM* vm) { theVM.store(vm); }

JavaVM* javaVM() { return theVM.load(); }

JNIEnv* currentEnv() {
    JavaVM* vm = javaVM();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) {
        diagnostic("the JVM refused a JNI environment (%d)", static_cast<int>(state));
        return nullptr;
    }
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
        diagnostic("cannot attach the thread to the JVM");
        return nullptr;
    }
    thread_local AttachedThread attachment;
    attachment.vm = vm;
    return attached;
}

}  // namespace engine::jni

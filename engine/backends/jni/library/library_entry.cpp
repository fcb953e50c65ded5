// The entry of the game's library inside a JVM: keep the JavaVM for the calls into the host, then
// let the game create its application object.
#include <jni.h>
#include "app/native_entry.h"
#include "engine/backends/jni_host.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::jni::setJavaVM(vm);
    veldmoor::nativeEntryPoint();
    return JNI_VERSION_1_6;
}

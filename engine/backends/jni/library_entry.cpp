// The entry of a library that a JVM loads: keep the JavaVM for the calls into the host, then let the
// application the library carries start itself.
#include <jni.h>
#include "engine/backends/jni_host.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::jni::setJavaVM(vm);
    engineApplicationEntry(engine::jni::currentEnv());
    return JNI_VERSION_1_6;
}

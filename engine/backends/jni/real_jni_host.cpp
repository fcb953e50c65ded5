/*
 * Finds static Java methods by name and calls them, turning a failed lookup into an empty result
 * and a thrown exception into a log line. findStatic resolves class and method, has pin trade the
 * local class reference for a global one, and returns both handles in a StaticMethod. callVoid and
 * callBool cast them back and use the calling thread's own environment. The host owns the global
 * references, so a StaticMethod must not be called after its host is destroyed.
 */
#include "engine/backends/jni_host.h"
#include "engine/log.h"

namespace engine::jni {

namespace {

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jclass classOf(const StaticMethod& m) { return static_cast<jclass>(m.classRef); }
jmethodID methodOf(const StaticMethod& m) { return static_cast<jmethodID>(m.methodId); }

void reportThrown(JNIEnv* env, const StaticMethod& m) {
    if (clearException(env)) diagnostic("host method %s.%s threw; ignored", m.className.c_str(), m.name.c_str());
}

}  // namespace

RealJniHost::~RealJniHost() {
    JNIEnv* env = currentEnv();
    if (!env) return;
    for (auto& [name, refs] : pinned_)
        for (jclass ref : refs) env->DeleteGlobalRef(ref);
}

jclass RealJniHost::pin(JNIEnv* env, const std::string& className, jclass local) {
    std::vector<jclass>& refs = pinned_[className];
    // References to one class can differ in value, so the JVM compares them. A name can hold
    // several classes, for instance from different class loaders.
    for (jclass ref : refs)
        if (env->IsSameObject(ref, local)) return ref;
    jclass global = static_cast<jclass>(env->NewGlobalRef(local));
    if (global) refs.push_back(global);
    return global;
}

std::optional<StaticMethod> RealJniHost::findStatic(const char* className, const char* name, const char* signature) {
    JNIEnv* env = currentEnv();
    if (!env || !className || !name || !signature) return std::nullopt;
    jclass local = env->FindClass(className);
    // The exception is cleared first, even when the class is null, because further lookups are not
    // allowed while one is pending.
    if (clearException(env) || !local) return std::nullopt;
    jmethodID method = env->GetStaticMethodID(local, name, signature);
    if (clearException(env) || !method) {
        env->DeleteLocalRef(local);
        return std::nullopt;
    }
    // A method ID is valid only while its class stays loaded, which the global reference ensures.
    jclass global = pin(env, className, local);
    env->DeleteLocalRef(local);
    if (!global) return std::nullopt;
    StaticMethod found;
    found.className = className;
    found.name = name;
    found.signature = signature;
    found.classRef = global;
    found.methodId = method;
    return found;
}

void RealJniHost::callVoid(const StaticMethod& m, int arg) {
    JNIEnv* env = currentEnv();
    if (!env || !m.classRef || !m.methodId) return;
    env->CallStaticVoidMethod(classOf(m), methodOf(m), static_cast<jint>(arg));
    reportThrown(env, m);
}

namespace {

// A boolean static method called with `args`; false when it cannot be called or it threw.
template <class... Args>
bool answerOf(const StaticMethod& m, Args... args) {
    JNIEnv* env = currentEnv();
    if (!env || !m.classRef || !m.methodId) return false;
    const jboolean answer = env->CallStaticBooleanMethod(classOf(m), methodOf(m), args...);
    // After a throw the returned value is meaningless, so this check comes before it is read.
    if (env->ExceptionCheck()) {
        reportThrown(env, m);
        return false;
    }
    return answer == JNI_TRUE;
}

}  // namespace

bool RealJniHost::callBool(const StaticMethod& m, int arg) { return answerOf(m, static_cast<jint>(arg)); }

bool RealJniHost::callBool(const StaticMethod& m) { return answerOf(m); }

}  // namespace engine::jni

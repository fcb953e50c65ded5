#pragma once
// Calls into the Java host: look a static method up by class path, name and JNI signature, and call
// it only when found. Real JNI inside a JVM (backends/jni) implements it, and the runner and the tests
// bring a stand-in. Every call is reported to the trace ("host: NAME(ARG)").
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Trace;
}

namespace engine::jni {

struct StaticMethod {
    std::string className;  // slash-separated, e.g. "org/veldmoor/game/HostActivity"
    std::string name;
    std::string signature;     // e.g. "(I)Z"
    void* classRef = nullptr;  // host-specific handles
    void* methodId = nullptr;
};

class Host {
public:
    virtual ~Host() = default;
    virtual std::optional<StaticMethod> findStatic(const char* className, const char* name, const char* signature) = 0;
    virtual void callVoid(const StaticMethod& m, int arg) = 0;
    virtual bool callBool(const StaticMethod& m, int arg) = 0;
    virtual bool callBool(const StaticMethod& m) = 0;
};

// The engine's JNI support: a fresh lookup on every call, traced.
class JniSupport {
public:
    // Without a host (null) every lookup fails.
    JniSupport(std::unique_ptr<Host> host, Trace& trace);
    std::optional<StaticMethod> findStatic(const char* className, const char* name, const char* signature);
    void callVoid(const StaticMethod& m, int arg);
    bool callBool(const StaticMethod& m, int arg);
    bool callBool(const StaticMethod& m);
    Host& host() { return *host_; }

private:
    std::unique_ptr<Host> host_;
    Trace& trace_;
};

}  // namespace engine::jni

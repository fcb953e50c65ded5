// The engine's calls into the host: every call is looked up afresh by the caller, and every call
// made is reported to the trace with its argument and, for boolean methods, its answer.
#include "engine/jni.h"

#include "engine/trace.h"

namespace engine::jni {
namespace {

const char* yesNo(bool v) { return v ? "true" : "false"; }

}  // namespace

namespace {

// What a director without a host calls through: it has no methods.
class NoHost : public Host {
public:
    std::optional<StaticMethod> findStatic(const char*, const char*, const char*) override { return std::nullopt; }
    void callVoid(const StaticMethod&, int) override {}
    bool callBool(const StaticMethod&, int) override { return false; }
    bool callBool(const StaticMethod&) override { return false; }
};

}  // namespace

JniSupport::JniSupport(std::unique_ptr<Host> host, Trace& trace)
    : host_(host ? std::move(host) : std::make_unique<NoHost>()), trace_(trace) {}

std::optional<StaticMethod> JniSupport::findStatic(const char* className, const char* name, const char* signature) {
    if (className == nullptr || name == nullptr || signature == nullptr) return std::nullopt;
    return host_->findStatic(className, name, signature);
}

void JniSupport::callVoid(const StaticMethod& m, int arg) {
    host_->callVoid(m, arg);
    if (trace_.wanted(TraceCategory::Host)) {
        trace_.emit(TraceCategory::Host, m.name + "(" + std::to_string(arg) + ")");
    }
}

bool JniSupport::callBool(const StaticMethod& m, int arg) {
    const bool answer = host_->callBool(m, arg);
    if (trace_.wanted(TraceCategory::Host)) {
        trace_.emit(TraceCategory::Host, m.name + "(" + std::to_string(arg) + ") -> " + yesNo(answer));
    }
    return answer;
}

bool JniSupport::callBool(const StaticMethod& m) {
    const bool answer = host_->callBool(m);
    if (trace_.wanted(TraceCategory::Host)) trace_.emit(TraceCategory::Host, m.name + "() -> " + yesNo(answer));
    return answer;
}

}  // namespace engine::jni

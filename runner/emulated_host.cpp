// The emulated Java host: three known static methods, each with its one signature. A lookup
// succeeds only for a known method that this host was told exists, asked with the right signature.
#include "runner/emulated_host.h"

#include <cstring>

namespace veldmoor::runner {

using engine::jni::StaticMethod;

namespace {

struct KnownMethod {
    const char* name;
    const char* signature;
};

constexpr KnownMethod kKnownMethods[] = {
    {"OnShowAd", "(I)V"},
    {"GetAdFlag", "(I)Z"},
    {"OnExitGame", "()Z"},
};

// Matches on the name alone, case included, and leaves the signature to findStatic. The name must
// not be null, since strcmp reads it at once.
const KnownMethod* known(const char* name) {
    for (const KnownMethod& m : kKnownMethods) {
        if (std::strcmp(m.name, name) == 0) return &m;
    }
    return nullptr;
}

}  // namespace

bool EmulatedHost::knowsMethod(const std::string& name) { return known(name.c_str()) != nullptr; }

EmulatedHost::EmulatedHost(std::optional<std::set<std::string>> methods, bool adFlag)
    : methods_(std::move(methods)), adFlag_(adFlag) {}

std::optional<StaticMethod> EmulatedHost::findStatic(const char* className, const char* name, const char* signature) {
    if (className == nullptr || name == nullptr || signature == nullptr) return std::nullopt;
    const KnownMethod* method = known(name);
    if (method == nullptr || std::strcmp(method->signature, signature) != 0) return std::nullopt;
    // With no set given, the whole table exists. A set of just "OnShowAd" makes a lookup of
    // "GetAdFlag" fail even with the right signature, and an empty set hides all the methods.
    if (methods_ && methods_->count(name) == 0) return std::nullopt;
    StaticMethod found;
    found.className = className;
    found.name = name;
    found.signature = signature;
    found.methodId = const_cast<KnownMethod*>(method);  // identifies the table entry
    return found;
}

void EmulatedHost::callVoid(const StaticMethod& m, int arg) {
    record(m.name + "(" + std::to_string(arg) + ")", m.name, arg);
}

// The flag is read after record has run onCall, so a handler that calls setAdFlag changes this
// very answer. The argument is recorded but does not affect the result.
bool EmulatedHost::callBool(const StaticMethod& m, int arg) {
    record(m.name + "(" + std::to_string(arg) + ")", m.name, arg);
    return m.name == "GetAdFlag" && adFlag_;
}

bool EmulatedHost::callBool(const StaticMethod& m) {
    record(m.name + "()", m.name, -1);
    return m.name == "OnExitGame" && exitAnswer;
}

std::vector<std::string> EmulatedHost::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_.lines();
}

void EmulatedHost::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

// The lock covers only the push and is released before onCall runs. A handler may therefore call
// calls() or clearCalls(), which take the same non-recursive mutex and would deadlock if it were
// still held.
void EmulatedHost::record(const std::string& text, const std::string& name, int arg) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push(text);
    }
    if (onCall) onCall(name, arg);
}

}  // namespace veldmoor::runner

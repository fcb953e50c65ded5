/*
 * Checks the layer between the engine and its Java host: a StaticMethod is looked up by class,
 * name and signature, then handed back to make the call. JniSupport owns the host it is given and
 * reports to a Trace, whose observer collects the lines compared here.
 */
#include "engine/jni.h"

#include <cstring>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/trace.h"

namespace engine::jni {
namespace {

using ::testing::ElementsAre;

constexpr const char* kClass = "org/example/Host";

// A host with three methods, one of each kind; boolean methods answer true.
class FakeHost : public Host {
public:
    // Name and signature must both match, as Java methods may share a name. Each kind is a pair,
    // name first.
    std::optional<StaticMethod> findStatic(const char* className, const char* name, const char* signature) override {
        for (const char* const* m : {kShow, kAsk, kQuit}) {
            if (std::strcmp(m[0], name) != 0 || std::strcmp(m[1], signature) != 0) continue;
            StaticMethod found;
            found.className = className;
            found.name = name;
            found.signature = signature;
            return found;
        }
        return std::nullopt;
    }
    void callVoid(const StaticMethod&, int) override {}
    bool callBool(const StaticMethod&, int) override { return true; }
    // The form without an argument answers false and the one with an int true, so the trace is
    // seen with both answers.
    bool callBool(const StaticMethod&) override { return false; }

    static constexpr const char* kShow[2] = {"show", "(I)V"};
    static constexpr const char* kAsk[2] = {"ask", "(I)Z"};
    static constexpr const char* kQuit[2] = {"quit", "()Z"};
};

TEST(JniSupportTest, TracesCallsWithTheirAnswersButNotFailedLookups) {
    Trace trace;
    // Declared before `jni`, so it outlives the calls that write to it.
    std::vector<std::string> lines;
    trace.setObserver(
        [&](TraceCategory c, const std::string& line) { lines.push_back(std::string(Trace::name(c)) + ": " + line); });
    JniSupport jni(std::make_unique<FakeHost>(), trace);

    jni.callVoid(*jni.findStatic(kClass, "show", "(I)V"), 8);
    EXPECT_TRUE(jni.callBool(*jni.findStatic(kClass, "ask", "(I)Z"), 10));
    EXPECT_FALSE(jni.callBool(*jni.findStatic(kClass, "quit", "()Z")));
    EXPECT_FALSE(jni.findStatic(kClass, "show", "()V").has_value());
    // A null name has to be turned away before the host is asked, since FakeHost passes names to
    // strcmp, which does not accept null.
    EXPECT_FALSE(jni.findStatic(kClass, nullptr, "()V").has_value());

    EXPECT_THAT(lines, ElementsAre("host: show(8)", "host: ask(10) -> true", "host: quit() -> false"));
}

TEST(JniSupportTest, WithoutAHostEveryLookupFails) {
    Trace trace;
    // A null host is a valid argument and stands for running without Java.
    JniSupport jni(nullptr, trace);
    EXPECT_FALSE(jni.findStatic(kClass, "show", "(I)V").has_value());
}

}  // namespace
}  // namespace engine::jni

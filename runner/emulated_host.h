#pragma once
// The stand-in for the game's Java host in the runner and the tests: answers the lookups from the
// table of the host's methods, records every call, and lets its owner react to calls (the desktop
// plays a stand-in video on placement 10, closes the window on OnExitGame).
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "engine/jni.h"
#include "engine/recent_lines.h"

namespace veldmoor::runner {

class EmulatedHost : public engine::jni::Host {
public:
    // `methods`: names that exist ("OnShowAd", "GetAdFlag", "OnExitGame"); nullopt means all of them.
    explicit EmulatedHost(std::optional<std::set<std::string>> methods = std::nullopt, bool adFlag = true);
    // Whether `name` is one of the host's methods.
    static bool knowsMethod(const std::string& name);

    std::optional<engine::jni::StaticMethod> findStatic(const char* className, const char* name,
                                                        const char* signature) override;
    void callVoid(const engine::jni::StaticMethod& m, int arg) override;
    bool callBool(const engine::jni::StaticMethod& m, int arg) override;
    bool callBool(const engine::jni::StaticMethod& m) override;

    void setAdFlag(bool v) { adFlag_ = v; }
    // Called on the frame thread after each call is recorded: (name, argument or -1).
    std::function<void(const std::string& name, int arg)> onCall;
    // What OnExitGame answers.
    bool exitAnswer = true;
    // "OnShowAd(8)", "GetAdFlag(10)", "OnExitGame()" in call order: the latest calls only (a
    // bounded record, see RecentLines).
    std::vector<std::string> calls() const;
    void clearCalls();

private:
    void record(const std::string& text, const std::string& name, int arg);
    std::optional<std::set<std::string>> methods_;
    bool adFlag_;
    mutable std::mutex mutex_;
    engine::RecentLines calls_;
};

}  // namespace veldmoor::runner

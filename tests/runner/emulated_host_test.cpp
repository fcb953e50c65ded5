#include "runner/emulated_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace veldmoor::runner {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kClass = "org/veldmoor/game/HostActivity";
using Methods = std::optional<std::set<std::string>>;

struct Lookup {
    const char* name;
    const char* signature;
    // No value means that all the methods the host knows are present; an empty set means that none
    // are.
    Methods methods;
    bool found;
};

class EmulatedHostLookupTest : public ::testing::TestWithParam<Lookup> {};

TEST_P(EmulatedHostLookupTest, FindsOnlyKnownPresentMethodsWithTheirSignature) {
    EmulatedHost host(GetParam().methods);
    const auto method = host.findStatic(kClass, GetParam().name, GetParam().signature);
    ASSERT_EQ(method.has_value(), GetParam().found);
    if (method) {
        EXPECT_EQ(method->className, kClass);
        EXPECT_EQ(method->name, GetParam().name);
        EXPECT_EQ(method->signature, GetParam().signature);
    }
}

// In a signature the brackets hold the argument types and the result follows: (I)Z takes an int
// and returns a boolean. A name must match together with its whole signature, and must also be in
// the set when one is given.
INSTANTIATE_TEST_SUITE_P(
    Table, EmulatedHostLookupTest,
    ::testing::Values(Lookup{"OnShowAd", "(I)V", std::nullopt, true}, Lookup{"GetAdFlag", "(I)Z", std::nullopt, true},
                      Lookup{"OnExitGame", "()Z", std::nullopt, true},
                      Lookup{"OnShowAd", "(I)Z", std::nullopt, false},  // wrong result type
                      Lookup{"GetAdFlag", "()Z", std::nullopt, false},  // wrong arguments
                      Lookup{"OnExitGame", "()V", std::nullopt, false},
                      Lookup{"OnShowVideo", "(I)V", std::nullopt, false},  // not a host method at all
                      Lookup{"GetAdFlag", "(I)Z", std::set<std::string>{"OnShowAd"}, false},
                      Lookup{"OnShowAd", "(I)V", std::set<std::string>{"OnShowAd"}, true},
                      Lookup{"OnExitGame", "()Z", std::set<std::string>{}, false}));

TEST(EmulatedHostTest, RecordsCallsAndAnswersAsToldThenReportsThem) {
    // The second argument is the ad flag's starting value: GetAdFlag answers false until setAdFlag
    // changes it.
    EmulatedHost host(std::nullopt, false);
    host.exitAnswer = false;
    std::vector<std::string> seenByObserver;
    host.onCall = [&](const std::string& name, int arg) {
        // The call is recorded before the owner hears of it.
        seenByObserver.push_back(name + " " + std::to_string(arg) + " after " + host.calls().back());
    };
    host.callVoid(*host.findStatic(kClass, "OnShowAd", "(I)V"), 8);
    EXPECT_FALSE(host.callBool(*host.findStatic(kClass, "GetAdFlag", "(I)Z"), 10));
    host.setAdFlag(true);
    EXPECT_TRUE(host.callBool(*host.findStatic(kClass, "GetAdFlag", "(I)Z"), 10));
    EXPECT_FALSE(host.callBool(*host.findStatic(kClass, "OnExitGame", "()Z")));

    // A method without an argument is recorded with empty brackets, while the observer gets -1 in
    // the argument's place.
    EXPECT_THAT(host.calls(), ElementsAre("OnShowAd(8)", "GetAdFlag(10)", "GetAdFlag(10)", "OnExitGame()"));
    EXPECT_THAT(seenByObserver, ElementsAre("OnShowAd 8 after OnShowAd(8)", "GetAdFlag 10 after GetAdFlag(10)",
                                            "GetAdFlag 10 after GetAdFlag(10)", "OnExitGame -1 after OnExitGame()"));
    host.clearCalls();
    EXPECT_THAT(host.calls(), IsEmpty());
}

}  // namespace
}  // namespace veldmoor::runner

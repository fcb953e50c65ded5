// The hint button: one hint per tap with a 0.5 s cool-down, saved at once, and a sparkle on the
// lowest-numbered object still in the scene.
#include <gtest/gtest.h>

#include <vector>

#include "engine/label.h"
#include "engine/particles.h"
#include "support/inside.h"
#include "support/playarea_fixture.h"

namespace veldmoor::testing {
namespace {

// Fixture that finds the hint sparkles among the play area's children. The type alone would not
// do, because completionParticle is a particle system as well, so the z order picks them out. They
// come back in child order, which lets a test read the newest one from the end.
class PlayareaHints : public PlayareaTest {
protected:
    void tapHint() { tapNode(inside(area()).hintButton); }
    std::vector<engine::ParticleSystem*> sparkles() const {
        std::vector<engine::ParticleSystem*> found;
        for (engine::Node* child : area()->children())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child); p && p->zOrder() == Playarea::kHintSparkleZ)
                found.push_back(p);
        return found;
    }
};

TEST_F(PlayareaHints, AHintIsSpentSavedAndShown) {
    totalHint = 3;
    openPlaying(2, 4);
    tapHint();
    EXPECT_EQ(totalHint, 2);
    // The stored value is checked before any further frame is asked for, so saving must happen
    // with the tap. The label is refreshed per frame and needs the frame below.
    EXPECT_EQ(h().storeInt("totalHint"), 2);
    h().frames(1);
    EXPECT_EQ(inside(area()).hintLabel->text(), "2");
    auto placed = sparkles();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->position(), inside(area()).Find_obj[1]->position());
    EXPECT_EQ(placed[0]->file(), "Hintpart.plist");
}

TEST_F(PlayareaHints, WithNoHintsLeftNothingHappens) {
    totalHint = 0;
    openPlaying(2, 4);
    h().clearRecordings();
    tapHint();
    EXPECT_EQ(totalHint, 0);
    EXPECT_TRUE(sparkles().empty());
    // A save would leave a trace line beginning with "store:". The button must also stay without a
    // running action, so the refused tap shows no reaction.
    for (const std::string& line : h().traceLines()) EXPECT_NE(line.rfind("store:", 0), 0u) << line;
    EXPECT_EQ(inside(area()).hintButton->runningActionCount(), 0);
}

TEST_F(PlayareaHints, TheCoolDownLastsHalfASecond) {
    totalHint = 5;
    openPlaying(2, 4);
    tapHint();
    // The taps fall at 0, 0.3 and 0.6 s. The second is ignored and does not restart the cool-down,
    // or the third, 0.3 s after it, would be ignored too: 5, 4, 4, 3.
    h().seconds(0.3);
    tapHint();
    EXPECT_EQ(totalHint, 4);
    h().seconds(0.3);
    tapHint();
    EXPECT_EQ(totalHint, 3);
    EXPECT_EQ(sparkles().size(), 2u);
}

TEST_F(PlayareaHints, TheSparkleMarksAFlyingObjectWhereItHasGot) {
    totalHint = 3;
    openPlaying(0, 5);
    Playarea* a = area();
    const engine::Vec2 start = inside(a).Find_obj[1]->position();
    tapObject(1);
    // The object is still on its way here, so the sparkle must match its current position and
    // differ from the start.
    h().seconds(0.35);
    tapHint();
    auto placed = sparkles();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->position(), inside(a).Find_obj[1]->position());
    EXPECT_NE(placed[0]->position(), start);
    // Once landed the object no longer counts: the next hint marks object 2.
    h().seconds(1.0);
    tapHint();
    placed = sparkles();
    // The first sparkle is still a child of the play area, so the new one is at index 1.
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1]->position(), inside(a).Find_obj[2]->position());
}

TEST_F(PlayareaHints, BeforeTheRefillTheSparkleMarksObjectSix) {
    totalHint = 3;
    openPlaying(3, 2);
    findObjects(1, 5);
    // Between landing and the refill at one second, object 6 is the lowest number left. The hint
    // points at it although its opacity is still 254 and a tap would not collect it.
    h().seconds(0.8);  // landed, but objects 6 to 10 are not findable yet
    tapHint();
    auto placed = sparkles();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->position(), inside(area()).Find_obj[6]->position());
    EXPECT_EQ(inside(area()).Find_obj[6]->opacity(), 254);
}

TEST_F(PlayareaHints, OneTapCollectsTheObjectUnderTheButtonAndTakesAHint) {
    auto options = playareaOptions();
    // Object 3 of the first level, at (216.49, 179.34), made wide enough to reach over the hint button.
    options.fixtures[levelObjectFile(0, 0, 3)] = {1600, 260};
    useOptions(options);
    totalHint = 2;
    // Object 3 now spans x -583.51 to 1016.49 and y 49.34 to 309.34, which covers the hint button
    // at (943.29, 53.54).
    open(0, 0);
    h().seconds(2.0);
    tapNode(inside(area()).hintButton);
    // Both effects come from one tap, so neither the find nor the button may swallow the touch.
    EXPECT_EQ(inside(area()).foundCount, 1);
    EXPECT_TRUE(area()->collected(3));
    EXPECT_EQ(totalHint, 1);
}

}  // namespace
}  // namespace veldmoor::testing

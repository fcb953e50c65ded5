#pragma once
// The game on the offscreen platform: started as on a device, driven frame by frame, and its frames
// read back from screenshots. Pixel checks compare what a sprite's picture holds with what the frame
// shows where that sprite is drawn and nothing else lies over it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/sprite.h"
#include "support/render_support.h"

namespace render_test {

// How much of a sprite's picture shows in a frame.
struct Showing {
    int sampled = 0;  // uncovered, opaque, flat sample points
    int matching = 0;
    std::string firstMismatch;
    double fraction() const { return sampled == 0 ? 0.0 : double(matching) / sampled; }
};

class ScreenFixture : public ::testing::Test {
public:
    // A picture of the asset pack, decoded once.
    static const Image& picture(const std::string& file);

protected:
    void SetUp() override;
    void TearDown() override;

    void frames(int n);
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    void tap(engine::Vec2 design);
    // Opens the level of `bunch` / `level` as the level select does, and lets it settle.
    void openLevel(int bunch, int level);
    // The current frame, written as "NAME.png" (kept in $VELDMOOR_RENDER_SHOTS when that is set).
    Image shot(const std::string& name);

    engine::Node* screen() const;
    // How much of `sprite` shows in `frame` (sampled on a grid of about `grid` x `grid` points).
    Showing showing(const engine::Sprite& sprite, const Image& frame, int grid = 24) const;
    // True when the frame at the design point shows `sprite`'s picture pixel there.
    bool showsAt(const engine::Sprite& sprite, const Image& frame, engine::Vec2 design) const;

    std::unique_ptr<engine::Director> director;

private:
    bool coveredAbove(const engine::Node& node, engine::Vec2 design) const;
    std::unique_ptr<TempFolder> folder_;
    std::vector<std::string> diagnostics_;
};

}  // namespace render_test

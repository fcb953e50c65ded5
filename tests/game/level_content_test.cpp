// The level content table: the rows the game relies on, the bounds of the table, and for the other
// rows that the ten objects of a level neither overlap each other nor lie under the HUD.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "playarea/level_content.h"

namespace veldmoor {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// bunch and level count from 0, as levelRow takes them, while positions[k] belongs to object k +
// 1.
struct TellingRow {
    int bunch;
    int level;
    LevelRow positions;
};

// These rows do two jobs: they pin known positions, and they name the levels the overlap test
// leaves out. Adding a row here therefore also takes its level out of that test. They hold three
// of the limits checked further down: x 1.84 in bunch 0 level 1, x 1022.16 in bunch 1 level 0 and
// y 750.4 in bunch 3 level 8.
const TellingRow kTellingRows[] = {
    {0,
     0,
     {{{52.76f, 456.88f},
       {143.61f, 624.6f},
       {216.49f, 179.34f},
       {307.34f, 423.93f},
       {511, 382},
       {457.09f, 193.31f},
       {775.57f, 320.11f},
       {980.23f, 237.24f},
       {998.2f, 568.7f},
       {882.39f, 572.69f}}}},
    {0,
     1,
     {{{1.84f, 579.68f},
       {154.59f, 519.78f},
       {119.65f, 213.28f},
       {631.8f, 233.25f},
       {490.04f, 555.72f},
       {409.17f, 596.65f},
       {870.41f, 283.17f},
       {743.62f, 434.92f},
       {798.53f, 628.6f},
       {989.22f, 545.73f}}}},
    {1,
     0,
     {{{8.83f, 224.26f},
       {137.62f, 597.65f},
       {418.16f, 422.94f},
       {498.02f, 529.76f},
       {555.93f, 321.1f},
       {675.73f, 217.27f},
       {797.53f, 550.73f},
       {901.36f, 714.46f},
       {894.37f, 346.06f},
       {1022.16f, 486.83f}}}},
    {3,
     8,
     {{{275.39f, 308.13f},
       {77.72f, 311.12f},
       {230.46f, 667.53f},
       {502.02f, 750.4f},
       {532.97f, 646.57f},
       {603.85f, 356.05f},
       {716.66f, 220.27f},
       {789.54f, 285.16f},
       {942.29f, 234.25f},
       {995.21f, 494.82f}}}},
};

bool isTellingRow(int bunch, int level) {
    for (const TellingRow& row : kTellingRows)
        if (row.bunch == bunch && row.level == level) return true;
    return false;
}

// Picture sizes from the asset pack's manifest ("name<TAB>kind<TAB>width<TAB>height"), when there is one.
class PictureSizes {
public:
    // The environment variable wins over the compiled-in folder, and an empty value counts as
    // unset. If the manifest can't be opened, the first getline fails, the map stays empty and
    // of() answers with the caller's fallback for every name. A line with a missing field or a
    // size that isn't a number is skipped, and a repeated name keeps its last size.
    PictureSizes() {
        const char* env = std::getenv("VELDMOOR_ASSET_DIR");
        std::string dir = env ? env : "";
#ifdef VELDMOOR_ASSET_DIR
        if (dir.empty()) dir = VELDMOOR_ASSET_DIR;
#endif
        std::ifstream in(dir + "/manifest.tsv");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string name, kind;
            float width = 0, height = 0;
            if (std::getline(fields, name, '\t') && std::getline(fields, kind, '\t') && (fields >> width >> height))
                sizes_[name] = {width, height};
        }
    }
    Size of(const std::string& name, Size fallback) const {
        auto it = sizes_.find(name);
        return it == sizes_.end() ? fallback : it->second;
    }

private:
    std::map<std::string, Size> sizes_;
};

// The scale applies about the centre: a 96 by 96 picture at 0.7 reaches 33.6 to each side.
Rect boxAround(Vec2 centre, Size size, float scale = 1.0f) {
    const float hw = size.width * scale / 2, hh = size.height * scale / 2;
    return {centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh};
}

// The comparisons are strict, so boxes that only share an edge don't intersect: one ending at x
// 100 and one starting there are apart.
bool intersects(const Rect& a, const Rect& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

TEST(LevelContent, TellingRowsHoldTheirPositions) {
    for (const TellingRow& row : kTellingRows) {
        const LevelRow* actual = levelRow(row.bunch, row.level);
        ASSERT_NE(actual, nullptr);
        for (int k = 0; k < kObjectsPerLevel; ++k)
            EXPECT_EQ((*actual)[k], row.positions[k])
                << "bunch " << row.bunch << " level " << row.level << " object " << k + 1;
    }
}

TEST(LevelContent, EveryLevelHasTenDifferentPositionsWithinTheBounds) {
    for (int b = 0; b < kBunchCount; ++b)
        for (int l = 0; l < kLevelsPerBunch; ++l) {
            const LevelRow* row = levelRow(b, l);
            ASSERT_NE(row, nullptr);
            // A repeated position collapses into one entry, so only ten different pairs bring the
            // size to 10.
            std::set<std::pair<float, float>> seen;
            for (Vec2 p : *row) {
                EXPECT_GE(p.x, 1.84f);
                EXPECT_LE(p.x, 1022.16f);
                EXPECT_GE(p.y, 140.4f);
                EXPECT_LE(p.y, 750.4f);
                // Stored with at most two decimals.
                EXPECT_NEAR(p.x * 100, std::round(p.x * 100), 0.01) << p.x;
                // The 0.01 absorbs float rounding but not a third decimal: 624.6 times 100 lies
                // next to 62460, while 624.605 would be 0.5 away from a whole number.
                EXPECT_NEAR(p.y * 100, std::round(p.y * 100), 0.01) << p.y;
                seen.insert({p.x, p.y});
            }
            EXPECT_EQ(seen.size(), 10u) << "bunch " << b << " level " << l;
        }
}

TEST(LevelContent, SuppliedLevelsKeepObjectsApartAndClearOfTheHud) {
    const PictureSizes sizes;
    const Size fallbackObject{96, 96};
    // The HUD's centres and scales repeat what the play area tests expect, so a moved HUD picture
    // must be changed here too. With the fallback sizes the panel's top edge is at 62.53 + 62.5 =
    // 125.03, so a 96-high object needs its centre at about y 173 or higher.
    const Rect hud[] = {
        boxAround({57.75f, 712.46f}, sizes.of("Menu_btn.png", {100, 100})),
        boxAround({510, 62.53f}, sizes.of("Panel_Main.png", {1024, 125})),
        boxAround({838.46f, 45.56f}, sizes.of("Playarea_pause.png", {96, 96}), 0.7f),
        boxAround({943.29f, 53.54f}, sizes.of("hint.png", {96, 96}), 0.7f),
        {0, 0, 1024, 60},  // the level and timer labels
    };
    int checked = 0;
    for (int b = 0; b < kBunchCount; ++b)
        for (int l = 0; l < kLevelsPerBunch; ++l) {
            // The pinned rows need not keep the spacing rule. In bunch 0 level 1, objects 5 and 6
            // are 80.87 apart in x and 40.93 in y, so two 96 by 96 boxes there would intersect.
            if (isTellingRow(b, l)) continue;
            ++checked;
            const LevelRow& row = *levelRow(b, l);
            Rect boxes[kObjectsPerLevel];
            for (int k = 0; k < kObjectsPerLevel; ++k)
                boxes[k] = boxAround(row[k], sizes.of(levelObjectFile(b, l, k + 1), fallbackObject));
            for (int i = 0; i < kObjectsPerLevel; ++i) {
                // Starting at i + 1 compares each pair once, 45 per level, and never a box with
                // itself.
                for (int j = i + 1; j < kObjectsPerLevel; ++j)
                    EXPECT_FALSE(intersects(boxes[i], boxes[j]))
                        << "bunch " << b + 1 << " level " << l + 1 << ": objects " << i + 1 << " and " << j + 1;
                for (const Rect& h : hud)
                    EXPECT_FALSE(intersects(boxes[i], h))
                        << "bunch " << b + 1 << " level " << l + 1 << ": object " << i + 1 << " under the HUD";
            }
        }
    // The total comes out right only if each pinned row names a different level within the table;
    // a duplicate or out-of-range row would leave checked too high.
    EXPECT_EQ(checked, kBunchCount * kLevelsPerBunch - static_cast<int>(std::size(kTellingRows)));
}

// Each call breaks one bound while the other index stays valid. The last one matters for a flat
// index, where level kLevelsPerBunch of bunch 0 would land on bunch 1 level 0.
TEST(LevelContent, OutOfRangeHasNoRow) {
    EXPECT_EQ(levelRow(-1, 0), nullptr);
    EXPECT_EQ(levelRow(kBunchCount, 0), nullptr);
    EXPECT_EQ(levelRow(0, -1), nullptr);
    EXPECT_EQ(levelRow(0, kLevelsPerBunch), nullptr);
}

// Bunch and level are indexes and gain one in the name, but the object number already counts from
// 1 and goes in unchanged: (2, 6, 10) gives 3, 7 and 10.
TEST(LevelContent, FileNamesCountFromOne) {
    EXPECT_EQ(levelBackgroundFile(2, 6), "Hidden_Obj_3_BG_7.png");
    EXPECT_EQ(levelObjectFile(2, 6, 10), "Hidden_Obj_3_Level_7_Obj_10.png");
}

}  // namespace
}  // namespace veldmoor

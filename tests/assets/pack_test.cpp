// The built asset pack: every file the game names is there and decodes, the manifest tells the
// truth, and the pictures are sized so that the buttons of each screen fit their places.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <set>

#include "support/pack_reader.h"

namespace {

// Fills up to three numbers into a file name pattern. printf ignores surplus arguments, so
// patterns with one or two numbers work with the defaults. Text beyond 127 characters would be cut
// off.
std::string name(const char* pattern, int a, int b = 0, int c = 0) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

// Every file the game opens by name, with its kind.
std::vector<std::pair<std::string, std::string>> gameFiles() {
    // The names are spelled out here and not taken from the game's own tables, so a file the game
    // starts to use must be added by hand to be covered. The loops give 5 * (1 + 10 * (2 + 10)) =
    // 605 pictures, and the lists below them 31 more.
    std::vector<std::pair<std::string, std::string>> files;
    for (int b = 1; b <= 5; ++b) {
        files.emplace_back(name("Bunch_%d.png", b), "picture");
        for (int l = 1; l <= 10; ++l) {
            files.emplace_back(name("Hidden_Obj_%d_BG_%d.png", b, l), "picture");
            files.emplace_back(name("Bunch_%d_Thumb_%d.png", b, l), "picture");
            for (int k = 1; k <= 10; ++k)
                files.emplace_back(name("Hidden_Obj_%d_Level_%d_Obj_%d.png", b, l, k), "picture");
        }
    }
    // The numbering has a gap: 7 is not in the list.
    for (int n : {1, 2, 3, 4, 5, 6, 8, 9, 10}) files.emplace_back(name("MainScreen_%d.png", n), "picture");
    for (const char* f : {"Panel_Main.png",     "hint.png",       "video.png",
                          "Playarea_pause.png", "Menu_btn.png",   "playtips.png",
                          "gettips.png",        "Level_bg.png",   "LS_next.png",
                          "LS_home.png",        "Back.png",       "Popup_Trans.png",
                          "Popup_pause.png",    "Popup_play.png", "Popup_next.png",
                          "Popup_menu.png",     "Popup_home.png", "popup.png",
                          "Popup_Replay.png",   "Popup_star.png", "Popup_levelcompleted.png",
                          "Popup_failed.png"})
        files.emplace_back(f, "picture");
    for (const char* f : {"Tool_Completion_Particle.plist", "Hintpart.plist", "BackgroundParticle.plist"})
        files.emplace_back(f, "particles");
    for (const char* f : {"bg_new.mp3", "click_btn.mp3", "sound 143.mp3", "object.mp3"}) files.emplace_back(f, "sound");
    for (const char* f : {"arial.ttf", "default.ttf"}) files.emplace_back(f, "font");
    return files;
}

// Shares one manifest among the tests: it is read once for the suite, and the tests look sizes and
// kinds up in it without changing it.
class PackTest : public ::testing::Test {
protected:
    // A read error is kept rather than asserted here, so that SetUp can stop each test with the
    // reason before its body looks anything up in an empty manifest.
    static void SetUpTestSuite() {
        std::string why;
        manifest_ = pack::readManifest(&why);
        manifestError_ = why;
    }
    void SetUp() override { ASSERT_FALSE(manifest_.empty()) << manifestError_; }

    // The design-space box of a picture centred on (x, y) at `scale`.
    struct Box {
        double minX, minY, maxX, maxY;
    };
    // Works from the manifest's size without decoding the picture;
    // EveryPictureDecodesAtItsListedSize is what ties that size to the real one. A 1024 x 768
    // picture centred on (512, 384) at scale 1 spans 0 to 1024 and 0 to 768. An unlisted file
    // makes at() throw, which fails the test.
    Box box(const std::string& file, double x, double y, double scale) const {
        const pack::ManifestEntry& e = manifest_.at(file);
        return {x - e.width * scale / 2, y - e.height * scale / 2, x + e.width * scale / 2, y + e.height * scale / 2};
    }

    static inline std::map<std::string, pack::ManifestEntry> manifest_;
    static inline std::string manifestError_;
};

TEST_F(PackTest, EveryFileTheGameNamesIsListedWithItsKind) {
    for (const auto& [file, kind] : gameFiles()) {
        // The lookup must be asserted before the kind is compared, because the end iterator cannot
        // be dereferenced.
        auto it = manifest_.find(file);
        ASSERT_NE(it, manifest_.end()) << file;
        EXPECT_EQ(it->second.kind, kind) << file;
    }
}

// Starts from the manifest and not from gameFiles, so listed pictures that no test names, such as
// a particle texture, are decoded too.
TEST_F(PackTest, EveryPictureDecodesAtItsListedSize) {
    int pictures = 0;
    for (const auto& [file, entry] : manifest_) {
        if (entry.kind != "picture") continue;
        std::string why;
        const auto picture = pack::decodePng(file, &why);
        ASSERT_TRUE(picture) << why;
        EXPECT_EQ(picture->width, entry.width) << file;
        EXPECT_EQ(picture->height, entry.height) << file;
        ++pictures;
    }
    // Keeps the loop from passing with little or nothing to check, as it would if the kinds were
    // spelled differently. The bound lies a little under the 636 pictures gameFiles names.
    EXPECT_GE(pictures, 600);
}

// The size must match exactly, not just be large enough: MenuFrameIsClearOverTheMenuButtons reads
// MainScreen_3.png with one pixel for each design point.
TEST_F(PackTest, FullScreenPicturesCoverTheDesignArea) {
    std::vector<std::string> files = {"Level_bg.png", "Popup_Trans.png", "MainScreen_2.png", "MainScreen_3.png"};
    for (int b = 1; b <= 5; ++b)
        for (int l = 1; l <= 10; ++l) files.push_back(name("Hidden_Obj_%d_BG_%d.png", b, l));
    for (const std::string& f : files) {
        EXPECT_EQ(manifest_.at(f).width, 1024) << f;
        EXPECT_EQ(manifest_.at(f).height, 768) << f;
    }
}

// The upper limit of 96 is also what PanelSlotsHoldTheLargestObjectClearOfTheButtons builds on;
// raise both together.
TEST_F(PackTest, ObjectPicturesAre48To96PixelsAcross) {
    for (int b = 1; b <= 5; ++b)
        for (int l = 1; l <= 10; ++l)
            for (int k = 1; k <= 10; ++k) {
                const auto& e = manifest_.at(name("Hidden_Obj_%d_Level_%d_Obj_%d.png", b, l, k));
                EXPECT_TRUE(e.width >= 48 && e.width <= 96 && e.height >= 48 && e.height <= 96)
                    << b << "/" << l << "/" << k << ": " << e.width << " x " << e.height;
            }
}

TEST_F(PackTest, ObjectsOfALevelAreDifferentPictures) {
    for (int b = 1; b <= 5; ++b)
        for (int l = 1; l <= 10; ++l) {
            // The set holds whole file contents, so two identical files among the ten leave it
            // with 9 entries. The comparison is by bytes: the same image encoded in two ways would
            // count as two.
            std::set<std::string> contents;
            for (int k = 1; k <= 10; ++k)
                contents.insert(*pack::readFile(name("Hidden_Obj_%d_Level_%d_Obj_%d.png", b, l, k)));
            EXPECT_EQ(contents.size(), 10u) << "bunch " << b << " level " << l;
        }
}

TEST_F(PackTest, SoundsAreWholeMp3Streams) {
    // The limits are playing times in seconds, wide enough for a sound to be replaced by one of
    // similar length.
    const struct {
        const char* file;
        double minSeconds, maxSeconds;
    } cases[] = {
        {"bg_new.mp3", 30, 120}, {"click_btn.mp3", 0.02, 1}, {"sound 143.mp3", 0.2, 3}, {"object.mp3", 0.2, 3}};
    for (const auto& c : cases) {
        const auto bytes = pack::readFile(c.file);
        ASSERT_TRUE(bytes) << c.file;
        std::string why;
        const auto stream = pack::walkMp3(*bytes, &why);
        ASSERT_TRUE(stream) << c.file << ": " << why;
        EXPECT_GE(stream->seconds, c.minSeconds) << c.file;
        EXPECT_LE(stream->seconds, c.maxSeconds) << c.file;
    }
}

TEST_F(PackTest, FontsAreTrueType) {
    for (const char* f : {"arial.ttf", "default.ttf"}) {
        const auto bytes = pack::readFile(f);
        // The size check also ensures that the four bytes compared below exist.
        ASSERT_TRUE(bytes && bytes->size() > 10000) << f;
        // The length 4 has to be given: the tag begins with a zero byte, and a string built from
        // the bare literal would end there and be empty.
        const bool trueType = bytes->compare(0, 4, std::string("\0\1\0\0", 4)) == 0 ||
                              bytes->compare(0, 4, "true") == 0;
        EXPECT_TRUE(trueType) << f;
    }
}

TEST_F(PackTest, ParticleFilesCarryTheKeysTheEngineReadsAndNameAPicture) {
    const char* needed[] = {"maxParticles",
                            "duration",
                            "particleLifespan",
                            "emitterType",
                            "angle",
                            "angleVariance",
                            "speed",
                            "gravityx",
                            "gravityy",
                            "startParticleSize",
                            "finishParticleSize",
                            "startColorRed",
                            "startColorGreen",
                            "startColorBlue",
                            "startColorAlpha",
                            "finishColorAlpha",
                            "sourcePositionVariancex",
                            "sourcePositionVariancey",
                            "maxRadius",
                            "minRadius",
                            "rotatePerSecond",
                            "blendFuncSource",
                            "blendFuncDestination",
                            "textureFileName"};
    const struct {
        const char* file;
        // Equal limits of -1 demand exactly that value. None of the ranges includes 0, which is
        // what atof makes of an absent duration.
        double minDuration, maxDuration;  // -1 emits for ever
    } cases[] = {{"Tool_Completion_Particle.plist", 0.01, 1.0},
                 {"Hintpart.plist", 2.0, 10.0},
                 {"BackgroundParticle.plist", -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(pack::path(c.file).c_str()));
        const pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict);
        std::map<std::string, std::string> values;
        // In a plist dict each key is followed by its value as a sibling. The unnamed
        // next_sibling() takes that value whatever its element type, while next_sibling("key")
        // steps over it to the next key. Values stay text until a check converts them.
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
            values[key.text().get()] = key.next_sibling().text().get();
        // Must run before the lookups below: operator[] inserts an absent key, and count would
        // then find it.
        for (const char* k : needed) EXPECT_TRUE(values.count(k)) << k;
        const double duration = std::atof(values["duration"].c_str());
        EXPECT_GE(duration, c.minDuration);
        EXPECT_LE(duration, c.maxDuration);
        EXPECT_GT(std::atoi(values["maxParticles"].c_str()), 0);
        const std::string texture = values["textureFileName"];
        ASSERT_TRUE(manifest_.count(texture)) << texture;
        std::string why;
        EXPECT_TRUE(pack::decodePng(texture, &why)) << why;
    }
}

// Pictures of one screen at their places. The buttons must not overlap each other, and on a popup
// they must lie on its board.
struct Placed {
    // The position is the picture's centre in design points, with y upwards, as box takes it.
    std::string file;
    double x, y, scale = 1.0;
};
// Without a board only the screen edges and the overlaps are checked.
struct ScreenLayout {
    const char* screen;
    std::vector<Placed> buttons;
    std::optional<Placed> board;
};

std::vector<ScreenLayout> layouts() {
    // The main menu with sound on must stay first, because MenuFrameIsClearOverTheMenuButtons
    // takes its buttons from screens[0].
    std::vector<ScreenLayout> screens = {
        {"main menu, sound on",
         {{"MainScreen_1.png", 613.08527, 599.6455},
          {"MainScreen_4.png", 263.66013, 251.21877},
          {"MainScreen_5.png", 639.2922, 335.997},
          {"MainScreen_6.png", 639.2922, 231.13663},
          {"MainScreen_8.png", 635.54834, 133.41252},
          {"MainScreen_10.png", 924, 384}},
         {}},
        {"main menu, sound off",
         {{"MainScreen_5.png", 639.2922, 335.997},
          {"MainScreen_9.png", 639.2922, 231.13663},
          {"MainScreen_8.png", 635.54834, 133.41252},
          {"MainScreen_10.png", 924, 384}},
         {}},
        {"location select, pages 1 and 2",
         {{"LS_next.png", 943.2917, 365.03152},
          {"LS_next.png", 81, 365.03152},
          {"LS_home.png", 60, 680},
          {"Bunch_1.png", 327.68, 384},
          {"Bunch_2.png", 696.32, 384}},
         {}},
        {"location select, page 3",
         {{"LS_next.png", 943.2917, 365.03152},
          {"LS_next.png", 81, 365.03152},
          {"LS_home.png", 60, 680},
          {"Bunch_5.png", 512, 384}},
         {}},
        {"play area",
         {{"hint.png", 943.29, 53.54, 0.7},
          {"Playarea_pause.png", 838.46, 45.56, 0.7},
          {"Menu_btn.png", 57.75, 712.46}},
         {}},
        {"pause popup",
         {{"Popup_play.png", 638.79, 527.93},
          {"Popup_next.png", 640.79, 363.2},
          {"Popup_menu.png", 450.1, 362.2},
          {"Popup_home.png", 449.1, 523.93}},
         Placed{"Popup_pause.png", 534.96, 433.98}},
        {"result popup",
         {{"Popup_star.png", 437.12, 565.7, 1.5},
          {"Popup_star.png", 534.96, 565.7, 1.5},
          {"Popup_star.png", 635.8, 565.7, 1.5},
          {"Popup_Replay.png", 638.79, 427.93},
          {"Popup_next.png", 640.79, 263.2},
          {"Popup_menu.png", 450.1, 262.2},
          {"Popup_home.png", 449.1, 423.93}},
         Placed{"popup.png", 534.96, 393.98}},
    };
    ScreenLayout levels{"level select",
                        {{"LS_next.png", 943.2917, 365.03152}, {"LS_next.png", 81, 365.03152}, {"Back.png", 60, 680}},
                        {}};
    // Centres of the five thumbnails on a page: three in the upper row, two in the lower.
    // Thumbnail n uses entry n - 1.
    const double places[][2] = {
        {234.45782, 536.749}, {514.9963, 536.749}, {796.53314, 536.749}, {384.2115, 239.23846}, {661.7549, 239.23846}};
    for (int n = 1; n <= 5; ++n)
        levels.buttons.push_back({name("Bunch_3_Thumb_%d.png", n), places[n - 1][0], places[n - 1][1]});
    screens.push_back(levels);
    return screens;
}

TEST_F(PackTest, ButtonsOfEachScreenDoNotOverlapAndSitOnTheirBoards) {
    for (const ScreenLayout& s : layouts()) {
        SCOPED_TRACE(s.screen);
        for (std::size_t i = 0; i < s.buttons.size(); ++i) {
            const Placed& a = s.buttons[i];
            const Box ba = box(a.file, a.x, a.y, a.scale);
            // One point of slack is allowed at each edge. LS_next.png at x 943.2917 may thus be
            // 163 wide: half of that, 81.5, takes it to 1024.79, within 1025.
            EXPECT_TRUE(ba.minX >= -1 && ba.maxX <= 1025 && ba.minY >= -1 && ba.maxY <= 769)
                << a.file << " leaves the screen";
            // Starting at i + 1 tests each pair once and no button against itself.
            for (std::size_t j = i + 1; j < s.buttons.size(); ++j) {
                const Placed& b = s.buttons[j];
                const Box bb = box(b.file, b.x, b.y, b.scale);
                // Two boxes are apart when a gap separates them along at least one axis. The
                // comparisons are strict, so boxes that merely touch, such as 0 to 100 and 100 to
                // 200, count as overlapping.
                const bool apart = ba.maxX < bb.minX || bb.maxX < ba.minX || ba.maxY < bb.minY || bb.maxY < ba.minY;
                EXPECT_TRUE(apart) << a.file << " at (" << a.x << ", " << a.y << ") overlaps " << b.file << " at ("
                                   << b.x << ", " << b.y << ")";
            }
            if (s.board) {
                const Box board = box(s.board->file, s.board->x, s.board->y, s.board->scale);
                // Here touching is allowed: a button may reach exactly to the board's edge.
                EXPECT_TRUE(ba.minX >= board.minX && ba.maxX <= board.maxX && ba.minY >= board.minY &&
                            ba.maxY <= board.maxY)
                    << a.file << " does not lie on " << s.board->file;
            }
        }
    }
}

TEST_F(PackTest, PanelSlotsHoldTheLargestObjectClearOfTheButtons) {
    // Slot centres in design points, from left to right; the neighbour check below relies on that
    // order.
    const double slots[][2] = {{315.32, 55.54}, {417.16, 55.54}, {518.99, 49.55}, {615.83, 51.55}, {727.65, 48.55}};
    const Box panel = box("Panel_Main.png", 510, 62.53, 1);
    const Box pause = box("Playarea_pause.png", 838.46, 45.56, 0.7);
    const Box hint = box("hint.png", 943.29, 53.54, 0.7);
    // Far enough to the left that the first slot passes the neighbour check.
    double lastMaxX = -1e9;
    for (auto& s : slots) {
        // A square of 96, the largest size ObjectPicturesAre48To96PixelsAcross lets through, so 48
        // to each side of the centre. Only its horizontal extent is compared below.
        const Box object{s[0] - 48, s[1] - 48, s[0] + 48, s[1] + 48};
        EXPECT_GE(object.minX, panel.minX);
        EXPECT_LE(object.maxX, panel.maxX);
        EXPECT_LT(object.maxX, pause.minX);
        EXPECT_LT(object.maxX, hint.minX);
        // Up to 8 points of overlap would pass. The closest neighbours, at 518.99 and 615.83, need
        // none of it: one box ends at 566.99 and the next begins at 567.83.
        EXPECT_GT(object.minX + 8, lastMaxX) << "neighbouring slots hold overlapping objects";
        lastMaxX = object.maxX;
    }
}

// The frame over the main menu is drawn above everything; where the buttons are it must be clear.
TEST_F(PackTest, MenuFrameIsClearOverTheMenuButtons) {
    std::string why;
    const auto frame = pack::decodePng("MainScreen_3.png", &why);
    ASSERT_TRUE(frame) << why;
    const std::vector<ScreenLayout> screens = layouts();
    for (const Placed& p : screens[0].buttons) {
        const Box b = box(p.file, p.x, p.y, p.scale);
        int covered = 0;
        // Picture rows count down from the top while design y counts up, so the box is flipped:
        // one from y 500 to 700 covers rows 68 to 267. The bounds test inside the loops is needed
        // because a button may reach slightly past the screen. A pixel with any opacity at all
        // counts as covered.
        for (int y = static_cast<int>(768 - b.maxY); y < static_cast<int>(768 - b.minY); ++y)
            for (int x = static_cast<int>(b.minX); x < static_cast<int>(b.maxX); ++x)
                if (x >= 0 && x < 1024 && y >= 0 && y < 768 && frame->alphaAt(x, y) > 0) ++covered;
        EXPECT_EQ(covered, 0) << p.file;
    }
}

}  // namespace

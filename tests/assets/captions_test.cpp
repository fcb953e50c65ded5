// The words drawn into the pack's pictures, found by their fill colours: each text keeps a margin
// inside the frame it is written in, and every line is tall enough to read on the smallest screens
// the game is played on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "support/pack_reader.h"

namespace {

// The least room between a text's ink and the inner edge of its frame, in picture pixels.
constexpr double kMargin = 6;

// The smallest text must be 12 px high on a 915 x 412 phone, where the 768 design points of the
// height are shown in 412 pixels, and 10 px in the 480 x 360 minimum window: a font size of
// max(12 * 768 / 412, 10 * 768 / 360) design points.
constexpr double kSmallestFontSize = std::max(12.0 * 768 / 412, 10.0 * 768 / 360);

// The font size a line of ink `rows` high was written at, in the pack's fonts (Liberation Sans):
// its letters reach up to the ascender (0.729 of the size) or the capitals (0.688), and down to
// the descender (0.212) when it has a letter that goes below the line. Antialiasing leaves about
// a row at the edges that is not the fill colour; it is counted back.
double fontSizeOf(const std::string& line, int rows) {
    const bool ascends = line.find_first_of("bdfhkl") != std::string::npos;
    const bool descends = line.find_first_of("gjpqy,") != std::string::npos;
    const double high = (ascends ? 0.729 : 0.688) + (descends ? 0.212 : 0);
    return (rows + 1) / high;
}

struct Box {
    double minX, minY, maxX, maxY;  // picture pixels, y downwards
};

struct Caption {
    std::string file;
    const char* what;
    Box frame;                       // the inner edge of the frame the words lie in
    std::vector<unsigned> fills;     // the words' fill colours, 0xRRGGBB
    double outline = 0;              // how far an outline reaches past the fill
    std::vector<std::string> lines;  // the lines, top to bottom; words side by side are one line
    double shownScale = 1;           // the scale at which the game shows the picture
};

void PrintTo(const Caption& c, std::ostream* os) { *os << c.file << " (" << c.what << ")"; }

std::string numbered(const char* pattern, int a, int b = 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

std::vector<Caption> captions() {
    std::vector<Caption> all = {
        {"Popup_pause.png",
         "pause popup",
         {19, 19, 421, 459},
         {0xFFD870, 0xF4E4C0},
         2.5,
         {"Paused", "Home Resume", "Levels Next"}},
        {"popup.png", "result popup", {19, 19, 401, 489}, {0xF4E4C0}, 1.5, {"Home Replay", "Locations Next"}},
        {"Popup_levelcompleted.png", "completed title", {32, 16, 428, 84}, {0xFFF4D0}, 3, {"Level Complete!"}},
        {"Popup_failed.png", "failed title", {32, 16, 428, 84}, {0xFFF4D0}, 3, {"Time's Up!"}},
        {"MainScreen_1.png", "banner: name", {53, 27, 547, 110}, {0xFFD870}, 3, {"VELDMOOR"}},
        {"MainScreen_1.png", "banner: tag line", {112, 114, 488, 158}, {0xFFF0D0}, 0, {"Hidden Object Mysteries"}},
        {"MainScreen_8.png",
         "info plate, between its studs",
         {26, 8, 314, 72},
         {0xFFE8B0},
         0,
         {"50 levels \xC2\xB7 5 locations"}},
        {"MainScreen_10.png", "free-hints badge", {8, 81, 112, 115}, {0xFFFFFF}, 1.5, {"FREE"}},
        {"gettips.png",
         "reward notice",
         {9, 9, 371, 121},
         {0xFFD870, 0xF0E0C8},
         2.5,
         {"+2 hints", "Thanks for watching!"}},
        {"playtips.png",
         "tutorial card",
         {150, 17, 463, 183},
         {0x8A2A20, 0x2A1C10},
         0,
         {"How to play", "Tap the hidden objects", "shown in the panel"}},
        {"Panel_Main.png", "panel: clock", {4, 24, 130, 70}, {0xFFE8B0}, 0, {"TIME"}},
        {"Panel_Main.png", "panel: level", {130, 24, 260, 70}, {0xFFE8B0}, 0, {"LEVEL"}},
        {"video.png", "video button's badge", {5, 58, 105, 98}, {0xFFFFFF}, 1.5, {"FREE"}, 0.7},
    };
    const char* names[] = {"Crime Case", "Crime City", "Hotel Mystery", "Investigation", "Dark Forest"};
    for (int b = 1; b <= 5; ++b) {
        // Between the card's picture frame and its outer edge.
        all.push_back({numbered("Bunch_%d.png", b),
                       "location card",
                       {6, 286, 294, 394},
                       {0xFFE8A0, 0xD8C8A8},
                       1.5,
                       {names[b - 1], numbered("Location %d \xC2\xB7 10 levels", b)}});
        for (int l = 1; l <= 10; ++l)
            all.push_back({numbered("Bunch_%d_Thumb_%d.png", b, l),
                           "level thumbnail's plate",
                           {41, 175, 195, 209},
                           {0xFFE8A0},
                           0,
                           {numbered("Level %d", l)}});
    }
    return all;
}

// The rows and columns of the frame where a pixel has one of the fill colours.
struct Ink {
    bool found = false;
    Box box{1e9, 1e9, -1e9, -1e9};
    std::vector<bool> rows;  // by row, from the frame's top
};

Ink findInk(const pack::Picture& p, const Caption& c) {
    Ink ink;
    const int x0 = std::max(0, static_cast<int>(c.frame.minX)), x1 = std::min(p.width, static_cast<int>(c.frame.maxX));
    const int y0 = std::max(0, static_cast<int>(c.frame.minY)), y1 = std::min(p.height, static_cast<int>(c.frame.maxY));
    ink.rows.assign(static_cast<std::size_t>(std::max(0, y1 - y0)), false);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            if (px[3] < 250) continue;
            const bool matches = std::any_of(c.fills.begin(), c.fills.end(), [&](unsigned fill) {
                return std::abs(px[0] - static_cast<int>((fill >> 16) & 0xFF)) <= 10 &&
                       std::abs(px[1] - static_cast<int>((fill >> 8) & 0xFF)) <= 10 &&
                       std::abs(px[2] - static_cast<int>(fill & 0xFF)) <= 10;
            });
            if (!matches) continue;
            ink.found = true;
            ink.box = {std::min<double>(ink.box.minX, x), std::min<double>(ink.box.minY, y),
                       std::max<double>(ink.box.maxX, x + 1), std::max<double>(ink.box.maxY, y + 1)};
            ink.rows[static_cast<std::size_t>(y - y0)] = true;
        }
    return ink;
}

// Heights of the runs of rows with ink: one run per line of text.
std::vector<int> lineHeights(const std::vector<bool>& rows) {
    std::vector<int> heights;
    int run = 0;
    for (bool r : rows) {
        if (r) {
            ++run;
        } else if (run > 0) {
            heights.push_back(run);
            run = 0;
        }
    }
    if (run > 0) heights.push_back(run);
    return heights;
}

class Captions : public ::testing::TestWithParam<Caption> {};

TEST_P(Captions, KeepAMarginInsideTheirFrameAndAreTallEnoughToRead) {
    const Caption& c = GetParam();
    SCOPED_TRACE(c.file + " (" + c.what + ")");
    std::string why;
    const auto picture = pack::decodePng(c.file, &why);
    ASSERT_TRUE(picture) << why;
    const Ink ink = findInk(*picture, c);
    ASSERT_TRUE(ink.found) << "no words in their colours inside the frame";

    const Box inked{ink.box.minX - c.outline, ink.box.minY - c.outline, ink.box.maxX + c.outline,
                    ink.box.maxY + c.outline};
    EXPECT_GE(inked.minX - c.frame.minX, kMargin) << "left";
    EXPECT_GE(inked.minY - c.frame.minY, kMargin) << "top";
    EXPECT_GE(c.frame.maxX - inked.maxX, kMargin) << "right";
    EXPECT_GE(c.frame.maxY - inked.maxY, kMargin) << "bottom";

    const std::vector<int> heights = lineHeights(ink.rows);
    ASSERT_EQ(heights.size(), c.lines.size()) << "lines of ink, top to bottom";
    for (std::size_t i = 0; i < heights.size(); ++i)
        EXPECT_GE(fontSizeOf(c.lines[i], heights[i]) * c.shownScale, kSmallestFontSize)
            << "\"" << c.lines[i] << "\", " << heights[i] << " pixels of ink high";
}

INSTANTIATE_TEST_SUITE_P(
    Pack, Captions, ::testing::ValuesIn(captions()), [](const ::testing::TestParamInfo<Caption>& param) {
        std::string name = param.param.file.substr(0, param.param.file.find('.')) + "_" + std::to_string(param.index);
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return name;
    });

}  // namespace

// Bunch 1: a detective's desk below a cork board of photos, clippings and red string.
#include <cmath>
#include "scene_kit.h"

namespace assetgen {

// Paints the scene from back to front: the wall and the framed cork board with its pinned papers,
// then the desk with papers, folders and mug rings, and a vignette last. boardBottom divides the
// two halves, and both the board's height and the desk's box follow from it. The pins' places are
// kept in a list while the papers are painted, because the string has to run over the papers and
// the pins over the string.
void paintCrimeCaseScene(cairo_t* cr, const SceneInput& in, Rng& rng) {
    const double boardBottom = 330;
    // Wall and the cork board in its wooden frame.
    verticalGradientRect(cr, 0, 0, 1024, boardBottom + 20, hex(0x3A3228), hex(0x2A241E));
    // The cork ends at 24 + 290 = 314 and its 14 pixel frame at 328, just above the desk's edge at
    // 330.
    const Box board{40, 24, 944, boardBottom - 40};
    cairo_rectangle(cr, board.x - 14, board.y - 14, board.w + 28, board.h + 28);
    fillAndOutline(cr, hex(0x6B4426), hex(0x2A1A10), 3);
    cairo_rectangle(cr, board.x, board.y, board.w, board.h);
    setColor(cr, hex(0xB88A56));
    cairo_fill(cr);
    for (int i = 0; i < 2600; ++i) {  // cork grain
        const double x = board.x + rng.uniform(0, board.w), y = board.y + rng.uniform(0, board.h);
        ellipsePath(cr, x, y, 1.4, 1.1);
        setColor(cr, rng.chance(0.5) ? hex(0x9A6E40) : hex(0xD0A470), 0.7);
        cairo_fill(cr);
    }
    // Photos, clippings and notes, each pinned; the string runs between the pins.
    std::vector<std::pair<double, double>> pins;
    const int items = 9 + rng.below(3);
    for (int i = 0; i < items; ++i) {
        // Each item gets its own share of the width and stays between 0.1 and 0.9 of it, so the
        // pins come out in order from left to right. With 9 items a share is 824 / 9, about 92
        // pixels, and neighbouring centres are at least 18 apart.
        const double cx = board.x + 60 + (board.w - 120) * (i + rng.uniform(0.1, 0.9)) / items;
        const double cy = board.y + rng.uniform(70, board.h - 70);
        const double turn = rng.uniform(-12, 12);
        const int what = rng.below(3);
        if (what == 0)
            photo(cr, cx, cy, 84, 100, turn, rng);
        else if (what == 1)
            paperSheet(cr, cx, cy, 96, 120, turn, hex(0xE8E0CC), rng);
        else
            paperSheet(cr, cx, cy, 70, 70, turn, hex(0xF2E27A), rng);
        pins.emplace_back(cx, cy - 42);
    }
    for (std::size_t i = 0; i + 1 < pins.size(); ++i) {
        // The string goes to the next pin or skips one. With 9 pins, i = 7 fails the first test,
        // so no chance is drawn and the string goes to pin 8. A skipped pin still starts its own
        // string, so none is left without one.
        const std::size_t j = (i + 2 < pins.size() && rng.chance(0.4)) ? i + 2 : i + 1;
        cairo_move_to(cr, pins[i].first, pins[i].second);
        cairo_line_to(cr, pins[j].first, pins[j].second);
        setColor(cr, hex(0xC01820), 0.9);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    scatterDecoys(cr, in, rng, {{board.x + 20, board.y + 30, board.w - 40, board.h - 60}}, 9, 38, 62, hex(0xB88A56),
                  0.2);
    for (auto& p : pins) pin(cr, p.first, p.second, hsv(rng.uniform(0, 360), 0.8, 0.85));

    // The desk: planks, a lamp's warm pool of light, papers, folders, a mug ring, pencils.
    woodPlanks(cr, {0, boardBottom, 1024, 768 - boardBottom}, hex(0x7A4A2A), false, rng);
    strokeLine(cr, 0, boardBottom, 1024, boardBottom, hex(0x2A1A10), 6);
    glow(cr, rng.chance(0.5) ? 160 : 860, 430, 380, hex(0xFFD890), 0.35);
    for (int i = 0; i < 7; ++i) {
        const double x = rng.uniform(80, 950), y = rng.uniform(400, 700);
        const double w = rng.uniform(110, 170), h = rng.uniform(140, 190), turn = rng.uniform(-30, 30);
        paperSheet(cr, x, y, w, h, turn, hex(0xEEE8DA), rng);
    }
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        const double x = rng.uniform(150, 870), y = rng.uniform(440, 640);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.uniform(-0.4, 0.4));
        roundedRect(cr, -110, -80, 90, 20, 4);
        fillAndOutline(cr, hex(0xD8B878), hex(0x6A5030), 2);
        // Painted after the tab and starting 10 pixels below its top, so the tab's lower half is
        // hidden and it seems to stick out from behind.
        cairo_rectangle(cr, -110, -70, 220, 150);
        fillAndOutline(cr, hex(0xD8B878), hex(0x6A5030), 2);
        centredText(cr, "CASE FILE", 0, -30, 26, Font::Bold, hex(0x8A2A20));
        cairo_rectangle(cr, -70, 0, 140, 34);
        setColor(cr, hex(0xEFE4C8));
        cairo_fill(cr);
        // The number depends on the level alone, so both folders show the same one: level 2 gives
        // 2 * 37 + 104 = 178.
        centredText(cr, "No. " + std::to_string(in.level * 37 + 104), 0, 17, 18, Font::Regular, hex(0x3A3028));
        cairo_restore(cr);
    }
    for (int i = 0; i < 3; ++i) {
        const double x = rng.uniform(100, 920), y = rng.uniform(420, 720);
        // cairo_arc draws a line from the current point if there is one. The stroke at the end of
        // each pass clears the path, so one ring is not joined to the next.
        cairo_arc(cr, x, y, 34, 0, 2 * M_PI);
        setColor(cr, hex(0x4A2A16), 0.45);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    scatterDecoys(cr, in, rng, {{30, boardBottom + 40, 964, 768 - boardBottom - 60}}, 30, 44, 90, hex(0x7A4A2A), 0.18);
    vignette(cr, 1024, 768, 0.55);
}

}  // namespace assetgen

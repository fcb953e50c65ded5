// Bunch 4: an investigation office: shelves of books and files, a pinned map, filing cabinets, a desk.
#include <cmath>
#include "scene_kit.h"

namespace assetgen {

namespace {

// Needs a box more than 40 wide and high, since the pins keep 20 from each edge.
void wallMap(cairo_t* cr, Box b, Rng& rng) {
    cairo_rectangle(cr, b.x - 8, b.y - 8, b.w + 16, b.h + 16);
    fillAndOutline(cr, hex(0x4A3420), hex(0x1A1008), 3);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    setColor(cr, hex(0x9AB8C8));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {  // land masses
        const double cx = b.x + rng.uniform(0.1, 0.9) * b.w, cy = b.y + rng.uniform(0.15, 0.85) * b.h;
        cairo_move_to(cr, cx + 40, cy);
        for (int k = 1; k <= 10; ++k) {
            // Ten corners 36 degrees apart, the tenth back at angle zero. The radius varies from
            // 18 to 48, then is stretched by 1.3 across and squeezed to 0.8 down, which gives
            // ragged shapes wider than they are tall.
            const double a = k * M_PI / 5, r = rng.uniform(18, 48);
            cairo_line_to(cr, cx + r * std::cos(a) * 1.3, cy + r * std::sin(a) * 0.8);
        }
        cairo_close_path(cr);
        fillAndOutline(cr, hex(0xD8C890), hex(0x8A7A50), 1.5);
    }
    for (double x = b.x; x < b.x + b.w; x += b.w / 8) strokeLine(cr, x, b.y, x, b.y + b.h, hex(0x6A8898), 0.8);
    for (double y = b.y; y < b.y + b.h; y += b.h / 5) strokeLine(cr, b.x, y, b.x + b.w, y, hex(0x6A8898), 0.8);
    double px = b.x + rng.uniform(20, b.w - 20), py = b.y + rng.uniform(20, b.h - 20);
    for (int i = 0; i < 5; ++i) {
        const double nx = b.x + rng.uniform(20, b.w - 20), ny = b.y + rng.uniform(20, b.h - 20);
        strokeLine(cr, px, py, nx, ny, hex(0xC01820), 2);
        // The pin goes on the start of the line just drawn, after the line that arrived there in
        // the previous pass, so it covers both thread ends. Five lines join six points, which is
        // why the last pin is left to follow the loop.
        pin(cr, px, py, hex(0xE03030));
        px = nx;
        py = ny;
    }
    pin(cr, px, py, hex(0xE03030));
}

void cabinet(cairo_t* cr, Box b) {
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    fillAndOutline(cr, hex(0x6A7480), hex(0x2A3038), 3);
    // A box 300 high gives drawers of 75, each with a front of 61 and a strip of 14 between
    // fronts. The label and handle sit at fixed offsets down to 48, so a drawer must be at least
    // 54 high, and the box 216, to contain them.
    const double drawer = b.h / 4;
    for (int i = 0; i < 4; ++i) {
        const double y = b.y + i * drawer;
        cairo_rectangle(cr, b.x + 8, y + 8, b.w - 16, drawer - 14);
        fillAndOutline(cr, hex(0x7A8490), hex(0x2A3038), 2);
        cairo_rectangle(cr, b.x + b.w / 2 - 18, y + 18, 36, 14);
        fillAndOutline(cr, hex(0xF0EAD8), hex(0x2A3038), 1);
        roundedRect(cr, b.x + b.w / 2 - 20, y + 40, 40, 8, 3);
        fillAndOutline(cr, hex(0xB8C0C8), hex(0x2A3038), 1.5);
    }
}

}  // namespace

void paintOfficeScene(cairo_t* cr, const SceneInput& in, Rng& rng) {
    const Rgb wall = hsv(rng.uniform(190, 220), 0.25, 0.42);
    verticalGradientRect(cr, 0, 0, 1024, 768, wall, darker(wall, 0.35));
    // Window with blinds letting in stripes of light.
    const double winX = 470 + rng.uniform(-40, 40);
    cairo_rectangle(cr, winX, 40, 190, 200);
    fillAndOutline(cr, hex(0xC8D8E0), hex(0x2A2A2A), 6);
    // Slats of 8 every 14 leave strips of 6 where the pane shows through. The last starts at 230
    // and ends at 238, just above the window's lower edge.
    for (double y = 48; y < 236; y += 14) {
        cairo_rectangle(cr, winX + 4, y, 182, 8);
        setColor(cr, hex(0xE8E0C8));
        cairo_fill(cr);
    }
    // This one choice also places the map, the cabinet and two of the decoy areas below, so a
    // change to one layout needs its mirror checked. Shelves on the left span 20 to 384 with the
    // cabinet at 820; on the right they span 640 to 1004 with the cabinet at 420.
    const bool shelvesLeft = rng.chance(0.5);
    const double shelfX = shelvesLeft ? 20 : 640;
    cairo_rectangle(cr, shelfX, 20, 364, 560);
    fillAndOutline(cr, hex(0x5A3A22), hex(0x1E120A), 4);
    std::vector<Box> shelfGaps;
    for (int s = 0; s < 4; ++s) {
        // The boards lie at 150, 285, 420 and 555. Each recess is 124 high and its books at most
        // 110, so at least 14 stays open above them.
        const double y = 150 + s * 135;
        cairo_rectangle(cr, shelfX + 12, y - 124, 340, 124);
        setColor(cr, hex(0x2E1E12));
        cairo_fill(cr);
        bookRow(cr, shelfX + 14, shelfX + 350, y, 110, rng);
        cairo_rectangle(cr, shelfX + 6, y, 352, 12);
        fillAndOutline(cr, hex(0x6A4628), hex(0x1E120A), 2);
        // Only noted here and filled near the end of the scene. The band runs from 60 to 20 above
        // the board, so decoys are placed in front of the books.
        shelfGaps.push_back({shelfX + 30, y - 60, 300, 40});
    }
    wallMap(cr, {shelvesLeft ? 700.0 : 60.0, 60, 270, 180}, rng);
    cabinet(cr, {shelvesLeft ? 820.0 : 420.0, 290, 170, 300});
    // The desk with files and folders.
    cairo_rectangle(cr, 0, 560, 1024, 208);
    // The desk starts at 560, above the feet of the shelves at 580 and the cabinet at 590, so
    // painting it now puts it in front of both.
    setColor(cr, hex(0x4A2E1A));
    cairo_fill(cr);
    woodPlanks(cr, {0, 560, 1024, 208}, hex(0x6A4426), false, rng);
    for (int i = 0; i < 5; ++i) {
        // Saved and restored for each folder, since translations and rotations would otherwise
        // pile up from one to the next.
        cairo_save(cr);
        const double x = rng.uniform(80, 940), y = rng.uniform(600, 720);
        cairo_translate(cr, x, y);
        // In radians, about 20 degrees either way, whereas paperSheet below takes degrees.
        cairo_rotate(cr, rng.uniform(-0.35, 0.35));
        const Rgb folder = rng.chance(0.5) ? hex(0xD8B878) : hsv(rng.uniform(0, 360), 0.4, 0.7);
        cairo_rectangle(cr, -80, -55, 160, 110);
        fillAndOutline(cr, folder, darker(folder, 0.5), 2);
        // The tab reaches from -66 to -50 and so overlaps the folder's top edge at -55, which
        // joins the two.
        roundedRect(cr, -80, -66, 60, 16, 4);
        fillAndOutline(cr, folder, darker(folder, 0.5), 2);
        cairo_rectangle(cr, -50, -20, 100, 22);
        setColor(cr, hex(0xF2ECDC));
        cairo_fill(cr);
        centredText(cr, rng.chance(0.5) ? "EVIDENCE" : "TOP SECRET", 0, -9, 13, Font::Bold, hex(0xA02020));
        cairo_restore(cr);
    }
    for (int i = 0; i < 4; ++i) {
        const double x = rng.uniform(60, 960), y = rng.uniform(600, 730), turn = rng.uniform(-25, 25);
        paperSheet(cr, x, y, 110, 140, turn, hex(0xEEE8DA), rng);
    }
    // The 14 decoys are shared among the four shelves at random, so a shelf may get several or
    // none.
    scatterDecoys(cr, in, rng, shelfGaps, 14, 36, 60, hex(0x2E1E12), 0.15);
    // Placed from 250 to 280, just above the cabinet's top at 290.
    scatterDecoys(cr, in, rng, {{shelvesLeft ? 820.0 : 420.0, 250, 170, 30}}, 3, 36, 56, wall, 0.1);
    scatterDecoys(cr, in, rng, {{30, 590, 964, 150}}, 20, 44, 88, hex(0x6A4426), 0.15);
    // The stretch of wall beside the shelves: 400 to 800 when they are on the left, 20 to 420 when
    // they are on the right.
    scatterDecoys(cr, in, rng, {{shelvesLeft ? 400.0 : 20.0, 260, 400, 280}}, 8, 36, 60, wall, 0.2);
    vignette(cr, 1024, 768, 0.55);
}

}  // namespace assetgen

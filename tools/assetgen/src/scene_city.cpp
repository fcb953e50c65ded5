// Bunch 2: a city street at night, with lit windows, shop signs and street lamps.
#include <cmath>
#include "scene_kit.h"

namespace assetgen {

// Paints the whole street from back to front on a 1024 x 768 area: sky, stars and moon, far
// skyline, near buildings with their shops, pavement, road and lamps, then decoys and a vignette
// over everything. While the near buildings are painted, places on their roofs and windows are
// gathered in a list that the first scattering of decoys uses. Each random choice comes from the
// one generator, so adding, removing or moving a draw changes whatever is drawn after it.
void paintCityScene(cairo_t* cr, const SceneInput& in, Rng& rng) {
    const double hue = 230 + rng.uniform(-15, 25);
    verticalGradientRect(cr, 0, 0, 1024, 560, hsv(hue, 0.7, 0.12), hsv(hue + 30, 0.5, 0.38));
    for (int i = 0; i < 140; ++i) {
        // Declarators separated by commas are evaluated left to right, so x is drawn before y with
        // every compiler.
        const double x = rng.uniform(0, 1024), y = rng.uniform(0, 380);
        ellipsePath(cr, x, y, 1.2, 1.2);
        setColor(cr, {1, 1, 0.9}, rng.uniform(0.3, 0.9));
        cairo_fill(cr);
    }
    const double moonX = rng.uniform(120, 900);
    glow(cr, moonX, 90, 120, hex(0xFFF4D0), 0.35);
    ellipsePath(cr, moonX, 90, 38, 38);
    setColor(cr, hex(0xF6F0DA));
    cairo_fill(cr);
    // Far skyline, then near buildings.
    for (double x = -20; x < 1024;) {
        const double w = rng.uniform(50, 110), h = rng.uniform(180, 360);
        cairo_rectangle(cr, x, 560 - h, w, h);
        setColor(cr, hsv(hue, 0.4, 0.18));
        cairo_fill(cr);
        // Each cell of the window grid takes one draw whether it is lit or not, so a change to the
        // spacing also shifts the near buildings that follow.
        for (double wy = 560 - h + 12; wy < 540; wy += 22)
            for (double wx = x + 8; wx < x + w - 10; wx += 16)
                if (rng.chance(0.3)) {
                    cairo_rectangle(cr, wx, wy, 7, 10);
                    setColor(cr, hex(0xFFD870), 0.7);
                    cairo_fill(cr);
                }
        // The step is at least 50 - 10 = 40, so the loop ends. A negative gap lets the next
        // building overlap this one.
        x += w + rng.uniform(-10, 10);
    }
    std::vector<Box> ledges;
    const char* signs[] = {"HOTEL", "CAFE", "BAR", "DINER", "JAZZ", "BANK"};
    for (double x = -30; x < 1024;) {
        const double w = rng.uniform(170, 260), h = rng.uniform(330, 470);
        const double top = 600 - h;
        const Rgb wall = randomHsv(rng, {0, 40}, {0.35, 0.6}, {0.22, 0.36});
        cairo_rectangle(cr, x, top, w, h);
        fillAndOutline(cr, wall, darker(wall, 0.6), 2);
        for (double by = top + 6; by < 600; by += 10) {  // brick courses
            strokeLine(cr, x, by, x + w, by, darker(wall, 0.25), 1);
        }
        cairo_rectangle(cr, x - 6, top - 12, w + 12, 14);
        fillAndOutline(cr, darker(wall, 0.3), darker(wall, 0.7), 2);
        // A strip 30 high over the roof line, ending at top - 10, 2 pixels below the upper edge of
        // the cornice, so that things placed there appear to stand on the roof.
        ledges.push_back({x + 10, top - 40, w - 20, 30});
        // A row can start just above 470 and reach down to 528. The awning from 490 and the shop
        // window from 524 are painted later and cover what hangs into them.
        for (double wy = top + 30; wy < 470; wy += 86) {
            // The test keeps each window's right edge more than 10 pixels inside the wall: a 170
            // wide building gets two columns, at 22 and 92, and a 260 wide one a third at 162.
            for (double wx = x + 22; wx + 44 < x + w - 10; wx += 70) {
                litWindow(cr, {wx, wy, 44, 58}, rng.chance(0.55), rng);
                cairo_rectangle(cr, wx - 6, wy + 60, 56, 6);
                setColor(cr, darker(wall, 0.4));
                cairo_fill(cr);
                ledges.push_back({wx, wy + 40, 44, 20});
            }
        }
        // Shop front with an awning and a sign.
        const Rgb awning = hsv(rng.uniform(0, 360), 0.7, 0.6);
        cairo_move_to(cr, x + 6, 490);
        cairo_line_to(cr, x + w - 6, 490);
        cairo_line_to(cr, x + w + 4, 520);
        cairo_line_to(cr, x - 4, 520);
        cairo_close_path(cr);
        fillAndOutline(cr, awning, darker(awning, 0.6), 2);
        for (double sx = x + 10; sx < x + w - 10; sx += 24) {
            cairo_rectangle(cr, sx, 490, 12, 30);
            setColor(cr, lighter(awning, 0.5), 0.6);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, x + 16, 524, w - 32, 76);
        setColor(cr, hex(0xE8B860), 0.8);
        cairo_fill(cr);
        roundedRect(cr, x + w / 2 - 60, 448, 120, 34, 6);
        fillAndOutline(cr, hex(0x1A1A28), hex(0xFF5A8A), 3);
        // The bound must match the number of entries in signs, since below(6) gives 0 to 5.
        centredText(cr, signs[rng.below(6)], x + w / 2, 465, 22, Font::Bold, hex(0xFF9AC0));
        x += w + rng.uniform(4, 20);
    }
    // Pavement and road.
    cairo_rectangle(cr, 0, 600, 1024, 60);
    setColor(cr, hex(0x5A5A62));
    cairo_fill(cr);
    for (double x = 0; x < 1024; x += 64) strokeLine(cr, x, 600, x - 20, 660, hex(0x44444A), 2);
    cairo_rectangle(cr, 0, 660, 1024, 108);
    setColor(cr, hex(0x26262C));
    cairo_fill(cr);
    for (double x = 20; x < 1024; x += 120) {
        cairo_rectangle(cr, x, 712, 60, 8);
        setColor(cr, hex(0xE8D070), 0.8);
        cairo_fill(cr);
    }
    for (int i = 0; i < 4; ++i) {
        // The lamps stand 280 apart and each shifts by at most 30, so two neighbours stay at least
        // 220 apart.
        const double lx = 90 + i * 280 + rng.uniform(-30, 30);
        cairo_rectangle(cr, lx - 4, 330, 8, 300);
        fillAndOutline(cr, hex(0x2A2A30), hex(0x101014), 2);
        cairo_move_to(cr, lx - 18, 330);
        cairo_line_to(cr, lx + 18, 330);
        cairo_line_to(cr, lx + 10, 300);
        cairo_line_to(cr, lx - 10, 300);
        cairo_close_path(cr);
        fillAndOutline(cr, hex(0xFFE8A0), hex(0x101014), 2);
        glow(cr, lx, 320, 150, hex(0xFFD890), 0.35);
    }
    scatterDecoys(cr, in, rng, ledges, 20, 30, 54, hsv(hue, 0.3, 0.5), 0.2);
    // This box runs from y 560 to 720, over the foot of the shop fronts, the pavement and the
    // upper part of the road.
    scatterDecoys(cr, in, rng, {{20, 560, 984, 160}}, 16, 44, 86, hex(0x5A5A62), 0.15);
    vignette(cr, 1024, 768, 0.5);
}

}  // namespace assetgen

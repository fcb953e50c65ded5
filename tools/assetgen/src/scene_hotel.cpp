// Bunch 3: a hotel lobby: patterned wallpaper, paintings, a chandelier, the reception desk, plants.
#include <cmath>
#include "scene_kit.h"

namespace assetgen {

namespace {

// Both curves pull towards points 14 out but bulge only three quarters as far, to 10.5, so the
// rings at 14 with radius 7 cross the lozenge's edges. The whole motif spans 42 across and 44
// down.
void damask(cairo_t* cr, double x, double y, Rgb c) {
    // One motif of the wallpaper: a lozenge with curls.
    cairo_move_to(cr, x, y - 22);
    cairo_curve_to(cr, x + 14, y - 8, x + 14, y + 8, x, y + 22);
    cairo_curve_to(cr, x - 14, y + 8, x - 14, y - 8, x, y - 22);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        // cairo_arc joins itself to a current point if there is one. The fill above and the stroke
        // in each pass empty the path, so no stray line links the lozenge and the two rings.
        cairo_arc(cr, x + side * 14, y, 7, 0, 2 * M_PI);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void painting(cairo_t* cr, Box b, Rng& rng) {
    // The frame is a full rectangle 12 larger on each side; the picture painted next covers its
    // middle.
    cairo_rectangle(cr, b.x - 12, b.y - 12, b.w + 24, b.h + 24);
    fillAndOutline(cr, hex(0xC9A23C), hex(0x6A5018), 3);
    const Rgb sky = hsv(rng.uniform(180, 230), 0.4, 0.75);
    verticalGradientRect(cr, b.x, b.y, b.w, b.h, sky, lighter(sky, 0.4));
    cairo_move_to(cr, b.x, b.y + b.h);
    // Eleven ridge points, from t = 0 to 1. The small slack in the bound keeps the last one
    // whatever rounding the repeated 0.1 builds up, so the ridge reaches the right edge before the
    // path drops to the corner.
    for (double t = 0; t <= 1.0001; t += 0.1) cairo_line_to(cr, b.x + t * b.w, b.y + b.h * rng.uniform(0.45, 0.7));
    cairo_line_to(cr, b.x + b.w, b.y + b.h);
    cairo_close_path(cr);
    setColor(cr, hsv(rng.uniform(80, 140), 0.45, 0.45));
    cairo_fill(cr);
}

}  // namespace

// Paints strictly from back to front, with nothing clipped, so moving a block changes what hides
// what. The draws from rng are just as ordered: one more or one fewer shifts everything random
// after it.
void paintHotelScene(cairo_t* cr, const SceneInput& in, Rng& rng) {
    const Rgb wall = randomHsv(rng, {330, 380}, {0.45, 0.6}, {0.35, 0.45});
    cairo_rectangle(cr, 0, 0, 1024, 470);
    setColor(cr, wall);
    cairo_fill(cr);
    for (double x = 0; x < 1024; x += 64) {
        cairo_rectangle(cr, x, 0, 30, 470);
        setColor(cr, lighter(wall, 0.06));
        cairo_fill(cr);
    }
    // Even rows centre on the 30 wide stripes (0 + 15) and odd rows on the gaps between them (32 +
    // 15 = 47, halfway from 30 to 64). The bound goes past 1024 so that the even rows' motif at
    // 1039 still shows its left edge.
    for (int row = 0; row < 9; ++row)
        for (double x = (row % 2) * 32; x < 1060; x += 64) damask(cr, x + 15, 30 + row * 52, darker(wall, 0.22));
    // Wainscot panels and the floor of chequered marble.
    woodPlanks(cr, {0, 400, 1024, 80}, hex(0x5A3420), true, rng);
    // The rail hides the seam where the panels start at 400. The wallpaper runs on to 470
    // underneath them, so no gap can show.
    strokeLine(cr, 0, 400, 1024, 400, hex(0xC9A23C), 5);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 17; ++col) {
            // Odd rows shift left by half a tile, which is why there are 17 columns: the last then
            // ends at 1056 instead of leaving 32 bare. Six rows of 48 fill 480 to 768 exactly.
            cairo_rectangle(cr, col * 64 - (row % 2) * 32, 480 + row * 48, 64, 48);
            setColor(cr, (row + col) % 2 ? hex(0xE8E0D0) : hex(0x3A3030));
            cairo_fill(cr);
        }
    // A strip centred on 512 that widens from 144 to 376 as it nears the viewer, to suggest depth.
    cairo_move_to(cr, 440, 480);
    cairo_line_to(cr, 584, 480);
    cairo_line_to(cr, 700, 768);
    cairo_line_to(cr, 324, 768);
    cairo_close_path(cr);
    fillAndOutline(cr, hex(0x8A1A22), hex(0xC9A23C), 4);

    // Two or three pictures, each in its own slot of 440 or 293. A frame is 174 wide and shifts by
    // up to 100, so 274 at most stays within the narrower slot and neighbours don't touch.
    const int frames = 2 + rng.below(2);
    for (int i = 0; i < frames; ++i)
        painting(cr, {60.0 + i * (880.0 / frames) + rng.uniform(0, 100), 90, 150, 110}, rng);
    // The chandelier: arms, candles and their light.
    const double cx = 512 + rng.uniform(-120, 120);
    strokeLine(cr, cx, 0, cx, 70, hex(0x6A5018), 4);
    // The glow goes down before the ring and candles, which would otherwise be washed out by it.
    glow(cr, cx, 110, 260, hex(0xFFE0A0), 0.4);
    ellipsePath(cr, cx, 110, 110, 22);
    cairo_set_line_width(cr, 6);
    setColor(cr, hex(0xC9A23C));
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        const double x = cx - 100 + i * 33.3;
        cairo_rectangle(cr, x - 4, 80, 8, 22);
        fillAndOutline(cr, hex(0xF4EEDC), hex(0x6A5018), 1.5);
        ellipsePath(cr, x, 74, 4, 7);
        setColor(cr, hex(0xFFC040));
        cairo_fill(cr);
    }
    // Reception desk with its top as a ledge, plants, a sofa.
    const double deskX = rng.chance(0.5) ? 600 : 90;
    cairo_rectangle(cr, deskX, 380, 340, 190);
    fillAndOutline(cr, hex(0x6A3A1E), hex(0x2A1408), 3);
    // Four panels of 60 with 20 between them and at both ends: 4 * 60 + 5 * 20 = 340, the width of
    // the desk.
    for (double px = deskX + 20; px < deskX + 320; px += 80) {
        cairo_rectangle(cr, px, 410, 60, 140);
        fillAndOutline(cr, hex(0x7A4626), hex(0x2A1408), 2);
    }
    cairo_rectangle(cr, deskX - 12, 366, 364, 18);
    fillAndOutline(cr, hex(0x3A2010), hex(0x1A0C04), 2);
    centredText(cr, "RECEPTION", deskX + 170, 395, 20, Font::Bold, hex(0xE0C060));
    // The sofa takes the side the desk left free: desk 600 to 940 gives sofa 150 to 390, desk 90
    // to 430 gives sofa 680 to 920.
    const double sofaX = deskX > 300 ? 150 : 680;
    roundedRect(cr, sofaX, 470, 240, 110, 30);
    fillAndOutline(cr, hex(0x2A5A4A), hex(0x10241C), 3);
    roundedRect(cr, sofaX + 20, 520, 200, 70, 16);
    fillAndOutline(cr, hex(0x346A58), hex(0x10241C), 3);
    for (double px : {30.0, 994.0}) {
        cairo_move_to(cr, px - 30, 560);
        cairo_line_to(cr, px + 30, 560);
        cairo_line_to(cr, px + 22, 620);
        cairo_line_to(cr, px - 22, 620);
        cairo_close_path(cr);
        fillAndOutline(cr, hex(0xA0603A), hex(0x40200C), 2);
        for (int l = 0; l < 9; ++l) {
            const IconKind& leaf = iconNamed("leaf");
            IconStyle st = variedStyle(leaf, rng);
            // Only the main colour is replaced, to hold the leaves to greens; the rest of the
            // varied style stays.
            st.main = hsv(rng.uniform(90, 140), 0.6, 0.45);
            const double x = px + rng.uniform(-50, 50), y = 540 - rng.uniform(0, 120);
            // The values are drawn into constants first because the order in which a call's
            // arguments are evaluated is not fixed, and the same seed could then give another
            // picture.
            const double size = rng.uniform(40, 70), turn = rng.uniform(-90, 90);
            drawIcon(cr, leaf, st, x, y, size, turn);
        }
    }
    // Each group is tinted with the colour behind it: desk wood, wall, then floor. This first box
    // ends at 366, the top of the ledge, so its decoys are placed along the desk.
    scatterDecoys(cr, in, rng, {{deskX, 320, 340, 46}}, 6, 36, 58, hex(0x6A3A1E), 0.1);
    scatterDecoys(cr, in, rng, {{20, 170, 984, 200}}, 10, 34, 56, wall, 0.22);
    scatterDecoys(cr, in, rng, {{20, 480, 984, 260}}, 22, 44, 86, hex(0x807070), 0.15);
    // Last, so that the decoys darken towards the edges with everything else.
    vignette(cr, 1024, 768, 0.5);
}

}  // namespace assetgen

// Drawings of household things and trinkets.
#include <cmath>
#include "icons.h"

namespace assetgen {

// Builds vector icons with cairo around the origin, reaching about 48 units each way, with y
// pointing down. The functions do not call one another; what they have in common is the context
// passed in and a style whose main, accent and line colours recolour the drawing, while materials
// such as flame, tea or cork use fixed colours. Pieces are laid from back to front, and the
// overlaps are deliberate: they hide the ends of the pieces beneath. Context settings outlast a
// piece, so a function that picks the even-odd rule for a ring returns to winding afterwards.
void paintCandle(cairo_t* cr, const IconStyle& s) {
    ellipsePath(cr, 0, 40, 34, 8);
    shape(cr, s.accent, s);
    // The foot of the candle, at y = 38, falls inside the dish painted before it, which spans y =
    // 32 to 48, so the candle stands on the dish.
    cairo_move_to(cr, -14, -18);
    cairo_line_to(cr, 14, -18);
    cairo_line_to(cr, 14, 38);
    cairo_line_to(cr, -14, 38);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    // A drip of wax down the side.
    cairo_move_to(cr, 4, -18);
    // The drip is left open along the top. Filling joins the last point (14, -18) to the first (4,
    // -18) by itself.
    cairo_curve_to(cr, 4, -8, 10, -6, 10, 4);
    cairo_curve_to(cr, 10, 8, 14, 8, 14, -18);
    setColor(cr, lighter(s.main, 0.45));
    cairo_fill(cr);
    strokeLine(cr, 0, -18, 0, -26, s.line, 2.5);
    // The flame's base at y = -24 overlaps the wick, which ends at -26, so no gap opens between
    // them.
    cairo_move_to(cr, 0, -48);
    cairo_curve_to(cr, 10, -36, 9, -26, 0, -24);
    cairo_curve_to(cr, -9, -26, -10, -36, 0, -48);
    cairo_close_path(cr);
    fillAndOutline(cr, hex(0xFFB428), hex(0xC0581A), 2);
    ellipsePath(cr, 0, -31, 3.5, 6);
    setColor(cr, hex(0xFFF4B0));
    cairo_fill(cr);
}

void paintTeacup(cairo_t* cr, const IconStyle& s) {
    ellipsePath(cr, -4, 30, 44, 10);
    shape(cr, s.main, s);
    // The handle's ring starts at x = 16. The cup is painted next, and its wall, at x = 28 by the
    // rim, covers the inner part so that the handle seems to grow out of it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipsePath(cr, 30, 2, 14, 12);
    ellipsePath(cr, 30, 2, 8, 6);
    shape(cr, s.main, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, -36, -16);
    cairo_line_to(cr, 28, -16);
    cairo_curve_to(cr, 28, 10, 16, 26, -4, 26);
    cairo_curve_to(cr, -24, 26, -36, 10, -36, -16);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    // Centred on -4 with a radius of 32, the tea spans x = -36 to 28, exactly the cup's rim. Move
    // the rim and the tea together.
    ellipsePath(cr, -4, -16, 32, 6);
    shape(cr, hex(0x8A4A22), s);
    // Narrower than the rim because the wall curves inwards: at the stripe's lower edge, y = 2,
    // the wall is at about x = 25.6 and the stripe stops at 25.
    cairo_rectangle(cr, -33, -4, 58, 6);
    setColor(cr, s.accent);
    cairo_fill(cr);
    for (double x : {-14.0, 4.0}) {
        cairo_move_to(cr, x, -26);
        // The two control points pull to opposite sides, which bends each wisp of steam into an S.
        cairo_curve_to(cr, x - 6, -32, x + 6, -38, x, -46);
        setColor(cr, {0.6, 0.6, 0.6}, 0.7);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void paintUmbrella(cairo_t* cr, const IconStyle& s) {
    // The shaft begins at y = -10, above the rim at -4, so that the dome painted later hides its
    // upper end.
    cairo_move_to(cr, 0, -10);
    cairo_line_to(cr, 0, 34);
    cairo_curve_to(cr, 0, 46, 16, 46, 16, 36);
    setColor(cr, s.line);
    cairo_set_line_width(cr, 7);
    // The wide stroke keeps the path for the narrower one, which leaves 1.5 units of the line
    // colour on both sides.
    cairo_stroke_preserve(cr);
    setColor(cr, s.accent);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A dome with a scalloped rim of four panels.
    cairo_move_to(cr, -46, -4);
    cairo_curve_to(cr, -44, -40, 44, -40, 46, -4);
    // The dome's curve ends at the right, so the panels must run from right to left. For i = 3 the
    // panel goes from x = 46 to 23, and for i = 0 from -23 to -46, where the outline began.
    // Counting upwards would make the path cross itself.
    for (int i = 3; i >= 0; --i) {
        const double x0 = -46 + 23 * (i + 1), x1 = -46 + 23 * i;
        cairo_curve_to(cr, x0 - 6, -12, x1 + 6, -12, x1, -4);
    }
    cairo_close_path(cr);
    shape(cr, s.main, s);
    for (double x : {-23.0, 0.0, 23.0}) {
        cairo_move_to(cr, x * 0.45, -36);
        // The ribs end at x = -23, 0 and 23, the joints between the four panels.
        cairo_line_to(cr, x, -4);
        setColor(cr, darker(s.main, 0.35));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    strokeLine(cr, 0, -36, 0, -46, s.line, 4);
}

void paintBottle(cairo_t* cr, const IconStyle& s) {
    // The cork ends at y = -36, exactly where the neck begins.
    roundedRect(cr, -7, -48, 14, 12, 3);
    shape(cr, hex(0xA8784A), s);
    cairo_move_to(cr, -8, -36);
    cairo_line_to(cr, 8, -36);
    cairo_line_to(cr, 8, -18);
    cairo_curve_to(cr, 22, -12, 22, -6, 22, 0);
    cairo_line_to(cr, 22, 40);
    cairo_curve_to(cr, 22, 46, -22, 46, -22, 40);
    cairo_line_to(cr, -22, 0);
    cairo_curve_to(cr, -22, -6, -22, -12, -8, -18);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    roundedRect(cr, -18, 6, 36, 22, 2);
    shape(cr, s.accent, s);
    strokeLine(cr, -11, 14, 11, 14, darker(s.accent, 0.5), 2);
    strokeLine(cr, -8, 20, 8, 20, darker(s.accent, 0.5), 2);
    // The shine is painted last, so it runs over the label as well as the glass, and at 35 percent
    // the label still shows through.
    roundedRect(cr, -16, -6, 5, 44, 2);
    setColor(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

void paintBook(cairo_t* cr, const IconStyle& s) {
    // Pages showing at the side and the bottom.
    cairo_move_to(cr, -30, -38);
    cairo_line_to(cr, 34, -38);
    cairo_line_to(cr, 40, -32);
    cairo_line_to(cr, 40, 44);
    cairo_line_to(cr, -24, 44);
    cairo_close_path(cr);
    shape(cr, hex(0xF2EAD4), s);
    // The cover ends at x = 32 and the pages at 40, so x = 36 is the middle of the visible strip.
    // The four marks start at y = -28, -10, 8 and 26.
    for (int i = 0; i < 4; ++i) strokeLine(cr, 36, -28 + i * 18, 36, -20 + i * 18, hex(0xBEB49A), 1.5);
    roundedRect(cr, -36, -44, 68, 82, 4);
    shape(cr, s.main, s);
    cairo_rectangle(cr, -36, -44, 12, 82);
    shape(cr, darker(s.main, 0.25), s);
    roundedRect(cr, -14, -28, 38, 20, 2);
    shape(cr, s.accent, s);
    strokeLine(cr, -8, -18, 18, -18, darker(s.accent, 0.5), 2);
    // The two bands run from x = -36 to -24, the full width of the spine.
    strokeLine(cr, -36, 16, -24, 16, s.accent, 3);
    strokeLine(cr, -36, 24, -24, 24, s.accent, 3);
}

void paintTopHat(cairo_t* cr, const IconStyle& s) {
    ellipsePath(cr, 0, 30, 48, 13);
    shape(cr, s.main, s);
    // The crown widens from 28 at the brim to 32 at the top. Its lower edge bulges to y = 34.5,
    // which is still on the brim, whose ellipse ends at 43.
    cairo_move_to(cr, -28, 30);
    cairo_line_to(cr, -32, -38);
    cairo_curve_to(cr, -20, -46, 20, -46, 32, -38);
    cairo_line_to(cr, 28, 30);
    cairo_curve_to(cr, 14, 36, -14, 36, -28, 30);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    // The ribbon follows the slanted sides: at y = 14 the crown is about 28.9 wide on each side of
    // the centre, and at y = 28 about 28.1. A change to the crown's slope needs new corners here.
    cairo_move_to(cr, -29, 14);
    cairo_line_to(cr, 29, 14);
    cairo_line_to(cr, 28, 28);
    cairo_curve_to(cr, 14, 33, -14, 33, -28, 28);
    cairo_close_path(cr);
    shape(cr, s.accent, s);
    cairo_rectangle(cr, -22, -34, 6, 44);
    setColor(cr, {1, 1, 1}, 0.18);
    cairo_fill(cr);
}

void paintLantern(cairo_t* cr, const IconStyle& s) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipsePath(cr, 0, -42, 9, 7);
    ellipsePath(cr, 0, -42, 5, 3.5);
    shape(cr, s.main, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, -12, -36);
    cairo_line_to(cr, 12, -36);
    cairo_line_to(cr, 28, -24);
    cairo_line_to(cr, -28, -24);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    roundedRect(cr, -22, -24, 44, 54, 4);
    shape(cr, s.accent, s);
    ellipsePath(cr, 0, 4, 10, 16);
    setColor(cr, hex(0xFFF6C8));
    cairo_fill(cr);
    // The bars come after the glow, so the middle one passes in front of the flame. The base that
    // follows starts at y = 28 and covers their lower ends at 30.
    for (double x : {-22.0, 0.0, 22.0}) strokeLine(cr, x, -24, x, 30, s.main, 4);
    roundedRect(cr, -28, 28, 56, 10, 3);
    shape(cr, s.main, s);
}

void paintBell(cairo_t* cr, const IconStyle& s) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipsePath(cr, 0, -42, 8, 7);
    ellipsePath(cr, 0, -42, 4, 3);
    shape(cr, s.main, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The clapper is painted before the bell. It spans y = 25 to 43 and the bell ends at 30, so
    // just its lower part hangs out.
    ellipsePath(cr, 0, 34, 9, 9);
    shape(cr, s.accent, s);
    cairo_move_to(cr, 0, -36);
    cairo_curve_to(cr, 22, -36, 26, -20, 26, 2);
    cairo_curve_to(cr, 26, 16, 38, 22, 40, 30);
    cairo_line_to(cr, -40, 30);
    cairo_curve_to(cr, -38, 22, -26, 16, -26, 2);
    cairo_curve_to(cr, -26, -20, -22, -36, 0, -36);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    strokeLine(cr, -30, 20, 30, 20, darker(s.main, 0.3), 2.5);
    ellipsePath(cr, -13, -12, 4, 14);
    setColor(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
}

void paintScissors(cairo_t* cr, const IconStyle& s) {
    // Two blades crossing at a pivot, the finger loops below.
    for (int side : {-1, 1}) {
        // Saving and restoring in each pass keeps the turns from adding up: one blade is turned by
        // -0.32 and the other by 0.32 radians, about 18 degrees, both from the upright position.
        cairo_save(cr);
        cairo_rotate(cr, side * 0.32);
        cairo_move_to(cr, -4, 8);
        cairo_line_to(cr, -1, -48);
        cairo_line_to(cr, 6, -20);
        cairo_line_to(cr, 5, 8);
        cairo_close_path(cr);
        shape(cr, s.main, s);
        cairo_restore(cr);
    }
    for (int side : {-1, 1}) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        ellipsePath(cr, side * 18, 30, 14, 12);
        ellipsePath(cr, side * 18, 30, 8, 6);
        shape(cr, s.accent, s);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        strokeLine(cr, side * 4, 6, side * 12, 19, s.line, 8);
        // The second line over the same points is narrower, which leaves 2 units of the line
        // colour on both sides of the arm.
        strokeLine(cr, side * 4, 6, side * 12, 19, s.accent, 4);
    }
    // The pivot comes last, to sit on top of both blades and the inner ends of the arms.
    ellipsePath(cr, 0, 4, 4, 4);
    shape(cr, hex(0x808890), s);
}

void paintHourglass(cairo_t* cr, const IconStyle& s) {
    cairo_move_to(cr, -24, -36);
    cairo_line_to(cr, 24, -36);
    // The glass narrows from 24 at the top to 4 at y = 0 and then widens again. The left side
    // repeats the points with x negated.
    cairo_curve_to(cr, 24, -12, 4, -6, 4, 0);
    cairo_curve_to(cr, 4, 6, 24, 12, 24, 36);
    cairo_line_to(cr, -24, 36);
    cairo_curve_to(cr, -24, 12, -4, 6, -4, 0);
    cairo_curve_to(cr, -4, -6, -24, -12, -24, -36);
    cairo_close_path(cr);
    shape(cr, hex(0xDDEEF4), s);
    cairo_move_to(cr, -16, -20);
    cairo_line_to(cr, 16, -20);
    cairo_line_to(cr, 0, -4);
    cairo_close_path(cr);
    // A second, separate triangle in the same path, so one fill paints the sand above and the heap
    // below.
    cairo_move_to(cr, 0, 14);
    cairo_line_to(cr, 20, 34);
    cairo_line_to(cr, -20, 34);
    cairo_close_path(cr);
    setColor(cr, s.accent);
    cairo_fill(cr);
    // The falling sand joins the tips of the two triangles, at y = -4 and 14.
    strokeLine(cr, 0, -4, 0, 14, s.accent, 2);
    for (double y : {-42.0, 36.0}) {
        roundedRect(cr, -32, y, 64, 8, 3);
        shape(cr, s.main, s);
    }
    // The posts fill the space between the plates, from the lower edge of the top one at -34 to
    // the upper edge of the bottom one at 36.
    strokeLine(cr, -28, -34, -28, 36, s.main, 4);
    strokeLine(cr, 28, -34, 28, 36, s.main, 4);
}

void paintGoblet(cairo_t* cr, const IconStyle& s) {
    ellipsePath(cr, 0, 40, 24, 7);
    shape(cr, s.main, s);
    cairo_rectangle(cr, -4, 6, 8, 34);
    shape(cr, s.main, s);
    ellipsePath(cr, 0, 14, 8, 4);
    shape(cr, s.main, s);
    // The bowl reaches down to y = 8 and overlaps the stem, which begins at 6.
    cairo_move_to(cr, -30, -38);
    cairo_line_to(cr, 30, -38);
    cairo_curve_to(cr, 30, -4, 16, 8, 0, 8);
    cairo_curve_to(cr, -16, 8, -30, -4, -30, -38);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    ellipsePath(cr, 0, -38, 30, 6);
    shape(cr, s.accent, s);
    ellipsePath(cr, 0, -18, 7, 7);
    shape(cr, s.accent, s);
    ellipsePath(cr, -18, -22, 3, 10);
    setColor(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
}

void paintCrown(cairo_t* cr, const IconStyle& s) {
    cairo_move_to(cr, -42, 26);
    cairo_line_to(cr, -46, -26);
    cairo_line_to(cr, -22, -2);
    cairo_line_to(cr, 0, -36);
    cairo_line_to(cr, 22, -2);
    cairo_line_to(cr, 46, -26);
    cairo_line_to(cr, 42, 26);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    roundedRect(cr, -44, 22, 88, 14, 3);
    shape(cr, darker(s.main, 0.12), s);
    for (double x : {-26.0, 0.0, 26.0}) {
        ellipsePath(cr, x, 29, 5, 4);
        // Comparing with zero is exact here because x comes straight from the list and is not
        // computed.
        shape(cr, x == 0 ? hex(0x2A6AD0) : s.accent, s);
    }
    for (double x : {-46.0, 0.0, 46.0}) {
        // The balls sit 2 units above the crown's points, which are at y = -36 in the middle and
        // -26 at the sides.
        ellipsePath(cr, x, x == 0 ? -38 : -28, 5, 5);
        shape(cr, lighter(s.main, 0.4), s);
    }
}

void paintRing(cairo_t* cr, const IconStyle& s) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The band is 9 units thick at the sides and 8 at the top. Its top edge, at y = -18, is where
    // the setting begins.
    ellipsePath(cr, 0, 12, 34, 30);
    ellipsePath(cr, 0, 12, 25, 22);
    shape(cr, s.main, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, -12, -18);
    cairo_line_to(cr, 12, -18);
    cairo_line_to(cr, 8, -24);
    cairo_line_to(cr, -8, -24);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    // A cut gem.
    cairo_move_to(cr, -16, -34);
    cairo_line_to(cr, -8, -44);
    cairo_line_to(cr, 8, -44);
    cairo_line_to(cr, 16, -34);
    cairo_line_to(cr, 0, -20);
    cairo_close_path(cr);
    shape(cr, s.accent, s);
    strokeLine(cr, -16, -34, 16, -34, darker(s.accent, 0.3), 1.5);
    cairo_move_to(cr, -6, -42);
    cairo_line_to(cr, -2, -36);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void paintAnchor(cairo_t* cr, const IconStyle& s) {
    // Outlines whatever path is current: first width + 5 in the line colour, then width in the
    // main colour, which leaves 2.5 units of edge on both sides. The second stroke empties the
    // path, so the next part starts afresh. Build one part, then call this.
    auto thick = [&](double width) {
        setColor(cr, s.line);
        cairo_set_line_width(cr, width + 5);
        cairo_stroke_preserve(cr);
        setColor(cr, s.main);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    // Without an empty path, cairo_arc would join the ring to any point left over.
    cairo_new_path(cr);
    cairo_arc(cr, 0, -38, 8, 0, 2 * M_PI);
    thick(5);
    cairo_move_to(cr, 0, -30);
    cairo_line_to(cr, 0, 40);
    thick(8);
    cairo_move_to(cr, -20, -18);
    cairo_line_to(cr, 20, -18);
    thick(6);
    cairo_move_to(cr, -38, 10);
    cairo_curve_to(cr, -34, 34, -14, 42, 0, 42);
    cairo_curve_to(cr, 14, 42, 34, 34, 38, 10);
    thick(7);
    for (int side : {-1, 1}) {
        // The flukes are mirrored through side and cover the ends of the curved arms at (-38, 10)
        // and (38, 10).
        cairo_move_to(cr, side * 46, 16);
        cairo_line_to(cr, side * 36, 2);
        cairo_line_to(cr, side * 30, 18);
        cairo_close_path(cr);
        shape(cr, s.main, s);
    }
}

void paintCoin(cairo_t* cr, const IconStyle& s) {
    // A disc shifted by 4 units in both directions shows as the coin's edge at the lower right
    // once the face covers the rest.
    ellipsePath(cr, 4, 4, 40, 40);
    shape(cr, s.accent, s);
    ellipsePath(cr, 0, 0, 40, 40);
    shape(cr, s.main, s);
    ellipsePath(cr, 0, 0, 31, 31);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, s.accent);
    cairo_stroke(cr);
    starPath(cr, 0, 0, 20, 9, 5);
    shape(cr, lighter(s.main, 0.25), s);
    // The gleam has a radius of 36, which keeps it on the rim between the engraved ring at 31 and
    // the edge at 40.
    cairo_arc(cr, 0, 0, 36, M_PI * 1.1, M_PI * 1.4);
    setColor(cr, {1, 1, 1}, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void paintLocket(cairo_t* cr, const IconStyle& s) {
    // Chain loops and a heart.
    for (int i = 0; i < 5; ++i) {
        // The angles go from 198 to 342 degrees in steps of 36, the upper half of an oval. The
        // links run from about (-31, -26) over (0, -44) to (31, -26).
        const double a = M_PI * (1.1 + i * 0.2);
        ellipsePath(cr, 30 * std::cos(a) * 1.1, -18 + 26 * std::sin(a), 4, 3);
        cairo_set_line_width(cr, 2.5);
        setColor(cr, s.main);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 0, 44);
    cairo_curve_to(cr, -50, 10, -36, -34, 0, -14);
    cairo_curve_to(cr, 36, -34, 50, 10, 0, 44);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    // A smaller heart inside the first, from y = 32 up to the notch at -6, against 44 and -14
    // outside.
    cairo_move_to(cr, 0, 32);
    cairo_curve_to(cr, -34, 8, -24, -22, 0, -6);
    cairo_curve_to(cr, 24, -22, 34, 8, 0, 32);
    cairo_close_path(cr);
    shape(cr, s.accent, s);
    ellipsePath(cr, -10, -4, 4, 6);
    setColor(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
}

}  // namespace assetgen

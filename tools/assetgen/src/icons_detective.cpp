// Drawings of a detective's things.
#include <cmath>
#include "icons.h"

namespace assetgen {

// Builds vector icons with cairo in a box that reaches about 48 units from the origin on both
// axes, with y growing downwards. The painters work independently and share just the cairo context
// and the style's colours: main for the body, accent for details, line for thin strokes. Parts are
// painted back to front, so a later part hides the joint it overlaps. Fill rule, line width and
// source colour stay set in the context from one step to the next, which is why rings switch to
// the even-odd rule and then back to winding.
void paintKey(cairo_t* cr, const IconStyle& s) {
    // Bow (a ring with a hole), shaft, and two teeth.
    cairo_new_path(cr);
    cairo_move_to(cr, -14, -5);
    cairo_line_to(cr, 44, -5);
    cairo_line_to(cr, 44, 5);
    cairo_line_to(cr, 38, 5);
    cairo_line_to(cr, 38, 18);
    cairo_line_to(cr, 30, 18);
    cairo_line_to(cr, 30, 5);
    cairo_line_to(cr, 24, 5);
    cairo_line_to(cr, 24, 13);
    cairo_line_to(cr, 17, 13);
    cairo_line_to(cr, 17, 5);
    cairo_line_to(cr, -14, 5);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    // Under the even-odd rule the area inside both ellipses counts as outside, so the bow becomes
    // a band from radius 8 to 20 around a see-through hole. It reaches x = -8 and so covers the
    // shaft's end at x = -14.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipsePath(cr, -28, 0, 20, 20);
    ellipsePath(cr, -28, 0, 8, 8);
    shape(cr, s.main, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    ellipsePath(cr, -33, -7, 5, 3);
    setColor(cr, lighter(s.main, 0.6), 0.8);
    cairo_fill(cr);
}

void paintMagnifier(cairo_t* cr, const IconStyle& s) {
    cairo_save(cr);
    cairo_translate(cr, 22, 22);
    cairo_rotate(cr, M_PI / 4);
    roundedRect(cr, -6, -4, 12, 34, 5);
    // The path is not part of the state that save and restore handle. Its points were already
    // transformed when they were added, so the handle stays turned while the matrix goes back to
    // normal for the parts that follow.
    cairo_restore(cr);
    shape(cr, s.main, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipsePath(cr, -10, -10, 32, 32);
    ellipsePath(cr, -10, -10, 24, 24);
    shape(cr, hex(0xB8BCC4), s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The same ellipse as the hole in the frame, filled at 55 percent so that whatever lies behind
    // the lens shows through.
    ellipsePath(cr, -10, -10, 24, 24);
    setColor(cr, s.accent, 0.55);
    cairo_fill(cr);
    // The fill above emptied the path. With a current point left over, cairo_arc would first draw
    // a line from it to the start of the arc. The angles run from 189 to 261 degrees, which is the
    // upper left because y points down.
    cairo_arc(cr, -10, -10, 16, M_PI * 1.05, M_PI * 1.45);
    setColor(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void paintPocketWatch(cairo_t* cr, const IconStyle& s) {
    // The loop at the top goes first, then the stem, then the case, so that each piece covers the
    // lower end of the one before.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipsePath(cr, 0, -40, 8, 8);
    ellipsePath(cr, 0, -40, 4, 4);
    shape(cr, s.main, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, -6, -34, 12, 9, 2);
    shape(cr, s.main, s);
    ellipsePath(cr, 0, 8, 38, 38);
    shape(cr, s.main, s);
    ellipsePath(cr, 0, 8, 30, 30);
    shape(cr, s.accent, s);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Every third mark starts further in and is therefore longer. For i = 3 the angle is 90
        // degrees, so the mark runs from (0, 29) to (0, 35), the six o'clock position. The marks
        // end at 27, inside the face's radius of 30.
        const double r1 = i % 3 == 0 ? 21 : 24;
        strokeLine(cr, r1 * std::cos(a), 8 + r1 * std::sin(a), 27 * std::cos(a), 8 + 27 * std::sin(a), s.line, 2);
    }
    strokeLine(cr, 0, 8, 0, -12, s.line, 3.5);
    strokeLine(cr, 0, 8, 14, 14, s.line, 3.5);
    // The hub is painted after the hands to cover the point (0, 8) where both begin.
    ellipsePath(cr, 0, 8, 3, 3);
    setColor(cr, s.line);
    cairo_fill(cr);
}

// Starts with a plain move and no new path, so the context must arrive with an empty path or the
// leftovers would be painted with the grip. The frame follows the grip and the guard because it
// has to hide their upper ends, and the cylinder goes over both frame and barrel.
void paintRevolver(cairo_t* cr, const IconStyle& s) {
    // Grip, trigger guard, frame with cylinder, barrel.
    cairo_move_to(cr, -22, -4);
    cairo_line_to(cr, -6, -4);
    cairo_line_to(cr, -14, 34);
    cairo_curve_to(cr, -16, 40, -34, 40, -36, 32);
    cairo_close_path(cr);
    shape(cr, s.accent, s);
    // The guard's ring spans y = -5 to 13. The frame, which ends at y = -2, later covers its top,
    // so just the lower loop hangs out.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipsePath(cr, 0, 4, 10, 9);
    ellipsePath(cr, 0, 4, 5, 4);
    shape(cr, s.main, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, -30, -20, 34, 18, 4);
    shape(cr, s.main, s);
    roundedRect(cr, 2, -18, 46, 10, 2);
    shape(cr, s.main, s);
    roundedRect(cr, -14, -24, 20, 22, 5);
    shape(cr, lighter(s.main, 0.25), s);
    strokeLine(cr, -8, -21, -8, -5, s.line, 2);
    strokeLine(cr, 0, -21, 0, -5, s.line, 2);
    roundedRect(cr, -32, -26, 6, 7, 2);
    shape(cr, s.main, s);
    roundedRect(cr, 42, -22, 4, 5, 1);
    shape(cr, s.main, s);
}

void paintBadge(cairo_t* cr, const IconStyle& s) {
    // A police shield with a star.
    cairo_move_to(cr, 0, -44);
    cairo_curve_to(cr, 14, -34, 28, -34, 38, -36);
    // The left half repeats these control points with x negated and in reverse order. Change both
    // halves together or the shield turns lopsided.
    cairo_curve_to(cr, 40, 0, 30, 30, 0, 46);
    cairo_curve_to(cr, -30, 30, -40, 0, -38, -36);
    cairo_curve_to(cr, -28, -34, -14, -34, 0, -44);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    ellipsePath(cr, 0, 0, 24, 24);
    shape(cr, s.accent, s);
    starPath(cr, 0, 0, 19, 8, 5);
    shape(cr, lighter(s.main, 0.2), s);
}

void paintCamera(cairo_t* cr, const IconStyle& s) {
    // The viewfinder reaches y = -22 while the body starts at -24, so the body painted next hides
    // its lower edge.
    roundedRect(cr, -20, -34, 22, 12, 3);
    shape(cr, darker(s.main, 0.2), s);
    roundedRect(cr, -44, -24, 88, 56, 8);
    shape(cr, s.main, s);
    // The band is filled without shape() and comes before the lens, which covers its middle.
    cairo_rectangle(cr, -44, -12, 88, 10);
    setColor(cr, darker(s.main, 0.35));
    cairo_fill(cr);
    ellipsePath(cr, 0, 4, 22, 22);
    shape(cr, s.accent, s);
    ellipsePath(cr, 0, 4, 14, 14);
    shape(cr, hex(0x1E2A3A), s);
    ellipsePath(cr, -5, -1, 4, 4);
    setColor(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
    roundedRect(cr, 26, -20, 12, 8, 2);
    shape(cr, hex(0xF4F0D8), s);
    roundedRect(cr, 22, -32, 12, 8, 2);
    shape(cr, hex(0xC02A2A), s);
}

void paintEnvelope(cairo_t* cr, const IconStyle& s) {
    roundedRect(cr, -44, -28, 88, 58, 4);
    shape(cr, s.main, s);
    // The flap is an open V, stroked without closing, so no line is added along the top edge.
    cairo_move_to(cr, -42, -26);
    cairo_line_to(cr, 0, 8);
    cairo_line_to(cr, 42, -26);
    setColor(cr, s.line);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    strokeLine(cr, -42, 28, -12, 0, darker(s.main, 0.3), 2);
    strokeLine(cr, 42, 28, 12, 0, darker(s.main, 0.3), 2);
    // The seal is centred on the tip of the flap at (0, 8) and covers the point where its two
    // lines meet.
    ellipsePath(cr, 0, 8, 10, 10);
    shape(cr, s.accent, s);
    starPath(cr, 0, 8, 5, 2.5, 5);
    setColor(cr, lighter(s.accent, 0.35));
    cairo_fill(cr);
}

void paintPipe(cairo_t* cr, const IconStyle& s) {
    // Stem curving up to a mouthpiece, and the bowl.
    cairo_move_to(cr, -8, 12);
    cairo_curve_to(cr, 10, 14, 26, 4, 44, -16);
    cairo_set_line_width(cr, 12);
    setColor(cr, s.line);
    // Stroking one path twice gives an outlined tube: 12 wide in the line colour, then 7 wide in
    // the accent, leaves 2.5 units of edge on both sides. The preserve variant is needed because a
    // plain stroke would discard the path.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 7);
    setColor(cr, s.accent);
    cairo_stroke(cr);
    cairo_move_to(cr, -40, -20);
    cairo_line_to(cr, -10, -20);
    cairo_curve_to(cr, -8, 8, -10, 28, -26, 30);
    cairo_curve_to(cr, -40, 28, -42, 8, -40, -20);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    // The opening spans x = -40 to -10, exactly the two upper corners of the bowl.
    ellipsePath(cr, -25, -20, 15, 5);
    shape(cr, darker(s.main, 0.6), s);
    ellipsePath(cr, -32, 0, 3, 10);
    setColor(cr, lighter(s.main, 0.4), 0.7);
    cairo_fill(cr);
}

void paintGlasses(cairo_t* cr, const IconStyle& s) {
    strokeLine(cr, -46, -6, -40, -14, s.main, 6);
    strokeLine(cr, 46, -6, 40, -14, s.main, 6);
    for (double cx : {-24.0, 24.0}) {
        // The rule has to be set again in each pass, because the tinted glass further down
        // switches it back to winding.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        ellipsePath(cr, cx, 4, 20, 18);
        ellipsePath(cr, cx, 4, 15, 13);
        shape(cr, s.main, s);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        ellipsePath(cr, cx, 4, 15, 13);
        setColor(cr, s.accent, 0.6);
        cairo_fill(cr);
        cairo_arc(cr, cx, 4, 9, M_PI * 1.1, M_PI * 1.45);
        setColor(cr, {1, 1, 1}, 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The bridge ends at x = -6 and 6, on top of the rims, whose inner edges lie at -4 and 4. It
    // is painted after both lenses so that it stays in front.
    cairo_move_to(cr, -6, 0);
    cairo_curve_to(cr, -3, -8, 3, -8, 6, 0);
    setColor(cr, s.line);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    setColor(cr, s.main);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void paintPen(cairo_t* cr, const IconStyle& s) {
    cairo_save(cr);
    // The pen is laid out along the x axis and turned 45 degrees anticlockwise on screen, which
    // takes the nib from (48, 0) to about (34, -34). The closing restore keeps the turn from
    // reaching later drawing.
    cairo_rotate(cr, -M_PI / 4);
    // Nib.
    cairo_move_to(cr, 26, -8);
    cairo_line_to(cr, 48, 0);
    cairo_line_to(cr, 26, 8);
    cairo_close_path(cr);
    shape(cr, s.accent, s);
    strokeLine(cr, 32, 0, 46, 0, s.line, 1.5);
    roundedRect(cr, -46, -10, 72, 20, 8);
    shape(cr, s.main, s);
    cairo_rectangle(cr, -8, -10, 6, 20);
    shape(cr, s.accent, s);
    roundedRect(cr, -40, -14, 26, 5, 2);
    shape(cr, s.accent, s);
    cairo_rectangle(cr, -40, -6, 60, 3);
    setColor(cr, lighter(s.main, 0.45), 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintCard(cairo_t* cr, const IconStyle& s) {
    roundedRect(cr, -30, -44, 60, 88, 7);
    shape(cr, s.main, s);
    // A heart in the middle and small ones in two corners.
    auto heart = [&](double cx, double cy, double r) {
        cairo_move_to(cr, cx, cy + r * 1.1);
        cairo_curve_to(cr, cx - r * 1.6, cy, cx - r * 1.1, cy - r * 1.2, cx, cy - r * 0.4);
        cairo_curve_to(cr, cx + r * 1.1, cy - r * 1.2, cx + r * 1.6, cy, cx, cy + r * 1.1);
        cairo_close_path(cr);
        setColor(cr, s.accent);
        cairo_fill(cr);
    };
    heart(0, 2, 16);
    heart(-20, -30, 5);
    heart(20, 32, 5);
    // Both bars go into one path and one fill. The second is the first turned half round the
    // card's centre.
    cairo_rectangle(cr, -24, -40, 6, 3);
    cairo_rectangle(cr, 18, 37, 6, 3);
    setColor(cr, s.accent);
    cairo_fill(cr);
}

void paintDice(cairo_t* cr, const IconStyle& s) {
    // Two sides of a cube seen from above: top face and front face.
    cairo_move_to(cr, -36, -20);
    cairo_line_to(cr, -8, -40);
    cairo_line_to(cr, 40, -30);
    cairo_line_to(cr, 14, -10);
    cairo_close_path(cr);
    shape(cr, lighter(s.main, 0.2), s);
    cairo_move_to(cr, 14, -10);
    cairo_line_to(cr, 40, -30);
    cairo_line_to(cr, 38, 20);
    cairo_line_to(cr, 14, 42);
    cairo_close_path(cr);
    shape(cr, darker(s.main, 0.2), s);
    // The front comes after the lighter top and the darker right side, and hides the top's lower
    // edge, which slopes from (-36, -20) to (14, -10).
    roundedRect(cr, -36, -20, 50, 62, 4);
    shape(cr, s.main, s);
    // Pips stand out whatever the colour of the die.
    const double lum = 0.3 * s.main.r + 0.59 * s.main.g + 0.11 * s.main.b;
    const Rgb pip = lum > 0.5 ? hex(0x1E1E1E) : hex(0xF4F0E6);
    auto dot = [&](double x, double y, double r) {
        ellipsePath(cr, x, y, r, r);
        setColor(cr, pip);
        cairo_fill(cr);
    };
    dot(-24, -6, 5);
    dot(2, -6, 5);
    // This is the middle of the front face, which spans x = -36 to 14 and y = -20 to 42. The other
    // four lie 13 across and 17 up or down from it.
    dot(-11, 11, 5);
    dot(-24, 28, 5);
    dot(2, 28, 5);
    dot(4, -26, 4);
    dot(27, 5, 3.5);
    dot(26, -10, 3.5);
}

}  // namespace assetgen

// Drawings of living things and bones.
#include <cmath>
#include "icons.h"

namespace assetgen {

// Builds vector icons with cairo around the origin, within about 48 units on both axes, y pointing
// down. The functions stand apart from one another and are tied together by the context and the
// style passed in. Mirrored features come from loops over a side of -1 and 1, and repeated ones
// such as barbs, veins and scales from small formulas on the loop index. Painting goes from back
// to front, so bodies hide the roots of fins, tufts and stems.
void paintFeather(cairo_t* cr, const IconStyle& s) {
    cairo_save(cr);
    // The whole feather shares this turn of 36 degrees, which takes the tip from (0, -48) to about
    // (-28, -39). The restore at the end undoes it.
    cairo_rotate(cr, -M_PI / 5);
    cairo_move_to(cr, 0, -48);
    cairo_curve_to(cr, 22, -30, 20, 10, 4, 34);
    cairo_line_to(cr, -4, 34);
    cairo_curve_to(cr, -20, 10, -22, -30, 0, -48);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    // Barbs on both sides and a notch.
    for (int i = 0; i < 6; ++i) {
        const double y = -34 + i * 11;
        // The barbs are longest in the middle, following the outline: 9.25 for i = 0, 12.25 for i
        // = 2 and 3. Their inner ends lie 6 lower, so they slant upwards.
        strokeLine(cr, 0, y + 6, 13 - std::abs(i - 2.5) * 1.5, y, darker(s.main, 0.35), 1.5);
        strokeLine(cr, 0, y + 6, -13 + std::abs(i - 2.5) * 1.5, y, darker(s.main, 0.35), 1.5);
    }
    // The vane ends at y = 34, so the last 14 units show as a bare quill.
    strokeLine(cr, 0, -44, 0, 48, s.accent, 3);
    cairo_move_to(cr, 0, 48);
    cairo_line_to(cr, 0, 30);
    setColor(cr, s.line);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void paintSkull(cairo_t* cr, const IconStyle& s) {
    roundedRect(cr, -20, 8, 40, 34, 8);
    shape(cr, s.main, s);
    ellipsePath(cr, 0, -8, 36, 34);
    shape(cr, s.main, s);
    // A plain patch over the joint: the cranium's lower edge, at y = 26, would otherwise run
    // across the jaw. It has to come before the teeth.
    cairo_rectangle(cr, -18, 14, 36, 14);
    setColor(cr, s.main);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        ellipsePath(cr, side * 14, -6, 10, 11);
        setColor(cr, s.accent);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, 8);
    cairo_line_to(cr, -5, 18);
    cairo_line_to(cr, 5, 18);
    cairo_close_path(cr);
    // No colour is set for the nose. It takes the accent still active from the second eye, so
    // anything that sets another source in between would recolour it.
    cairo_fill(cr);
    // Five lines from x = -12 to 12, 6 apart.
    for (int i = -2; i <= 2; ++i) strokeLine(cr, i * 6, 30, i * 6, 41, s.accent, 2);
    strokeLine(cr, -16, 30, 16, 30, s.accent, 2);
    ellipsePath(cr, -16, -26, 6, 4);
    setColor(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
}

void paintMushroom(cairo_t* cr, const IconStyle& s) {
    cairo_move_to(cr, -14, 0);
    cairo_curve_to(cr, -18, 20, -18, 36, -14, 42);
    cairo_line_to(cr, 14, 42);
    cairo_curve_to(cr, 18, 36, 18, 20, 14, 0);
    cairo_close_path(cr);
    shape(cr, s.accent, s);
    // The cap is painted after the stem, and its underside, which sags to y = 10.5 in the middle,
    // hides the stem's top at y = 0.
    cairo_move_to(cr, -46, 6);
    cairo_curve_to(cr, -46, -44, 46, -44, 46, 6);
    cairo_curve_to(cr, 30, 12, -30, 12, -46, 6);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    // Each row is centre x, centre y and radius. The height is 0.85 of the radius, so the row {4,
    // -22, 8} gives an ellipse of 8 by 6.8.
    const double spots[][3] = {{-24, -8, 7}, {4, -22, 8}, {26, -4, 6}, {-6, 0, 5}, {-30, 2, 4}};
    for (auto& p : spots) {
        ellipsePath(cr, p[0], p[1], p[2], p[2] * 0.85);
        setColor(cr, hex(0xF8F2E4));
        cairo_fill(cr);
    }
}

void paintOwl(cairo_t* cr, const IconStyle& s) {
    // Ear tufts, body, belly, eyes, beak, feet.
    for (int side : {-1, 1}) {
        // The tufts come before the body, whose top at y = -34 hides their inner corners.
        cairo_move_to(cr, side * 14, -30);
        cairo_line_to(cr, side * 30, -48);
        cairo_line_to(cr, side * 32, -22);
        cairo_close_path(cr);
        shape(cr, s.main, s);
    }
    ellipsePath(cr, 0, 6, 32, 40);
    shape(cr, s.main, s);
    ellipsePath(cr, 0, 20, 20, 24);
    setColor(cr, lighter(s.main, 0.45));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // With y pointing down, angles from 0.2 to just under pi trace the lower half of a circle.
        // The centres are (-8, 12), (0, 20) and (8, 12).
        cairo_arc(cr, -8 + i * 8, 12 + (i % 2) * 8, 4, 0.2, M_PI - 0.2);
        setColor(cr, darker(s.main, 0.2));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    for (int side : {-1, 1}) {
        ellipsePath(cr, side * 14, -14, 13, 13);
        shape(cr, s.accent, s);
        ellipsePath(cr, side * 14, -14, 6, 6);
        setColor(cr, hex(0x141414));
        cairo_fill(cr);
        // The offset of -2 is not multiplied by side, so both glints lie at the upper left of
        // their pupils, as if from one light.
        ellipsePath(cr, side * 14 - 2, -16, 2, 2);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
    }
    cairo_move_to(cr, -5, -4);
    cairo_line_to(cr, 5, -4);
    cairo_line_to(cr, 0, 6);
    cairo_close_path(cr);
    shape(cr, hex(0xE8902A), s);
    for (int side : {-1, 1}) strokeLine(cr, side * 10, 44, side * 10, 48, hex(0xE8902A), 5);
}

void paintLeaf(cairo_t* cr, const IconStyle& s) {
    cairo_save(cr);
    // Turned 45 degrees clockwise, which takes the tip from (0, -46) to about (33, -33).
    cairo_rotate(cr, M_PI / 4);
    cairo_move_to(cr, 0, -46);
    cairo_curve_to(cr, 30, -26, 30, 16, 0, 38);
    cairo_curve_to(cr, -30, 16, -30, -26, 0, -46);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    strokeLine(cr, 0, -40, 0, 48, s.accent, 3);
    for (int i = 0; i < 4; ++i) {
        const double y = -26 + i * 14;
        // Veins shorten towards the stalk, from 16 for i = 0 to 10 for i = 3, and start 8 units
        // lower on the midrib.
        strokeLine(cr, 0, y + 8, 16 - i * 2, y, s.accent, 2);
        strokeLine(cr, 0, y + 8, -16 + i * 2, y, s.accent, 2);
    }
    cairo_restore(cr);
}

void paintApple(cairo_t* cr, const IconStyle& s) {
    cairo_move_to(cr, 0, -22);
    cairo_curve_to(cr, 30, -40, 52, -10, 34, 22);
    cairo_curve_to(cr, 24, 42, 10, 44, 0, 38);
    cairo_curve_to(cr, -10, 44, -24, 42, -34, 22);
    cairo_curve_to(cr, -52, -10, -30, -40, 0, -22);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    // The stalk starts in the dip at (0, -22), where the apple's outline begins and ends.
    cairo_move_to(cr, 0, -22);
    cairo_curve_to(cr, 0, -34, 4, -40, 8, -46);
    setColor(cr, hex(0x5A3A1A));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 4, -34);
    cairo_curve_to(cr, 14, -48, 30, -44, 30, -40);
    cairo_curve_to(cr, 22, -30, 10, -30, 4, -34);
    cairo_close_path(cr);
    shape(cr, s.accent, s);
    ellipsePath(cr, -20, -8, 6, 10);
    setColor(cr, {1, 1, 1}, 0.4);
    cairo_fill(cr);
}

void paintFish(cairo_t* cr, const IconStyle& s) {
    // The tail starts at x = 24 and the body ends at 30, so the body painted later covers the
    // joint.
    cairo_move_to(cr, 24, 0);
    cairo_line_to(cr, 48, -20);
    cairo_line_to(cr, 44, 0);
    cairo_line_to(cr, 48, 20);
    cairo_close_path(cr);
    shape(cr, s.accent, s);
    cairo_move_to(cr, -8, -18);
    cairo_line_to(cr, 6, -34);
    cairo_line_to(cr, 14, -16);
    cairo_close_path(cr);
    shape(cr, s.accent, s);
    cairo_move_to(cr, -46, 0);
    cairo_curve_to(cr, -30, -30, 10, -28, 30, 0);
    cairo_curve_to(cr, 10, 28, -30, 30, -46, 0);
    cairo_close_path(cr);
    shape(cr, s.main, s);
    cairo_arc(cr, -18, 0, 14, -M_PI / 2.6, M_PI / 2.6);
    setColor(cr, darker(s.main, 0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // Right-hand half circles centred on (0, 4), (8, -4) and (16, 4), which gives staggered
        // scales. The stroke in each pass empties the path, so they are not linked by lines.
        cairo_arc(cr, 0 + i * 8, 4 - (i % 2) * 8, 4, -M_PI / 2, M_PI / 2);
        setColor(cr, lighter(s.main, 0.35));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    ellipsePath(cr, -32, -4, 4.5, 4.5);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    ellipsePath(cr, -32, -4, 2.2, 2.2);
    setColor(cr, hex(0x141414));
    cairo_fill(cr);
}

}  // namespace assetgen

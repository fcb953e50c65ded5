/*
 * Draws buttons, glyphs, stars and ribbon tails as cairo vector paths on the caller's context, and
 * can write a finished round button out as a picture. The shape helpers only append to the current
 * path; a finishing helper then outlines and fills it, which leaves the path empty for the next
 * shape. Sizes inside a glyph are fractions of `s`, so one drawing serves every button size. Later
 * paint covers earlier paint, so shadows come first, then bodies, rims and highlights.
 */
#include "ui_kit.h"

#include <cmath>

namespace assetgen {

namespace {

// The outline is stroked before the fill, so the fill covers its inner half: at s = 100 the line
// is 8 wide and 4 of it stays visible outside the shape. The preserving stroke keeps the path for
// the fill, which then clears it.
void finishGlyph(cairo_t* cr, Rgb fill, double s) {
    setColor(cr, {0.1, 0.08, 0.06}, 0.85);
    cairo_set_line_width(cr, s * 0.08);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
}

// Appends a right-pointing triangle without painting it, so that a caller can add more shapes
// before one shared outline and fill.
void triangle(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.42, cy);
    cairo_line_to(cr, cx - s * 0.32, cy + s * 0.4);
    cairo_close_path(cr);
}

// Appends one closed outline: a box 0.3 s tall on the left, flaring into a cone 0.8 s tall at its
// right edge.
void speaker(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.45, cy - s * 0.15);
    cairo_line_to(cr, cx - s * 0.25, cy - s * 0.15);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.15);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.15);
    cairo_close_path(cr);
}

// Strokes the same path twice, dark and wide, then coloured and narrower. A width of 10 gives a
// dark line of 16, so a rim of 3 shows on each side. The second stroke clears the path; the round
// cap stays set on the context until the caller restores it.
void thickStroke(cairo_t* cr, Rgb fill, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, {0.1, 0.08, 0.06}, 0.85);
    cairo_set_line_width(cr, width * 1.6);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

// The shadow reaches down to y + h while the plate ends at y + h - 4, so a 4-pixel dark edge shows
// beneath it. Everything but the rim's half width is inset, which keeps the whole button inside
// the given box.
void buttonPlate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c) {
    roundedRect(cr, x + 2, y + 4, w - 4, h - 4, r);
    setColor(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    roundedRect(cr, x + 2, y + 2, w - 4, h - 6, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    const Rgb top = lighter(c, 0.35), bottom = darker(c, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern once it is the source, so this releases
    // only the creator's reference.
    cairo_pattern_destroy(p);
    setColor(cr, darker(c, 0.65));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The highlight is inset 10 pixels at each side and covers 38% of the plate's height: for h =
    // 66 it is 22.8 tall.
    roundedRect(cr, x + 10, y + 7, w - 20, (h - 6) * 0.38, r * 0.6);
    setColor(cr, {1, 1, 1}, 0.22);
    cairo_fill(cr);
}

void buttonDisc(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    ellipsePath(cr, cx, cy + 3, r, r);
    setColor(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    // The light starts up and to the left of the centre. Its small circle lies wholly inside the
    // large one (0.5 r away plus 0.1 r radius), so the gradient covers the entire disc.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
    const Rgb top = lighter(c, 0.35), bottom = darker(c, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    // The 3-pixel rim is centred on this edge, so its outer side lands exactly on radius r.
    ellipsePath(cr, cx, cy, r - 1.5, r - 1.5);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, darker(c, 0.65));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipsePath(cr, cx, cy - r * 0.45, r * 0.6, r * 0.32);
    setColor(cr, {1, 1, 1}, 0.22);
    cairo_fill(cr);
}

// Line width, join, cap and colour changes are undone by the save and restore pair. The path is
// not part of that saved state, so whatever path the caller had begun is dropped here.
void glyph(cairo_t* cr, Glyph g, double cx, double cy, double s, Rgb fill) {
    cairo_save(cr);
    cairo_new_path(cr);
    switch (g) {
        case Glyph::Play:
            triangle(cr, cx + s * 0.05, cy, s);
            finishGlyph(cr, fill, s);
            break;
        case Glyph::Pause:
            // Both bars go into one path before finishing, each 0.22 s wide with a gap of 0.2 s
            // around the centre.
            roundedRect(cr, cx - s * 0.32, cy - s * 0.38, s * 0.22, s * 0.76, s * 0.05);
            roundedRect(cr, cx + s * 0.1, cy - s * 0.38, s * 0.22, s * 0.76, s * 0.05);
            finishGlyph(cr, fill, s);
            break;
        case Glyph::Next:
            // At s = 100 the shrunken triangle's tip is at 23.7 and the bar begins at 26; the
            // outlines, 4 wide on each side, close that gap.
            triangle(cr, cx - s * 0.12, cy, s * 0.85);
            roundedRect(cr, cx + s * 0.26, cy - s * 0.34, s * 0.14, s * 0.68, s * 0.04);
            finishGlyph(cr, fill, s);
            break;
        case Glyph::Replay: {
            // A circular arrow: an open ring and a head at its end pointing along it.
            const double r = s * 0.3, end = M_PI * 1.3;
            // With y pointing down, angles grow clockwise: the ring sweeps 270 degrees, from -36
            // to 234, and ends at the upper left. It must be stroked before the head is added, or
            // the head's fill would fill the ring too.
            cairo_arc(cr, cx, cy, r, -M_PI * 0.2, end);
            thickStroke(cr, fill, s * 0.12);
            // (ex, ey) is the ring's end, t the clockwise direction of travel there and n the
            // outward direction. The head's tip lies 0.2 s ahead along t, and its base is 0.32 s
            // wide across n.
            const double ex = cx + r * std::cos(end), ey = cy + r * std::sin(end);
            const double tx = -std::sin(end), ty = std::cos(end), nx = std::cos(end), ny = std::sin(end);
            cairo_move_to(cr, ex + tx * s * 0.2, ey + ty * s * 0.2);
            cairo_line_to(cr, ex + nx * s * 0.16 - tx * s * 0.04, ey + ny * s * 0.16 - ty * s * 0.04);
            cairo_line_to(cr, ex - nx * s * 0.16 - tx * s * 0.04, ey - ny * s * 0.16 - ty * s * 0.04);
            cairo_close_path(cr);
            finishGlyph(cr, fill, s);
            break;
        }
        case Glyph::Home:
            // A single outline, clockwise from the roof's tip; the step up between +0.08 s and
            // -0.08 s leaves the doorway unpainted, so the button shows through.
            cairo_move_to(cr, cx, cy - s * 0.42);
            cairo_line_to(cr, cx + s * 0.44, cy - s * 0.02);
            cairo_line_to(cr, cx + s * 0.3, cy - s * 0.02);
            cairo_line_to(cr, cx + s * 0.3, cy + s * 0.38);
            cairo_line_to(cr, cx + s * 0.08, cy + s * 0.38);
            cairo_line_to(cr, cx + s * 0.08, cy + s * 0.12);
            cairo_line_to(cr, cx - s * 0.08, cy + s * 0.12);
            cairo_line_to(cr, cx - s * 0.08, cy + s * 0.38);
            cairo_line_to(cr, cx - s * 0.3, cy + s * 0.38);
            cairo_line_to(cr, cx - s * 0.3, cy - s * 0.02);
            cairo_line_to(cr, cx - s * 0.44, cy - s * 0.02);
            cairo_close_path(cr);
            finishGlyph(cr, fill, s);
            break;
        case Glyph::Menu:
            for (int i = -1; i <= 1; ++i)
                roundedRect(cr, cx - s * 0.36, cy + i * s * 0.26 - s * 0.07, s * 0.72, s * 0.14, s * 0.06);
            finishGlyph(cr, fill, s);
            break;
        case Glyph::Levels:
            // Tiles of 0.32 s at steps of 0.4 s span -0.36 s to 0.36 s, which keeps the grid
            // centred.
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c)
                    roundedRect(cr, cx - s * 0.36 + c * s * 0.4, cy - s * 0.36 + r * s * 0.4, s * 0.32, s * 0.32,
                                s * 0.06);
            finishGlyph(cr, fill, s);
            break;
        case Glyph::Back:
        case Glyph::ArrowRight: {
            // The sign mirrors each x offset about cx, so both arrows share one outline.
            const double dir = g == Glyph::Back ? -1 : 1;
            cairo_move_to(cr, cx - dir * s * 0.4, cy - s * 0.14);
            cairo_line_to(cr, cx + dir * s * 0.02, cy - s * 0.14);
            cairo_line_to(cr, cx + dir * s * 0.02, cy - s * 0.38);
            cairo_line_to(cr, cx + dir * s * 0.44, cy);
            cairo_line_to(cr, cx + dir * s * 0.02, cy + s * 0.38);
            cairo_line_to(cr, cx + dir * s * 0.02, cy + s * 0.14);
            cairo_line_to(cr, cx - dir * s * 0.4, cy + s * 0.14);
            cairo_close_path(cr);
            finishGlyph(cr, fill, s);
            break;
        }
        case Glyph::SpeakerOn:
        case Glyph::SpeakerOff:
            speaker(cr, cx - s * 0.08, cy, s);
            finishGlyph(cr, fill, s);
            if (g == Glyph::SpeakerOn) {
                for (int w = 1; w <= 2; ++w) {
                    // cairo_arc joins itself to a current point with a straight line, so each wave
                    // has to start on an empty path. The radii are 0.2 s and 0.4 s.
                    cairo_arc(cr, cx - s * 0.06, cy, s * 0.2 * w, -M_PI / 3.2, M_PI / 3.2);
                    thickStroke(cr, fill, s * 0.07);
                    cairo_new_path(cr);
                }
            } else {
                // Two separate segments form the cross to the right of the cone; its colour is
                // fixed and ignores `fill`.
                cairo_move_to(cr, cx + s * 0.1, cy - s * 0.16);
                cairo_line_to(cr, cx + s * 0.42, cy + s * 0.16);
                cairo_move_to(cr, cx + s * 0.42, cy - s * 0.16);
                cairo_line_to(cr, cx + s * 0.1, cy + s * 0.16);
                thickStroke(cr, hex(0xFF5A4A), s * 0.08);
            }
            break;
    }
    cairo_restore(cr);
}

// The centre sits 2 pixels above the middle to leave room for the shadow: at size 100 the disc has
// centre 48 and radius 46, and its shadow ends at 97.
void writeGlyphButton(PackWriter& out, const std::string& name, int size, Glyph g, Rgb colour) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    buttonDisc(cr, size / 2.0, size / 2.0 - 2, size / 2.0 - 4, colour);
    glyph(cr, g, size / 2.0, size / 2.0 - 2, size * 0.55);
    out.picture(c, name);
}

// A dim star is flat, with no gradient or highlight, and returns before either is made. All
// offsets and line widths scale with r.
void goldStar(cairo_t* cr, double cx, double cy, double r, bool dim) {
    starPath(cr, cx, cy + r * 0.06, r, r * 0.45, 5);
    if (dim) {
        fillAndOutline(cr, hex(0x4A3A2A), hex(0x2A1E14), r * 0.08);
        return;
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.55, 0.1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0x7A4A08));
    cairo_set_line_width(cr, r * 0.1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    starPath(cr, cx - r * 0.08, cy - r * 0.05, r * 0.45, r * 0.2, 5);
    setColor(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

// Each side is the other's mirror image, by the sign in `side`. With cx 200, spread 80, tail 40,
// notch 15 and overlap 10, the right tail runs from 280 out to 320, is cut back to 305 at
// mid-height and returns to 270 at the bottom. Draw it before the plaque, which has to cover the
// inner ends.
void ribbonTails(cairo_t* cr, double cx, double spread, double top, double bottom, double tail, double notch,
                 double overlap, Rgb c) {
    const double middle = (top + bottom) / 2;
    for (int side : {-1, 1}) {
        const double x = cx + side * spread;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + side * tail, top);
        cairo_line_to(cr, x + side * (tail - notch), middle);
        cairo_line_to(cr, x + side * tail, bottom);
        cairo_line_to(cr, x - side * overlap, bottom);
        cairo_close_path(cr);
        fillAndOutline(cr, c, hex(0x1A0E04), 3);
    }
}

}  // namespace assetgen
